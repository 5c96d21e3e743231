#pragma once

#include "mainapp/stats/StatisticsResults.h"
#include "mainapp/stats/StatisticsTotals.h"
#include "mainapp/stats/StatsRange.h"

#include <functional>

class AppState;

namespace mainapp {

// The statistics of the current vehicle over a range: the window hands in the
// range boxes and the category choices, runs the calculation and shows what
// it produced. Every category is read through the shared category table,
// which holds the last category loaded afterwards; nothing is written to disk.
class StatisticsCalc {
public:
    // What the window does while the calculation runs.
    struct Progress {
        // The "Calculating..." panel comes up (after the range check passed).
        std::function<void()> begin;
        // The meter goes to a percentage.
        std::function<void(int)> meter;
        // The current display is drawn from the new tables.
        std::function<void()> display;
        // The panel goes and the window counts as calculated.
        std::function<void()> end;
    };

    explicit StatisticsCalc(AppState& state);

    StatsRange range;
    StatisticsResults results;
    IncludedCategories included;

    int ValidateStatsRange();
    void FuelStatistics();
    void MaintenanceStatistics();
    void RepairStatistics();
    void SimpleCategoryStatistics(int category);
    void ComputeSummaryTable(int totalsOnly);
    void ComputeAnnualHistory(int totalsOnly);

    // The whole calculation in its fixed order. False when the range check
    // refused the range (the tables are left empty) or the calculation failed
    // (reported).
    bool CalculateStatistics(const Progress& progress = {});

private:
    AppState& state_;
};

} // namespace mainapp
