#pragma once

#include "components/grid/DataGrid.h"
#include "data/VehicleList.h"

#include "components/dialogs/ModalWindow.h"

class AppState;
class QLabel;
class QPushButton;

namespace mainapp {

class VehicleListHost;

// The vehicle list window: the user edits the register of vehicles, removes
// rows, saves the list and makes a row the current vehicle. Opened modally by
// the main window, which has asked its own unsaved-changes question first.
class ChooseVehicle : public ModalWindow, public DataGridHandler {
    Q_OBJECT
public:
    ChooseVehicle(AppState& state, VehicleListHost& host, QWidget* parent = nullptr);
    ~ChooseVehicle() override;

    // Makes the grid's current row the current vehicle (the "Select" button
    // and a double-click in the grid).
    void SelectVehicle();
    void deleteRow();
    // Saves the column widths and the list; false after a failure.
    bool saveChanges();

    DataGrid* grid() const { return vehicleGrid_; }
    const VehicleTable& vehicleTable() const { return table_; }
    // The file name the row had when its file-name cell began to be edited;
    // "." when there was none.
    const QString& fileNameMarker() const { return fileNameMarker_; }

    // DataGridHandler
    QString cellValue(int row, int column) override;
    void cellCommitted(int row, int column, QString& text) override;
    void cellStored(int row, int column, const QString& text) override;
    void cellChanged() override;
    void keyPress(int& key, bool editing) override;
    void editStarted() override;
    void clicked() override;
    void doubleClicked() override;

public slots:
    // Every way of closing ends here: asks when the list has unsaved changes.
    void done(int result) override;

private:
    void buildControls();
    void openWindow();
    void validate(int row, int column, QString& value);
    // The units of a row's start reading: kilometres in Metric for a mile
    // vehicle, kept in the list as miles.
    // A cell as the grid shows it.
    QString shownText(int row, int column) const;
    // A click or a key in the Type column (a click steps on like the blank).
    void cycleUnit(int key);
    // 1 when the list file holds the five texts of `row`, 0 when it does not
    // (or there is none), -1 when it cannot be read (reported).
    int savedListHolds(int row);
    ListColumnWidths gridWidths() const;
    void unregisterLight();

    AppState& state_;
    VehicleListHost& host_;
    VehicleTable table_;
    QString fileNameMarker_ = QStringLiteral(".");
    bool lightRegistered_ = false;

    QLabel* currentVehicleLabel_ = nullptr;
    QLabel* namePanel_ = nullptr;
    QLabel* warningLight_ = nullptr;
    DataGrid* vehicleGrid_ = nullptr;
    QPushButton* selectVehicleButton_ = nullptr;
    QPushButton* deleteRowButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace mainapp
