#pragma once

#include "components/dialogs/ModalWindow.h"

class AppState;
class CommonDialogs;
class QPushButton;
class QRadioButton;

namespace mainapp {

// "Export CSV...": the choice between the category shown and all eight
// categories of the current vehicle, then the file name through the save
// dialog. The work is CsvExport's.
class ExportCsv : public ModalWindow {
    Q_OBJECT
public:
    ExportCsv(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs);

    // The "Export..." button: asks for the file name and writes the files;
    // the window closes once they are written. Returns the paths written.
    QStringList exportFiles();

private:
    void buildControls();

    AppState& state_;
    CommonDialogs& dialogs_;
    QRadioButton* shownOption_ = nullptr;
    QRadioButton* allOption_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

int showCsvExport(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs,
                  const DialogRunner& runner);

} // namespace mainapp
