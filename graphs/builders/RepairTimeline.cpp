/*
 * Draws one scatter point per repair, in three stages: the rows of category 3 are loaded and
 * filtered, the kept ones are held as day and cost pairs, and the pairs are written to the chart.
 * The chart can only be set up after the filtering, because its number of points depends on how
 * many repairs were kept. The step counter runs alongside and tells the failure report how far the
 * build got.
 */
#include "graphs/builders/RepairTimeline.h"

#include "components/chart/GraphSettings.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/logic/GraphState.h"

#include <vector>

namespace graphs {

namespace {
struct Repair {
    // Days after the range's start: 0 for a repair on the start date, 10 for one ten days later.
    qint64 day = 0;
    double cost = 0;
};
const QString TitleDate = QStringLiteral("mmm dd, yyyy");
} // namespace

void repairTimelineGraph(GraphBuild& build)
{
    GraphState& state = build.state;
    const QString repairs = build.categoryName(3);
    int step = 1;
    try {
        build.ProgressTo(10);
        build.load(3);
        build.ProgressTo(30);

        step = 2;
        // Only the dates decide: the repair's own reading must be a number
        // but is not compared with the range.
        const RangeTest range(state, build.range);
        std::vector<Repair> taken;
        for (int row = 1; row <= state.LoadedRowCount; ++row) {
            const GraphState::Row r = state.loadedRow(row);
            QDate date;
            // The range's own start value is handed over in place of the row's reading. InRange
            // therefore never sees r[2], which is why that field needs its own numeric test here.
            if (range.InRange(r[1], build.range.startValue, &date) != 1 || !Text::isNumeric(r[2]))
                continue;
            taken.push_back({range.startDate().daysTo(date), Text::value(r[5])});
        }
        const int n = static_cast<int>(taken.size());

        step = 3;
        // n counts repairs alone; the extra point added in step 9 must not make one repair pass as
        // two.
        if (n < 2) {
            state.report.show(QStringLiteral("Less than two data points fall within the criteria "
                                             "selected.  Two are necessary for this graph."));
            state.BuildFailed = true;
            return;
        }

        step = 4;
        build.ProgressTo(50);
        const QString title =
            build.vehicleName() + QStringLiteral(": ") + repairs + QStringLiteral(" Timeline");

        step = 5;
        if (PrepareChart(build, GraphSettings::Scatter, n + 1, 2, title,
                         state.GraphOptions[GraphOption::GridStyle], GraphSettings::SideBySide, 1,
                         0, 0) == -1)
            return;

        step = 6;
        GraphSettings& chart = build.chart;
        chart.setLabels(3);
        chart.setDisplayC(3);
        // the axis counts days from the range's start: it is labelled with dates
        chart.setXOriginDate(range.startDate());
        AxisWords words = AxisWords::money(QStringLiteral("$ per repair"));
        words.colourKey = Categories::Repairs;
        setAxisWords(chart, words);

        step = 7;
        chart.setBottomTitle(Text::formatDate(range.startDate(), TitleDate) +
                             QStringLiteral("  --  ") +
                             Text::formatDate(range.endDate(), TitleDate));

        step = 8;
        chart.setSetStyle(7);
        chart.setThisSet(2);
        // Set 1 is chosen last because the points of steps 9 and 10 go to the set chosen at that
        // time.
        chart.setThisSet(1);

        step = 9;
        // With three repairs this is point 4, and a range from 1 to 31 January puts it at x = 30.
        chart.setThisPoint(n + 1);
        chart.setGraphData(0);
        chart.setXPosData(static_cast<double>(range.startDate().daysTo(range.endDate())));

        step = 10;
        for (int i = 1; i <= n; ++i) {
            // Chart points count from 1 and the vector from 0, so point i takes element i - 1.
            chart.setThisPoint(i);
            chart.setPointStyle(4);
            chart.setGraphData(taken[static_cast<size_t>(i - 1)].cost);
            chart.setXPosData(static_cast<double>(taken[static_cast<size_t>(i - 1)].day));
        }

        step = 11;
        build.ProgressTo(70);
        taken.clear();
        build.ProgressTo(90);
    } catch (...) {
        reportBuildFailure(
            state, QStringLiteral("Error creating ") + repairs + QStringLiteral(" timeline graph"),
            step, 0, 0);
    }
}

} // namespace graphs
