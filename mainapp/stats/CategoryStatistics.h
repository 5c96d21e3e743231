#pragma once

#include "mainapp/stats/StatsRange.h"

#include <array>

class AppState;
class CategoryTable;

namespace mainapp {

class StatsTable;
struct StatisticsResults;

// The part of each category in the statistics: its rows are loaded into the
// shared category table, the rows inside the range are picked out, and their
// entries and total cost go to the category's row of the summary table (for
// fuel also the thirteen fuel figures). Each reports its own failure and
// then ends.
class CategoryStatistics {
public:
    CategoryStatistics(AppState& state, const StatsRange& range, StatisticsResults& results);

    void FuelStatistics();
    // Also writes the range's start date and start mile into the loaded
    // rows that lack a done date or a done mile.
    void MaintenanceStatistics();
    void RepairStatistics();
    // One of the categories 4 to 8.
    void SimpleCategoryStatistics(int category);

    // Where a row of `category` keeps its date, its mile (0: none, the
    // range's start mile stands in) and the value of the entry.
    struct Fields {
        int date;
        int mile;
        int value;
    };
    static Fields fieldsOf(int category);

    // Loads a category and returns how many rows it has; a load that failed
    // (and was reported) counts as none, since the table may still hold the
    // rows of the category before it.
    static int loadRows(AppState& state, int category);

    // Adds the first `rows` rows of a category in `data` that lie inside the
    // range to the years of the annual history they fall in (column y for
    // the y-th year back from `endYear`): their values to row `category`,
    // one entry each to row `category` + 10. `row` follows the row at work.
    static void addYears(const CategoryTable& data, int rows, int category,
                         const StatsRangeTest& test, int endYear, StatsTable& history, int& row);

    // Each category, once loaded and before anything in it is changed, also
    // goes into the annual history of the range ending in `endYear`, so the
    // history need not load every category again.
    void setHistoryYears(int endYear) { historyEnd_ = endYear; }

private:
    // Counts the rows of a category whose fields say they are inside the
    // range, summing their values into the summary row of the category.
    void countEntries(int category, const QString& message);
    void putSummary(int category, int entries, double total);
    int load(int category);

    AppState& state_;
    const StatsRange& range_;
    StatisticsResults& results_;
    StatsRangeTest test_;
    int row_ = 0;
    int historyEnd_ = 0;
};

} // namespace mainapp
