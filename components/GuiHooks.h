#pragma once

#include "UiHooks.h"

#include <QPointer>

class DataGrid;

// The hooks of the data routines in the GUI: the busy pointer, letting the
// windows repaint, and the main table.
class GuiHooks : public UiHooks {
public:
    GuiHooks() = default;
    GuiHooks(const GuiHooks&) = delete;
    GuiHooks& operator=(const GuiHooks&) = delete;
    // A busy pointer still shown is taken away.
    ~GuiHooks() override;

    // Each setBusy(true) shows the hourglass until its setBusy(false); a false
    // without a true before it does nothing, so the pointer is never left wrong.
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

private:
    QPointer<DataGrid> table_;
    int busyDepth_ = 0;
};
