#pragma once

#include "components/dialogs/ModalWindow.h"
#include "data/Units.h"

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
// maintenance warning and its margins, the units, the table colour and three start-up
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
    // Slot 44 takes the choice at once and the main table shows it; the
    // settings file only with "Save Changes".
    void chooseUnits(Units::System system);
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

    // The controls are named by role; each keeps the old platform's name as
    // its object name (set where it is built): categoryTitle_ is "CT(n)",
    // defaultCategory_ "DM(n)", defaultVehicle_ "DV(n)", the frames
    // "Frame1" to "Frame4", the labels "Label1" to "Label14".
    QGroupBox* categoriesFrame_ = nullptr;
    std::array<QLabel*, 9> categoryNumber_{};
    QLabel* defaultHeading_ = nullptr;
    QLabel* titleHeading_ = nullptr;
    std::array<FilteredTextBox*, 9> categoryTitle_{};
    std::array<QRadioButton*, 11> defaultCategory_{};
    QButtonGroup* defaultCategoryGroup_ = nullptr;
    QPushButton* setTitlesButton_ = nullptr;

    QGroupBox* vehicleFrame_ = nullptr;
    std::array<QRadioButton*, 3> defaultVehicle_{};
    QButtonGroup* defaultVehicleGroup_ = nullptr;

    QGroupBox* warningFrame_ = nullptr;
    QCheckBox* warningActive_ = nullptr;
    QGroupBox* earlyWarningFrame_ = nullptr;
    QLabel* daysLabel_ = nullptr;
    QLabel* milesLabel_ = nullptr;
    QLabel* hoursLabel_ = nullptr;
    FilteredTextBox* hoursMargin_ = nullptr;
    FilteredTextBox* milesMargin_ = nullptr;
    FilteredTextBox* daysMargin_ = nullptr;
    QPushButton* setWarningButton_ = nullptr;

    QGroupBox* miscFrame_ = nullptr;
    QLabel* colourLabel_ = nullptr;
    std::array<QPushButton*, 4> colourSwatch_{};
    QCheckBox* maximized_ = nullptr;
    QCheckBox* keepColumnWidths_ = nullptr;
    QCheckBox* aboutAtStart_ = nullptr;
    QPushButton* advancedButton_ = nullptr;

    // "UnitsOB(n)", n the system: 0 US, 1 Imperial, 2 Metric.
    QGroupBox* unitsFrame_ = nullptr;
    std::array<QRadioButton*, 3> unitsOption_{};
    QButtonGroup* unitsGroup_ = nullptr;

    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace mainapp
