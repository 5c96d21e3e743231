/*
 * Derives the summary and the annual history from the figures the category steps left in the
 * tables. Both functions work in the same order: figures per category, then totals over the
 * included categories, then number formats. A totalsOnly of 1 skips the first part, so a changed
 * choice of categories needs no new loads. The category figures are kept whether or not they are
 * included, which lets a category be taken back into the totals later. Failures are caught and
 * reported in the function where they arise, with the step reached.
 */
#include "mainapp/stats/StatisticsTotals.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "mainapp/stats/CategoryStatistics.h"
#include "mainapp/stats/StatisticsResults.h"
#include "mainapp/stats/StatsRange.h"

namespace mainapp {

namespace {
using R = StatisticsResults;

const QString CountMask = QStringLiteral("0");
const QString AmountMask = QStringLiteral("#0.00");
const QString HistoryAmountMask = QStringLiteral("########0.00");

const std::array<QString, 7> Headings{
    QString(),
    QStringLiteral("Entries"),
    QStringLiteral("Total $"),
    QStringLiteral("Avg.$/Yr."),
    QStringLiteral("Avg.$/Mo."),
    QStringLiteral("Avg.$/Wk."),
    QStringLiteral("Avg.$/Mi."),
};

// The last column is the cost over the range's distance as shown: "Avg.$/Km"
// in kilometres. An hour-based vehicle's column has always been headed
// "Avg.$/Mi." over its hours, and its hours do not convert.
QString heading(const StatsRange& range, int column)
{
    if (column == R::SummaryColumns && !range.hour)
        return QStringLiteral("Avg.$/") + range.units.distanceShort();
    return Headings[static_cast<size_t>(column)];
}

// Row `totalRow` of a column becomes the sum of rows first to first + 7 over
// the included categories.
void sumIncluded(StatsTable& table, int column, int first, int totalRow,
                 const IncludedCategories& included)
{
    // Summary rows 1 to 8 go into row 9, history counts in rows 11 to 18 into row 19. With no
    // category included the total is 0.
    double sum = 0;
    for (int k = 1; k <= Categories::Count; ++k)
        if (included[static_cast<size_t>(k)])
            sum += table.figure(first + k - 1, column);
    table.setFigure(totalRow, column, sum);
}

} // namespace

void ComputeSummaryTable(AppState& state, const StatsRange& range, StatisticsResults& results,
                         const IncludedCategories& included, int totalsOnly)
{
    int step = 1;
    int k = 0;
    try {
        StatsTable& table = results.SummaryTable;
        if (totalsOnly != 1) {
            const double months = Text::value(range.totalMonths);
            const double distance = Text::value(range.totalMiles);
            for (k = 1; k <= Categories::Count; ++k) {
                const double total = Text::value(table.text(k, 2));
                // Old averages go first, because a range of zero months or zero distance has
                // nothing to divide by and sets no new ones.
                for (int c = 3; c <= 5; ++c)
                    table.clearCell(k, c);
                table.clearCell(k, 6);
                if (months != 0) {
                    // A total of 900 over 18 months is 50 a month and, with twelve months to the
                    // year, 900 / 1.5 = 600 a year.
                    table.setFigure(k, 3, total / (months / StatsConstants::MonthsPerYear));
                    table.setFigure(k, 4, total / months);
                    table.setFigure(k, 5, total / (months * StatsConstants::CostWeeksPerMonth));
                }
                if (distance != 0)
                    table.setFigure(k, 6, total / distance);
            }
        }
        step = 2;
        k = 0;
        // The average columns can be added up like the costs: the rows share the same divisor, so
        // the sum of the averages is the average of the sum.
        for (int c = 1; c <= R::SummaryColumns; ++c)
            sumIncluded(table, c, 1, R::TotalsRow, included);
        step = 3;
        // Comes after the sums so that the totals row is formatted along with the categories.
        for (k = 1; k <= R::TotalsRow; ++k) {
            table.format(k, 1, CountMask);
            for (int c = 2; c <= R::SummaryColumns; ++c)
                table.format(k, c, AmountMask);
        }
        step = 4;
        for (int c = 1; c <= R::SummaryColumns; ++c)
            table.setText(R::HeadingsRow, c, heading(range, c));
    } catch (...) {
        state.ReportError(QStringLiteral("Error calculating summary table"), caughtFailure(), step,
                          k, totalsOnly);
    }
}

void ComputeAnnualHistory(AppState& state, const StatsRange& range, StatisticsResults& results,
                          const IncludedCategories& included, int totalsOnly, bool yearsAdded)
{
    int step = 1;
    int k = 0;
    int row = 0;
    try {
        StatsTable& history = results.AnnualHistory;
        if (totalsOnly != 1) {
            const StatsRangeTest test(state, range);
            const int end = test.dayOf(range.boxText[2]);
            // Without an end date there is no year to count back from, so the history is left as
            // it is and nothing is reported.
            if (end == 0)
                return;
            const int endYear = StatsRangeTest::yearOf(end);
            step = 2;
            const int start = test.dayOf(range.boxText[1]);
            // A missing start date is raised as a failure instead, which the handler below reports
            // with step 2.
            if (start == 0)
                raiseFailure(FailureNumber::TypeMismatch);
            // For a range from 1993 to 1995, columns 1 to 3 get 1995, 1994 and 1993 and the others
            // stay unlabelled. A range of more than 50 years keeps its newest 50.
            for (int y = 1; y <= R::HistoryColumns; ++y) {
                const int year = endYear - (y - 1);
                if (year >= StatsRangeTest::yearOf(start))
                    history.setText(R::YearRow, y, Text::numberTextWithBlank(year));
            }
            step = 3;
            // Skipped as a whole when the caller has added the rows during its own loads; the year
            // labels above are still needed then.
            for (k = 1; k <= Categories::Count && !yearsAdded; ++k) {
                const int rows = CategoryStatistics::loadRows(state, k);
                CategoryStatistics::addYears(state.CategoryData, rows, k, test, endYear, history,
                                             row);
            }
        }
        step = 4;
        // Reset so that a failure from here on is not reported against the last category or row
        // loaded.
        k = 0;
        row = 0;
        for (int y = 1; y <= R::HistoryColumns; ++y) {
            sumIncluded(history, y, 1, R::TotalsRow, included);
            sumIncluded(history, y, 1 + R::CountOffset, R::CountTotalsRow, included);
        }
        step = 5;
        for (int y = 1; y <= R::HistoryColumns; ++y) {
            // The year label decides what a column may hold. The sums above wrote a figure into
            // all 50 columns, and those of the unlabelled ones are cleared again here.
            const bool labelled = !history.isEmpty(R::YearRow, y);
            for (int r = 1; r <= R::HistoryRows; ++r) {
                if (r == R::YearRow)
                    continue;
                if (!labelled) {
                    history.clearCell(r, y);
                    continue;
                }
                const bool amount = r < R::YearRow;
                // A year within the range that has no entries shows zeros rather than blanks.
                if (history.isEmpty(r, y))
                    history.setFigure(r, y, 0);
                history.format(r, y, amount ? HistoryAmountMask : CountMask);
            }
        }
    } catch (...) {
        state.ReportError(QStringLiteral("Error calculating annual history"), caughtFailure(), step,
                          k, row);
    }
}

} // namespace mainapp
