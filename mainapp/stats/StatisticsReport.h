#pragma once

#include "mainapp/stats/StatisticsResults.h"
#include "mainapp/stats/StatisticsTotals.h"
#include "mainapp/stats/StatsRange.h"

#include <array>

class AppState;
class PrintSurface;

namespace mainapp {

// What the printed report takes from the statistics window: the captions
// as they stand, the range, the tables and the choices of the displays.
struct StatisticsPrintout {
    // [1] to [4], labels TopLabel(1) to TopLabel(4): "Start Date:", "End Date:", "Start Mile:",
    // "End Mile:" (or "Start Hour:", "End Hour:").
    std::array<QString, 5> rangeLabel;
    QString totalMonthsLabel;
    QString totalMilesLabel;
    // The captions of the category check boxes (the category titles).
    std::array<QString, 9> categoryTitle;
    // The fuel panel's caption and the row labels GasLabel(4) and (5).
    QString fuelTitle;
    QString economyLabel;
    QString perMileLabel;
    // Entry counts rather than costs in the history.
    bool quantities = false;
    // The history's first shown year column, less one (the scroll position).
    int firstYear = 0;
    IncludedCategories included{};
};

// The one-page report of a calculation, written on a print surface: title,
// date, range, summary, the seven years of the history shown, the gallons
// and the fill-up figures, and the footer. Shows the busy pointer while it
// prints and reports its own failures.
class StatisticsReport {
public:
    StatisticsReport(AppState& state, PrintSurface& surface, const StatsRange& range,
                     const StatisticsResults& results, const StatisticsPrintout& printout);

    void PrintStatistics();

    static QString footer();

private:
    void printHeading();
    void printRange();
    void printSummary();
    void printHistory();
    void printGallons();
    void printFillUps();
    void printFooter();
    // A row of the summary or the history: the category title cut to what
    // fits before the first value, then the values right-aligned at `edges`.
    void printRow(const QString& title, const QStringList& values, const QList<int>& edges);
    // Rows 1 to 9 of a table (row + rowOffset, columns columnOffset + 1
    // on), the categories left out skipped.
    void printRows(const StatsTable& table, int rowOffset, int columnOffset,
                   const QList<int>& edges);
    QString rowTitle(int row) const;
    void skipLines(int count);

    AppState& state_;
    PrintSurface& surface_;
    const StatsRange& range_;
    const StatisticsResults& results_;
    const StatisticsPrintout& printout_;
    double size_ = 10;
    int step_ = 0;
};

} // namespace mainapp
