#pragma once

#include "data/CategoryTable.h"

// What the core asks of the window that shows its state, without knowing it:
// the busy pointer, a turn for the windows to repaint, and the view of the
// category table (the row it stands on, showing the rows anew after they
// changed, and how many rows it holds, which is as many as a load keeps). The
// defaults do nothing and hold every row, so the core runs without a window.
class WindowHooks {
public:
    virtual ~WindowHooks() = default;
    virtual void setBusy(bool busy) { (void)busy; }
    virtual void processEvents() {}
    virtual void tableSetCurrentRow(int row) { (void)row; }
    virtual void tableRedisplay() {}
    virtual int tableRows() const { return CategoryTable::Rows; }
};
