#pragma once

#include "mainapp/stats/StatsTable.h"

#include <array>

namespace mainapp {

// What a calculation produces, for the window to show and print.
//
// SummaryTable, 10 x 6: rows 1 to 8 the categories, row 9 the totals of the
// included categories, row 10 the headings; columns the entries, the total
// cost and the average cost per year, month, week and mile (hour).
//
// AnnualHistory, 20 x 50: column y is the y-th calendar year counted back
// from the year of the end date. Rows 1 to 8 the cost of each category in
// that year, 9 the total of the included categories, 10 the year (" 1995"),
// 11 to 18 the entries of each category, 19 their total, 20 unused.
//
// fuelFigure[1] to [13], shown in GS(1) to GS(13): the fuel figures (gallons used, economy, cost
// per mile and cost per gallon with their highs and lows).
struct StatisticsResults {
    static constexpr int SummaryRows = 10;
    static constexpr int SummaryColumns = 6;
    static constexpr int HistoryRows = 20;
    static constexpr int HistoryColumns = 50;
    static constexpr int TotalsRow = 9;
    static constexpr int HeadingsRow = 10;
    static constexpr int YearRow = 10;
    // The entries of category k are row k + CountOffset of the history.
    static constexpr int CountOffset = 10;
    static constexpr int CountTotalsRow = 19;
    static constexpr int FuelFigures = 13;

    StatsTable SummaryTable{SummaryRows, SummaryColumns};
    StatsTable AnnualHistory{HistoryRows, HistoryColumns};
    std::array<QString, FuelFigures + 1> fuelFigure; // 1 to 13

    // Every calculation starts from empty tables; the fuel figures are
    // replaced only by the fuel step.
    void clear()
    {
        SummaryTable.clear();
        AnnualHistory.clear();
    }
};

} // namespace mainapp
