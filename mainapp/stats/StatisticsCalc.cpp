/*
 * Runs the statistics over one range and one set of results, so what a step leaves in the tables
 * is what the next step reads. The full run checks the range, lets a single category object fill
 * in the figures category by category, then derives the summary and finishes the annual history
 * from them. The single-step methods run one such step on the same members and rely on the earlier
 * ones having been run. The window takes part through optional callbacks.
 */
#include "mainapp/stats/StatisticsCalc.h"

#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "mainapp/stats/CategoryStatistics.h"

namespace mainapp {

StatisticsCalc::StatisticsCalc(AppState& state) : state_(state)
{
    included.fill(true);
}

int StatisticsCalc::ValidateStatsRange()
{
    return mainapp::ValidateStatsRange(state_, range);
}

void StatisticsCalc::FuelStatistics()
{
    CategoryStatistics(state_, range, results).FuelStatistics();
}

void StatisticsCalc::MaintenanceStatistics()
{
    CategoryStatistics(state_, range, results).MaintenanceStatistics();
}

void StatisticsCalc::RepairStatistics()
{
    CategoryStatistics(state_, range, results).RepairStatistics();
}

void StatisticsCalc::SimpleCategoryStatistics(int category)
{
    CategoryStatistics(state_, range, results).SimpleCategoryStatistics(category);
}

void StatisticsCalc::ComputeSummaryTable(int totalsOnly)
{
    mainapp::ComputeSummaryTable(state_, range, results, included, totalsOnly);
}

void StatisticsCalc::ComputeAnnualHistory(int totalsOnly)
{
    mainapp::ComputeAnnualHistory(state_, range, results, included, totalsOnly);
}

bool StatisticsCalc::CalculateStatistics(const Progress& progress)
{
    // Set ahead of the work it stands for, so a reported failure carries the number of the step
    // that was running.
    int step = 1;
    const auto meter = [&](int percent) {
        if (progress.meter)
            progress.meter(percent);
    };
    try {
        results.clear();
        step = 2;
        if (ValidateStatsRange() == 1)
            return false;

        step = 3;
        // Gone before a failure is reported.
        BusyPointer busy(state_);
        meter(10);
        if (progress.begin)
            progress.begin();
        // Gives the panel that begin() raised a chance to be painted before the loads occupy the
        // thread.
        state_.ui->processEvents();

        step = 4;
        CategoryStatistics categories(state_, range, results);
        // The history takes each category's rows while they are loaded for
        // the summary, as they are in the file: eight loads rather than
        // sixteen.
        const StatsRangeTest test(state_, range);
        categories.setHistoryYears(StatsRangeTest::yearOf(test.dayOf(range.boxText[2])));
        meter(20);
        categories.FuelStatistics();
        step = 5;
        meter(30);
        categories.RepairStatistics();
        step = 6;
        meter(35);
        categories.MaintenanceStatistics();
        step = 7;
        meter(40);
        // The meter moves through 50, 55, 60, 65 and 70 here, between the 40 before the loop and
        // the 80 after the summary.
        for (int k = 4; k <= 8; ++k) {
            categories.SimpleCategoryStatistics(k);
            meter(5 * k + 30);
        }
        step = 8;
        ComputeSummaryTable(0);
        step = 9;
        meter(80);
        // The last argument says the category rows are already in the history; with false they
        // would be loaded and added a second time.
        mainapp::ComputeAnnualHistory(state_, range, results, included, 0, true);
        step = 10;
        meter(90);
        if (progress.display)
            progress.display();
        step = 11;
        meter(100);
        if (progress.end)
            progress.end();
        return true;
    } catch (...) {
        const Failure failure = caughtFailure();
        state_.ReportError(QStringLiteral("Error calculating statistics"), failure, step, 0, 0);
        return false;
    }
}

} // namespace mainapp
