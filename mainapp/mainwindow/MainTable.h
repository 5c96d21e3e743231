#pragma once

#include "components/grid/DataGrid.h"

class AppState;

namespace mainapp {

// The main table's answers to its grid: the text of every cell, the check
// and storing of a finished edit, the key filter and the maintenance colours,
// each reporting its own failure. The logic itself lives in TableCells and
// MaintenanceWarning; this translates between them and the grid.
class MainTable : public DataGridHandler {
public:
    MainTable(AppState& state, DataGrid& grid) : state_(state), grid_(grid) {}

    QString cellValue(int row, int column) override;
    void cellCommitted(int row, int column, QString& text) override;
    void cellStored(int row, int column, const QString& text) override;
    void cellChanged() override;
    void keyPress(int& key, bool editing) override;
    void cellColour(int row, int column, QColor& text, QColor& background) override;

private:
    AppState& state_;
    DataGrid& grid_;
};

} // namespace mainapp
