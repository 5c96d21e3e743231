#pragma once

#include "data/WindowHooks.h"

#include <QPointer>
#include <QTimer>

class DataGrid;

// The hooks of the data routines in the GUI: the busy pointer, letting the
// windows repaint, and the main table.
class GuiHooks : public WindowHooks {
public:
    // How long work runs before the hourglass comes up: shorter work is over
    // before the pointer could be seen, and the first hourglass costs a read of
    // the cursor theme.
    static constexpr int BusyDelayMs = 100;

    GuiHooks();
    GuiHooks(const GuiHooks&) = delete;
    GuiHooks& operator=(const GuiHooks&) = delete;
    // A busy pointer still shown is taken away.
    ~GuiHooks() override;

    // Each setBusy(true) counts until its setBusy(false); a false without a
    // true before it does nothing, so the pointer is never left wrong. The
    // hourglass shows once the outermost busy work has lasted BusyDelayMs and
    // the windows get a turn (every long piece of work lets them repaint), and
    // goes with the last setBusy(false).
    void setBusy(bool busy) override;
    // Repaints only: user input waits, so no second command can start.
    void processEvents() override;
    void tableSetCurrentRow(int row) override;
    void tableRedisplay() override;
    int tableRows() const override;

    // The main table, or nullptr for none.
    void setTable(DataGrid* table) { table_ = table; }
    DataGrid* table() const { return table_; }
    int busyDepth() const { return busyDepth_; }
    bool busyPointerShown() const { return pointerShown_; }

private:
    void showPointer();
    // The outermost busy work is over: the pointer goes back to normal.
    void endBusy();

    QPointer<DataGrid> table_;
    int busyDepth_ = 0;
    bool pointerShown_ = false;
    QTimer delay_;
};
