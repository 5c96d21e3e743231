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

    std::array<FilteredTextBox*, 5> TextBox{};
    std::array<QLabel*, 9> TopLabel{};
    QLabel* TMoLabel = nullptr;
    QLabel* TMo = nullptr;
    QLabel* TMiLabel = nullptr;
    QLabel* TMi = nullptr;
    QLabel* AY = nullptr;
    QLabel* AM = nullptr;
    QLabel* AW = nullptr;
    QButtonGroup* mainGroup_ = nullptr;
    std::array<QRadioButton*, 4> MainOB{};
    StatsTableArea* area_ = nullptr;
    QLabel* HeadPanel = nullptr;
    StatsPicture* OS = nullptr;
    StatsPicture* AH = nullptr;
    QFrame* AHOBs = nullptr;
    std::array<QRadioButton*, 2> AHOB{};
    QScrollBar* AHScroll = nullptr;
    std::array<QCheckBox*, 9> SACB{};
    QLabel* TotalLabel = nullptr;
    QGroupBox* GasPanel = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QFrame* GasHolder = nullptr;
    std::array<QLabel*, 10> GasLabel{};
    std::array<QLabel*, 14> GS{};
    QPushButton* ReCalcButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QFrame* CalculateNote = nullptr;
    QProgressBar* PercentFinished = nullptr;
};

} // namespace mainapp
