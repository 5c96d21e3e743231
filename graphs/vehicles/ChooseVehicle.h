#pragma once

#include "components/dialogs/ModalWindow.h"
#include "components/grid/DataGrid.h"
#include "data/VehicleList.h"

class QLabel;
class QPushButton;

namespace graphs {

class GraphState;

// The graphing program's vehicle list ("Vehicle List"): the vehicles of
// "RUVEX3VS.DAT" in a grid, one of which "Select" makes the vehicle to graph.
// It reads the list and its column widths and writes neither; what is typed
// into the grid lives only while the window is open.
class ChooseVehicle : public ModalWindow, public DataGridHandler {
    Q_OBJECT
public:
    // mainWindow is placed over and takes the new caption on "Select".
    ChooseVehicle(GraphState& state, QWidget* mainWindow);

    // The "Select" button and a double-click in the grid.
    void SelectVehicle();

    DataGrid* grid() const { return vehicleGrid_; }
    const VehicleTable& vehicleTable() const { return table_; }

    // DataGridHandler
    QString cellValue(int row, int column) override;
    void cellStored(int row, int column, const QString& text) override;
    void doubleClicked() override;

public slots:
    void done(int result) override;

private:
    void buildControls();
    void loadForm();
    // Wide enough for every column the widths give, as far as the screen allows.
    void fitColumns();
    // The window never reaches past the screen's left edge.
    void placeOnScreen();

    GraphState& state_;
    VehicleTable table_;
    bool fetchStopped_ = false;

    QLabel* currentVehicleLabel_ = nullptr;
    QLabel* namePanel_ = nullptr;
    DataGrid* vehicleGrid_ = nullptr;
    QPushButton* selectVehicleButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace graphs
