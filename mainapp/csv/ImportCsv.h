#pragma once

#include "components/dialogs/ModalWindow.h"
#include "mainapp/csv/FillUpImport.h"

class AppState;
class CommonDialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace mainapp {

// The preview of "Import CSV...": the first fill-ups as they will be stored
// and every flagged one (a reading that goes backwards, a row already in the
// table, a row without distance) with why, the units found (which the user
// may correct), the date order where the file leaves it open, the conversion
// to the vehicle's miles and US gallons, how many rows fit, and the rows that
// will be skipped with their line numbers and why. "Import" appends the rows to the
// fuel table in memory; nothing is written until the user saves.
class ImportCsv : public ModalWindow {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 20;

    ImportCsv(AppState& state, QWidget* mainWindow, FillUpFile file, const QString& fileName,
              int tableRows);

    const FillUpPlan& plan() const { return plan_; }
    // The "Import" button; returns the number of rows appended.
    int importRows();
    int appended() const { return appended_; }

private:
    void buildControls(const QString& fileName);
    void refresh();

    ImportChoices choices() const;

    AppState& state_;
    FillUpFile file_;
    int tableRows_;
    FillUpPlan plan_;
    int appended_ = 0;
    // Set once the user picks a date order; until then the guess stands.
    std::optional<FillUpValues::DateOrder> dateChoice_;

    QLabel* fileLabel_ = nullptr;
    QLabel* columnsLabel_ = nullptr;
    QComboBox* distanceBox_ = nullptr;
    QComboBox* volumeBox_ = nullptr;
    QLabel* conversionLabel_ = nullptr;
    QLabel* unitsStatedLabel_ = nullptr;
    QLabel* dateOrderLabel_ = nullptr;
    QComboBox* dateOrderBox_ = nullptr;
    QLabel* backwardsLabel_ = nullptr;
    QComboBox* backwardsBox_ = nullptr;
    QCheckBox* keepDuplicatesCheck_ = nullptr;
    QTableWidget* previewTable_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QListWidget* skippedList_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Asks for the file through the open dialog, reads it and shows the preview.
// Returns the number of rows appended to the fuel table in memory.
int showCsvImport(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs, int tableRows,
                  const DialogRunner& runner);

} // namespace mainapp
