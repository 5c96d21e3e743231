/*
 * Sums row amounts into one total per calendar year and draws the totals as bars. A builder loads
 * a category, tests each row against the range, turns its date into a year index and adds to that
 * year's total. The two single-category builders share chartOneSet for the drawing, while the
 * eight-category builder fills one data set per category itself. Rows, years and chart points all
 * count from 1, the vectors from 0.
 */
#include "graphs/builders/YearlyGraphs.h"

#include "components/chart/GraphSettings.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/logic/GraphState.h"
#include "graphs/logic/GraphUnits.h"

#include <cmath>
#include <vector>

namespace graphs {

namespace {

// The same numbering as the selection window's buttons, whose captions for kinds 0 to 4 also come
// from kindCaption.
constexpr int MilesPerYearKind = 4;

// Adds every counted row of the loaded category c to the totals of its year.
// `row` follows the rows, for the failure's context.
void sumPerYear(const GraphBuild& build, const RangeTest& range, const YearRange& years, int c,
                std::vector<double>& totals, int& row)
{
    const GraphState& state = build.state;
    const CategoryFields fields = fieldsOf(c);
    for (row = 1; row <= state.LoadedRowCount; ++row) {
        const GraphState::Row r = state.loadedRow(row);
        const QString& date = r[fields.date];
        QDate d;
        // A mile field of 0 means the category has no reading, so r[0] is not asked for and the
        // range's own end value goes through the same test.
        const int in = fields.mile ? range.InRange(date, r[fields.mile], &d)
                                   : range.InRange(date, build.range.endValue, &d);
        if (in != 1)
            continue;
        // The index is 1 for the first year of the graph. The check below protects the vector:
        // index 0 or count + 1 would write outside it.
        const int index = years.index(d);
        if (index < 1 || index > years.count)
            continue;
        // Needs totals to hold at least years.count elements, which both callers ensure when they
        // create it.
        totals[index - 1] += rowAmount(c, state, row);
    }
}

// The chart of a one-set yearly graph from its totals (steps 4 to 6 of both
// builders); nothing more when the chart refuses its settings.
void chartOneSet(GraphBuild& build, const YearRange& years, std::vector<double>& totals,
                 const QString& title, const AxisWords& words, int& step)
{
    GraphState& state = build.state;
    // step is the caller's own variable, so a failure in here is reported by the caller's catch
    // with the right step number.
    step = 4;
    if (PrepareChart(build, barGraphType(state), years.count, 1, title,
                     state.GraphOptions[GraphOption::GridStyle], GraphSettings::SideBySide,
                     barDisplayB(years.count), state.GraphOptions[GraphOption::LineStats], 1) == -1)
        return;

    step = 5;
    GraphSettings& chart = build.chart;
    setAxisWords(chart, words);
    for (int p = 1; p <= years.count; ++p) {
        // The value and the label both go to the point chosen last, so this call has to come
        // first.
        chart.setThisPoint(p);
        chart.setGraphData(totals[p - 1]);
        chart.setLabelText(years.label(p));
    }

    step = 6;
    chart.setBottomTitle(rangeBottomTitle(build.range));
    // This empties the caller's vector. It is left filled when PrepareChart returned -1 above.
    totals.clear();
    build.ProgressTo(90);
}

} // namespace

// Category 2 has its date in field 2, not 1, and its mile in field 4. For category 1 the mile is
// field 3, the reading at the end of the fuel row; the start reading in field 2 plays no part in
// the range test. Categories from 4 up share the default and have no mile field.
CategoryFields fieldsOf(int c)
{
    switch (c) {
    case 1:
        return {1, 3};
    case 2:
        return {2, 4};
    case 3:
        return {1, 2};
    default:
        return {1, 0};
    }
}

// Only category 1 has to work its cost out: 10 gallons at 3.50 add 35. The others store the amount
// in a single field. The row counts from 1 and must not exceed LoadedRowCount.
double rowAmount(int c, const GraphState& state, int row)
{
    const GraphState::Row r = state.loadedRow(row);
    switch (c) {
    case 1: {
        // Gallons and price of 1e308 cost more than a double holds: no cost.
        const double cost = Text::value(r[4]) * Text::value(r[5]);
        // A single infinite cost would make the whole year's total infinite and hide its other
        // rows.
        return std::isfinite(cost) ? cost : 0;
    }
    case 2:
        return Text::value(r[7]);
    case 3:
        return Text::value(r[5]);
    default:
        return Text::value(r[3]);
    }
}

// Unlike the single-category builders, this one sets up the chart before loading anything: its
// size depends only on the years and the eight categories, not on the rows. c is declared outside
// the try so that the catch can name the category being read.
void allPerYearGraph(GraphBuild& build)
{
    GraphState& state = build.state;
    int step = 1;
    int c = 0;
    try {
        build.ProgressTo(10);
        const YearRange years = YearRange::of(build.range, state.today());
        // Indexed by category first, then by year: totals[2][0] is category 3 in the first year.
        // Starting at zero gives a category without rows its bars of height 0.
        std::vector<std::vector<double>> totals(8, std::vector<double>(years.count, 0.0));
        build.ProgressTo(15);

        step = 2;
        const int type = barGraphType(state);
        const QString title = build.vehicleName() + QStringLiteral(": Total Annual Expenses");
        // initialiseRunState turns StackedBars on, so the bars are stacked unless the option has
        // been changed since.
        const int style = state.GraphOptions[GraphOption::StackedBars] ? GraphSettings::Stacked
                                                                       : GraphSettings::SideBySide;

        step = 3;
        if (PrepareChart(build, type, years.count, 8, title,
                         state.GraphOptions[GraphOption::GridStyle], style,
                         barDisplayB(years.count), 0, 1) == -1)
            return;

        step = 4;
        GraphSettings& chart = build.chart;
        chart.setBottomTitle(rangeBottomTitle(build.range));
        setAxisWords(chart, AxisWords::money(QStringLiteral("$ per year"),
                                             QStringLiteral("No costs in this range")));
        build.ProgressTo(20);

        step = 5;
        const RangeTest range(state, build.range);
        for (c = 1; c <= 8; ++c) {
            // The categories take turns in the state's one table of rows, so each must be summed
            // before the next is loaded.
            build.load(c);
            if (state.LoadedRowCount == 0)
                continue;
            int row = 0;
            sumPerYear(build, range, years, c, totals[c - 1], row);
            build.ProgressTo(c * 5 + 20);
        }

        step = 6;
        for (int s = 1; s <= 8; ++s) {
            // The set is chosen before the point, and both before the value, which goes to that
            // pair.
            chart.setThisSet(s);
            for (int p = 1; p <= years.count; ++p) {
                chart.setThisPoint(p);
                chart.setGraphData(totals[s - 1][p - 1]);
            }
            build.ProgressTo(s * 5 + 50);
        }

        step = 7;
        for (int s = 1; s <= 8; ++s) {
            chart.setThisSet(s);
            chart.setLegendText(build.categoryName(s));
            // The category number is the colour key here and in categoryPerYearGraph, so a
            // category has the same key in both graphs.
            chart.setColourKey(s);
        }

        step = 8;
        for (int p = 1; p <= years.count; ++p) {
            chart.setThisPoint(p);
            chart.setLabelText(years.label(p));
        }

        step = 9;
        build.ProgressTo(85);
        totals.clear();
        build.ProgressTo(90);
    } catch (...) {
        reportBuildFailure(state, QStringLiteral("Error creating `All Per Year' graph"), step, c,
                           0);
    }
}

void categoryPerYearGraph(GraphBuild& build, int c)
{
    GraphState& state = build.state;
    int step = 1;
    // Lives outside the try because sumPerYear advances it by reference and the catch reports the
    // row it had reached.
    int row = 0;
    try {
        build.ProgressTo(10);
        build.load(c);
        const YearRange years = YearRange::of(build.range, state.today());
        std::vector<double> totals(years.count, 0.0);
        build.ProgressTo(30);

        step = 2;
        const RangeTest range(state, build.range);
        sumPerYear(build, range, years, c, totals, row);
        build.ProgressTo(50);

        step = 3;
        const QString title = build.vehicleName() + QStringLiteral(": ") + build.categoryName(c) +
                              QStringLiteral(" Expenses Per Year");

        AxisWords words = AxisWords::money(QStringLiteral("$ per year"),
                                           QStringLiteral("No costs in this range"));
        words.colourKey = c;
        chartOneSet(build, years, totals, title, words, step);
    } catch (...) {
        reportBuildFailure(state, QStringLiteral("Error calculating annual expense graph"), step, c,
                           row);
    }
}

// Has its own loop instead of sumPerYear because rowAmount gives the cost of a fuel row, not its
// distance.
void milesPerYearGraph(GraphBuild& build)
{
    GraphState& state = build.state;
    int step = 1;
    try {
        build.ProgressTo(10);
        build.load(1);
        const YearRange years = YearRange::of(build.range, state.today());
        std::vector<double> totals(years.count, 0.0);
        build.ProgressTo(30);

        step = 2;
        const RangeTest range(state, build.range);
        for (int row = 1; row <= state.LoadedRowCount; ++row) {
            const GraphState::Row r = state.loadedRow(row);
            // The range test has found the end reading numeric already.
            QDate d;
            double start = 0;
            // This form of isNumeric also stores the start reading in start. That reading is only
            // required to be a number; the range test looks at the end reading.
            if (range.InRange(r[1], r[3], &d) != 1 || !Text::isNumeric(r[2], start))
                continue;
            const int index = years.index(d);
            if (index < 1 || index > years.count)
                continue;
            // A row from 1200 to 1500 adds 300, all of it to the year of the row's date, even if
            // the driving began in the year before.
            totals[index - 1] += Text::value(r[3]) - start;
        }
        build.ProgressTo(50);

        step = 3;
        const Units::Conversion units = GraphUnits::of(state.settings);
        // Converted once the sums are complete, so the rows are added in the unit they are stored
        // in.
        for (double& total : totals)
            total = units.shownOr0(Units::Quantity::Reading, total);
        const QString title = build.vehicleName() + QStringLiteral(": ") +
                              GraphUnits::kindCaption(units, MilesPerYearKind);

        AxisWords words;
        words.valueTitle = units.distanceWord() + QStringLiteral(" per year");
        words.emptyText = QStringLiteral("No ") + GraphUnits::distanceInText(units) +
                          QStringLiteral(" in this range");
        // The same colour key as category 1, whose rows the distances come from.
        words.colourKey = 1;
        chartOneSet(build, years, totals, title, words, step);
    } catch (...) {
        reportBuildFailure(state, QStringLiteral("Error creating miles per year graph"), step, 0,
                           0);
    }
}

} // namespace graphs
