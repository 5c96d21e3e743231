#pragma once

#include "components/dialogs/ModalWindow.h"
#include "mainapp/stats/StatisticsCalc.h"
#include "mainapp/stats/StatisticsReport.h"

#include <array>
#include <functional>
#include <memory>

class AppState;
class CommonDialogs;
class PrintSurface;
class FilteredTextBox;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace mainapp {

class StatsPicture;
class StatsTableArea;

// The statistics window: the range of dates and miles (hours), the
// calculation over all eight categories of the current vehicle, its results
// in one of three displays (summary table, annual history, fuel figures), the
// categories that count in the totals, and the printed report.
class Statistics : public ModalWindow {
    Q_OBJECT
public:
    // `printer`: the printer the main window keeps, so the one chosen last
    // is offered again (nullptr: one of the window's own).
    Statistics(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs,
               QPrinter* printer = nullptr);
    ~Statistics() override;

    void SetStatisticsDefaults();
    void SetMeter(int percent);
    void DisplayStatistics();

    // The event handlers.
    void calculate();
    void print();
    // The "Export CSV..." button: writes the summary or the annual history
    // as shown to the file the save dialog names. Returns the path written.
    QString exportCsv();
    void switchDisplay(int index);
    void chooseHistoryType();
    void scrollHistory(int position);
    void includeCategory(int category);

    // "Recalculate" once a calculation has run.
    bool calculated() const;
    const StatisticsCalc& calc() const { return calc_; }
    // What the report takes from the window as it stands.
    StatisticsPrintout printout() const;

    // Where the report is written once a printer is chosen: by default on
    // that printer; tests hand a recording surface.
    using SurfaceFor = std::function<PrintSurface*(QPrinter&)>;
    void setSurfaceFor(SurfaceFor surfaceFor) { surfaceFor_ = std::move(surfaceFor); }

public slots:
    void done(int result) override;

private:
    void buildControls();
    void buildRange(QWidget* parent);
    void buildTables();
    void buildFuelPanel();
    void openWindow();
    void readRange();
    void showRange();
    void showFuelFigures();
    // The captions and the screen reader's names that say a unit.
    void showUnits(const Units::Conversion& units);
    int filterKey(int box, int code);
    void setRecalcCaption(bool calculated);
    void enableExport();

    AppState& state_;
    CommonDialogs& dialogs_;
    QPrinter* printer_;
    std::unique_ptr<QPrinter> ownPrinter_;
    StatisticsCalc calc_;
    SurfaceFor surfaceFor_;
    // The tables hold the figures of the last calculation: a refused or
    // failed one empties them while the window still shows the earlier ones.
    bool figures_ = false;

    // The controls are named by role; each keeps the old platform's name
    // as its object name (set where it is built), which tests and screen
    // readers find it by: totalMonths_ is "TMo", fuelFigure_ "GS(n)",
    // includeBox_ "SACB(n)", summaryTable_ "OS", historyTable_ "AH".
    std::array<FilteredTextBox*, 5> rangeBox_{};
    std::array<QLabel*, 9> rangeLabel_{};
    QLabel* totalMonthsLabel_ = nullptr;
    QLabel* totalMonths_ = nullptr;
    QLabel* totalMilesLabel_ = nullptr;
    QLabel* totalMiles_ = nullptr;
    QLabel* perYear_ = nullptr;
    QLabel* perMonth_ = nullptr;
    QLabel* perWeek_ = nullptr;
    QButtonGroup* mainGroup_ = nullptr;
    std::array<QRadioButton*, 4> displayButton_{};
    StatsTableArea* area_ = nullptr;
    QLabel* displayHeading_ = nullptr;
    StatsPicture* summaryTable_ = nullptr;
    StatsPicture* historyTable_ = nullptr;
    QFrame* historyTypeFrame_ = nullptr;
    std::array<QRadioButton*, 2> historyTypeButton_{};
    QScrollBar* historyScroll_ = nullptr;
    std::array<QCheckBox*, 9> includeBox_{};
    QLabel* totalsLabel_ = nullptr;
    QGroupBox* fuelPanel_ = nullptr;
    QGroupBox* gallonsFrame_ = nullptr;
    QGroupBox* tankFrame_ = nullptr;
    QFrame* tankHolder_ = nullptr;
    std::array<QLabel*, 10> fuelCaption_{};
    std::array<QLabel*, 14> fuelFigure_{};
    QPushButton* calculateButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QFrame* calculatingNote_ = nullptr;
    QProgressBar* meter_ = nullptr;
};

} // namespace mainapp
