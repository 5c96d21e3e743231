#pragma once

// What the data routines ask of the windows without knowing them: the busy
// pointer, letting pending window messages run, and the main table's current
// row, redisplay and row count. The defaults do nothing, so the core runs without a GUI.
class UiHooks {
public:
    virtual ~UiHooks() = default;
    virtual void setBusy(bool busy) { (void)busy; }
    virtual void processEvents() {}
    virtual void tableSetCurrentRow(int row) { (void)row; }
    virtual void tableRedisplay() {}
    // The rows the main table holds; without one, all rows of the category table.
    virtual int tableRows() const { return 2000; }
};
