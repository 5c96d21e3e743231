#pragma once

#include "components/GuiHooks.h"
#include "components/dialogs/CommonDialogs.h"
#include "components/grid/DataGrid.h"
#include "data/FuelEconomy.h"
#include "mainapp/mainwindow/MainTable.h"
#include "mainapp/setup/SetupHost.h"
#include "mainapp/vehicles/VehicleListHost.h"

#include <QColor>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class AppState;
class GuidancePanel;
class HelpKey;
class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;

namespace mainapp {

// The main window: one category of the current vehicle in `Table1`, the eight
// category buttons above it and the five command buttons below it.
class Ruvex : public QMainWindow, public VehicleListHost, public SetupHost {
    Q_OBJECT
public:
    explicit Ruvex(AppState& state, QWidget* parent = nullptr);
    ~Ruvex() override;

    // The start-up sequence; call once after construction.
    void startUp();

    void SetWindow();
    void SetWindowFeatures(const QString& caption, bool tableShown, bool categoriesShown,
                           bool entry1Available, bool entry2Available, bool commandsShown);
    void ApplySettings();
    void KeepColumnWidths();
    int ChangeWarning();
    void MarkCategory(int category);
    void ConfigureColumns();

    // Commands of the buttons and menus.
    void chooseCategory(int category);
    void save();
    void recalculate();
    void deleteRow();
    // Marks the current fuel row as a partial fill-up, or as following a
    // missed one; choosing the mark it has makes it a full fill-up again.
    void markPartialFillUp();
    void markMissedFillUp();
    // The two entries follow the current row: offered on a fill-up only,
    // checked by its mark.
    void updateFillUpEntries();
    void exitProgram();
    void openVehicleList();
    void openSetup();
    void openStatistics();
    void printTable();
    // The category shown or all eight to CSV files, and fill-ups from another
    // program's CSV file into the fuel table.
    void exportCsv();
    void importCsv();
    void openFiller();
    void openSorter();
    // The import of the previous generation's files, over `over` (the
    // Advanced Setup window).
    void openImport(QWidget* over);
    void openGraphs();
    // The help document from the Help menu: its contents.
    void openHelp();
    // The help document at a section (F1 in a window opens that window's).
    void openHelpAt(const QString& section);
    void showAbout();

    DataGrid* table() const { return table_; }
    QPushButton* topButton(int i) const { return categoryButton_.at(static_cast<size_t>(i)); }
    QPushButton* bButton(int i) const { return commandButton_.at(static_cast<size_t>(i)); }
    QColor topButtonBackground(int i) const { return topBackground_.at(static_cast<size_t>(i)); }
    QColor topButtonText(int i) const { return topText_.at(static_cast<size_t>(i)); }
    bool topButtonInset(int i) const { return topInset_.at(static_cast<size_t>(i)); }

    // Every modal window the main window opens runs through this, so tests can
    // look at a window and close it instead of waiting on exec().
    void setDialogRunner(std::function<int(QDialog&)> runner) { runDialog_ = std::move(runner); }
    // The colour, font and printer dialogs (by default the toolkit's).
    void setCommonDialogs(CommonDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }
    CommonDialogs& commonDialogs() const { return *dialogs_; }
    // The folder of the graphing program and the help file (by default the
    // folder of the running program).
    void setProgramDir(const QString& dir) { programDir_ = dir; }
    QString programDir() const;
    // The section of the help document the window's state is about.
    QString helpSection() const;
    // What to do next while there is no table to show.
    GuidancePanel* guidance() const { return guidance_; }

    // VehicleListHost
    void setMainCaption(const QString& caption) override;
    void updateMaintenanceWarning() override;
    void setWarningLight(QWidget* light) override;
    QWidget* hostWindow() override { return this; }

    // SetupHost
    void setCategoryTitle(int category, const QString& title) override;
    int selectedCategoryButton() const override;
    QColor categoryButtonBackground(int category) const override;
    void setCategoryButtonBackground(int category, const QColor& colour) override;
    QColor tableTextColour() const override;
    void setTableTextColours(const QColor& colour) override;
    bool tableColumnsResizable() const override;
    void setTableColumnsResizable(bool resizable) override;
    QFont tableFont() const override;
    void setTableFont(const QFont& font) override;
    int tableRowCount() const override;
    void setTableRowCount(int rows) override;
    void applyUnits() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the window, once, in the state it has by then; `settle` lets it
    // lay itself out before a window placed over it opens.
    void showOnce(bool settle);
    void buildMenus();
    void buildTableMenu();
    // Chooses a category as a click on its button does, while the buttons show.
    void chooseCategoryByKey(int category);
    // The Table menu's entry of a category takes its button's caption.
    void nameCategoryEntry(int category);
    void buildControls();
    void applyWarningColours();
    void showGuidance(bool shown, bool categoriesShown);
    void paintTopButton(int i);
    void paintWarningLight();
    // The keyboard goes back to the table's current cell after every command.
    void focusTable();
    // Commits the cell being edited, so a command sees what was typed.
    void endCellEdit();
    void toggleFillUpMark(FuelEconomy::Mark mark);
    int runDialog(QDialog& dialog);

    AppState& state_;
    DataGrid* table_ = nullptr;
    std::unique_ptr<MainTable> cells_;
    QFrame* topButtonHolder_ = nullptr;
    QFrame* buttonHolder_ = nullptr;
    std::array<QPushButton*, 9> categoryButton_{};
    std::array<QPushButton*, 5> commandButton_{};
    std::array<QColor, 9> topBackground_{};
    std::array<QColor, 9> topText_{};
    std::array<bool, 9> topInset_{};

    QAction* openAction_ = nullptr;
    QAction* setupAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* exportCsvAction_ = nullptr;
    QAction* importCsvAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* statsAction_ = nullptr;
    QAction* graphsAction_ = nullptr;
    QAction* partialAction_ = nullptr;
    QAction* missedAction_ = nullptr;
    QAction* viewHelpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QMenu* tableMenu_ = nullptr;
    // Sort..., Recalculate, Fill... and Delete Row at the indexes of their
    // buttons; the categories 1 to 8, next (0) and previous (9).
    std::array<QAction*, 5> commandEntries_{};
    std::array<QAction*, 10> categoryEntries_{};

    // The busy pointer, repaints and the main table for the data routines.
    GuiHooks hooks_;
    QWidget* warningLight_ = nullptr;
    bool exiting_ = false;
    bool windowSet_ = false;
    bool iconLoaded_ = false;
    QString programDir_;
    std::function<int(QDialog&)> runDialog_;
    QtCommonDialogs qtDialogs_;
    // The printer chosen last is offered again (a PDF keeps its folder).
    std::unique_ptr<QPrinter> printer_;
    CommonDialogs* dialogs_ = &qtDialogs_;
    GuidancePanel* guidance_ = nullptr;
    HelpKey* helpKey_ = nullptr;
};

} // namespace mainapp
