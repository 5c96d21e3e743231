/*
 * Adds up the expenses of the eight categories over the range and draws them as one pie. Each
 * category is loaded in turn into the same rows of the state, so its total is taken before the
 * next load. The positive totals become slices, which are sorted by size and then dealt out so
 * that large and small ones alternate. A refusal or a failure sets BuildFailed for the caller to
 * read.
 */
#include "graphs/builders/ExpensePie.h"

#include "components/chart/GraphSettings.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/builders/YearlyGraphs.h"
#include "graphs/logic/GraphState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace graphs {

namespace {

// The total of the loaded category c over its rows in range. The fuel rows
// carry an empty gallons or price field over from the row before.
double categoryTotal(const GraphBuild& build, const RangeTest& range, int c)
{
    const GraphState& state = build.state;
    // The simple expenses have no mile: the start of the range stands in.
    const CategoryFields fields = fieldsOf(c);
    // The fuel category also gets 3 here but never uses it: its cost is gallons times price, from
    // fields 4 and 5.
    const int amountField = c == 2 ? 7 : c == 3 ? 5 : 3;
    double total = 0;
    double gallons = 0;
    double price = 0;
    for (int row = 1; row <= state.LoadedRowCount; ++row) {
        const GraphState::Row r = state.loadedRow(row);
        if (range.InRange(r[fields.date], fields.mile ? r[fields.mile] : build.range.startValue) !=
            1)
            continue;
        // Rows out of range were skipped above, so the figures carried over come from the last
        // counted row. With 10 gallons at 1.20 and then a row with no gallons at 1.30, the total
        // is 12 + 13 = 25.
        if (c == 1) {
            // an empty gallons or price field keeps the row before's
            Text::isNumeric(r[4], gallons);
            Text::isNumeric(r[5], price);
            // A cost past a double's range counts as none.
            if (const double cost = gallons * price; std::isfinite(cost))
                total += cost;
        } else {
            // Declared inside the loop, so unlike the fuel figures an unreadable amount adds
            // nothing.
            double amount = 0;
            if (Text::isNumeric(r[amountField], amount))
                total += amount;
        }
    }
    return total;
}

} // namespace

void sortSlices(std::vector<PieSlice>& slices)
{
    std::stable_sort(slices.begin(), slices.end(),
                     [](const PieSlice& a, const PieSlice& b) { return a.value > b.value; });
}

// j starts one past the end and jumps by k, k - 1, ... 1 with alternating sign, landing on each
// slice once. For k = 5 it visits 1, 5, 2, 4, 3, which gives the indices 0, 4, 1, 3, 2. For k = 0
// the order is empty.
std::vector<int> placementOrder(int k)
{
    std::vector<int> order;
    int j = k + 1;
    int sign = -1;
    for (int i = k; i >= 1; --i) {
        j += sign * i;
        order.push_back(j - 1);
        sign = -sign;
    }
    return order;
}

void expensePieGraph(GraphBuild& build)
{
    GraphState& state = build.state;
    int step = 1;
    int c = 0;
    try {
        build.ProgressTo(10);
        // Index 0 stays unused, so that a category number is its own index.
        std::array<double, 9> totals{};
        int positive = 0;

        step = 2;
        const RangeTest range(state, build.range);
        for (c = 1; c <= 8; ++c) {
            build.ProgressTo(10 * c);
            build.load(c);
            if (state.LoadedRowCount == 0)
                continue;
            totals[c] = categoryTotal(build, range, c);
            if (totals[c] > 0)
                ++positive;
        }

        step = 3;
        build.ProgressTo(90);
        double grand = 0;
        for (c = 1; c <= 8; ++c)
            grand += totals[c];

        step = 4;
        // This also keeps a zero total out of the division that makes the legend's shares.
        if (grand <= 0) {
            state.report.show(QStringLiteral("Can't create total expenses pie chart.  There are no "
                                             "expenses which fall within the selected criteria."));
            state.BuildFailed = true;
            return;
        }
        // The grand total is above zero here, so this is the case of exactly one category with
        // expenses.
        if (positive < 2) {
            state.report.show(QStringLiteral("Pie chart requires data from at least two categories "
                                             "(data from less than 2 found)"));
            state.BuildFailed = true;
            return;
        }

        step = 5;
        const QString title = build.vehicleName() + QStringLiteral(": Total Expenses");
        const int type =
            state.GraphOptions[GraphOption::ThreeD] ? GraphSettings::Pie3D : GraphSettings::Pie2D;
        state.GraphOptions[GraphOption::LastType] = type;

        step = 6;
        // Eight points are the most there can be; the number is cut to the slices used at the end.
        // On -1 PrepareChart has already reported the failure and set BuildFailed.
        if (PrepareChart(build, type, 8, 1, title, state.GraphOptions[GraphOption::GridStyle],
                         GraphSettings::SideBySide, 1, 0, 1) == -1)
            return;

        step = 7;
        GraphSettings& chart = build.chart;
        chart.setThisPoint(1);

        step = 8;
        std::vector<PieSlice> slices;
        // Categories without a positive total get no slice, so from here on a slice's position no
        // longer tells its category. The slice carries the number along for its colour.
        for (c = 1; c <= 8; ++c) {
            if (totals[c] <= 0)
                continue;
            const QString name = build.categoryName(c);
            slices.push_back({totals[c], name,
                              name + QStringLiteral(", ") +
                                  Text::formatNumber(totals[c] / grand, QStringLiteral("##0.0%")),
                              c});
        }

        step = 9;
        sortSlices(slices);

        step = 10;
        // At least two slices exist here, as the check on positive made sure.
        const std::vector<int> order = placementOrder(static_cast<int>(slices.size()));
        for (size_t i = 0; i < order.size(); ++i) {
            const PieSlice& slice = slices[static_cast<size_t>(order[i])];
            chart.setGraphData(slice.value);
            chart.setLabelText(slice.name);
            chart.setLegendText(slice.legend);
            chart.setColourKey(slice.category);
            // PrepareChart turned automatic advance off, so the point is moved by hand. It is not
            // moved after the last slice, which leaves thisPoint equal to the number of slices:
            // three slices end on point 3, and that becomes the number of points.
            if (i + 1 < order.size())
                chart.setThisPoint(chart.thisPoint() + 1);
        }

        step = 11;
        chart.setNumPoints(chart.thisPoint());
    } catch (...) {
        reportBuildFailure(state, QStringLiteral("Error creating total expenses pie graph"), step,
                           c, 0);
    }
}

} // namespace graphs
