#pragma once

#include "components/dialogs/ModalWindow.h"

#include <array>
#include <functional>

class AppState;
class CommonDialogs;
class FilteredTextBox;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mainapp {

class SetupHost;

// The Setup window: category titles, the category and vehicle at start-up, the
// maintenance warning and its margins, the table colour and three start-up
// options. Every choice goes into the settings at once (titles and margins
// through their "Set" buttons); only "Save Changes" writes the settings file.
// Control arrays are named with their index: "CT(1)", "DM(10)", "DV(0)",
// "ColorBox(2)".
class Setup : public ModalWindow {
    Q_OBJECT
public:
    // The window opens 1100 twips below the main window's top.
    static constexpr int TopOffsetTwips = 1100;

    Setup(AppState& state, SetupHost& host, CommonDialogs& dialogs);

    // How "Adv. Settings..." runs the Advanced Setup window (exec() by default).
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    // Opens the import window over the Advanced Setup window given.
    void setImportOpener(std::function<void(QWidget*)> opener) { openImport_ = std::move(opener); }

    // The handlers of the controls.
    void chooseDefaultCategory(int option);
    void chooseDefaultVehicle(int option);
    void setTitles();
    void activeClicked(bool checked);
    void setWarning();
    void columnWidthsClicked(bool checked);
    void aboutClicked(bool checked);
    void maxClicked(bool checked);
    void colourClicked(int swatch);
    void openAdvancedSetup();
    void saveChanges();
    void closeWindow();

private:
    void buildControls();
    void openWindow();
    void fillControls();
    int filterTitle(int box, int code);
    int filterDigits(const QString& message, int code);

    AppState& state_;
    SetupHost& host_;
    CommonDialogs& dialogs_;
    DialogRunner runDialog_;
    std::function<void(QWidget*)> openImport_;

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 9> Label{};
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    std::array<FilteredTextBox*, 9> CT{};
    std::array<QRadioButton*, 11> DM{};
    QButtonGroup* DMGroup = nullptr;
    QPushButton* SetButton = nullptr;

    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> DV{};
    QButtonGroup* DVGroup = nullptr;

    QGroupBox* MWFrame = nullptr;
    QCheckBox* ActiveCB = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    FilteredTextBox* HoursBox = nullptr;
    FilteredTextBox* MilesBox = nullptr;
    FilteredTextBox* DaysBox = nullptr;
    QPushButton* MWSetButton = nullptr;

    QGroupBox* Frame4 = nullptr;
    QLabel* Label14 = nullptr;
    std::array<QPushButton*, 4> ColorBox{};
    QCheckBox* MaxCB = nullptr;
    QCheckBox* ColumnWidthsCB = nullptr;
    QCheckBox* AboutCB = nullptr;
    QPushButton* AdvSettingsButton = nullptr;

    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

} // namespace mainapp
