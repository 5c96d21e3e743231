/*
 * Turns the choices of the setup window into chart settings and entries of the options array. The
 * array holds both the raw box values and values derived from them (grid style, graph type,
 * statistics mask), and the two must be changed together. availableFor reads the graph type that
 * applyCheckBox may have rewritten. Nothing here draws, so the caller has to redraw the chart
 * after a change.
 */
#include "graphs/setup/GraphSetupRules.h"

#include "components/chart/GraphSettings.h"
#include "graphs/logic/GraphState.h"

#include <cmath>

namespace graphs {

namespace GraphSetupRules {

namespace {
bool on(const Options& o, int i)
{
    return o[static_cast<size_t>(i)] != 0;
}
} // namespace

// Starts with everything off and switches on what the type allows, so an unknown type allows
// nothing. The 2-D and 3-D forms of a type share a case, so turning the 3-D box does not change
// what is available.
Availability availableFor(int lastType, int severalSets)
{
    Availability a;
    auto allow = [&a](std::initializer_list<int> boxes) {
        for (const int i : boxes)
            a.box[static_cast<size_t>(i)] = true;
    };
    switch (lastType) {
    case GraphSettings::Pie2D:
    case GraphSettings::Pie3D:
        allow({GraphOption::ThreeD});
        break;
    case GraphSettings::Bar2D:
    case GraphSettings::Bar3D:
        allow({GraphOption::HorizontalGrid, GraphOption::YOriginZero, GraphOption::ThreeD});
        if (severalSets == 1)
            allow({GraphOption::StackedBars});
        break;
    case GraphSettings::Line:
        allow({GraphOption::HorizontalGrid, GraphOption::VerticalGrid, GraphOption::ThickLines,
               GraphOption::YOriginZero, GraphOption::Mean, GraphOption::MinMax,
               GraphOption::StdDeviation, GraphOption::BestFit});
        a.lineStats = true;
        break;
    case GraphSettings::Scatter:
        allow({GraphOption::HorizontalGrid, GraphOption::VerticalGrid});
        break;
    default:
        break;
    }
    return a;
}

int fontSizeOption(int fontSize)
{
    // For example, 250 gives 1.5: the floor is 1, which is odd, so the half goes up to 2. 350
    // gives 2.5, and the even floor 2 stays.
    const double x = fontSize / 100.0 - 1;
    double k = std::floor(x);
    const double fraction = x - k;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(k, 2.0) != 0))
        k += 1;
    // Keeps sizes outside the options on the nearest end, so the result can index five buttons.
    return static_cast<int>(std::clamp(k, 0.0, 4.0));
}

int fontSizeOfOption(int k)
{
    // Must stay in step with fontSizeOption, which has to find the same option again: k = 4 gives
    // 480, and 480 / 100 - 1 = 3.8 rounds back to 4.
    return (k + 1) * 90 + 30;
}

void applyCheckBox(Options& o, GraphSettings& chart, int i, int v)
{
    if (i < 1 || i > 10)
        return;
    // Stored before the chart is asked, so the option keeps v even if the chart then throws; the
    // derived entries below change only once the chart has accepted them.
    o[static_cast<size_t>(i)] = v;
    switch (i) {
    case GraphOption::HorizontalGrid:
    case GraphOption::VerticalGrid: {
        // Horizontal counts 1 and vertical 2, so both together give 3 and neither gives 0.
        const int grid = (on(o, GraphOption::HorizontalGrid) ? 1 : 0) +
                         (on(o, GraphOption::VerticalGrid) ? 2 : 0);
        chart.setGridStyle(grid);
        o[GraphOption::GridStyle] = grid;
        break;
    }
    case GraphOption::ThickLines:
        chart.setThickLines(v ? 1 : 0);
        break;
    case GraphOption::YOriginZero:
        // The style runs opposite to the box: ticked is 0, cleared is 1.
        chart.setYAxisStyle(v ? 0 : 1);
        break;
    case GraphOption::StackedBars:
        chart.setGraphStyle(v ? GraphSettings::Stacked : GraphSettings::SideBySide);
        break;
    case GraphOption::ThreeD: {
        // Only pies and bars have a counterpart to switch to; another type passes through
        // unchanged.
        int type = chart.graphType();
        if (v) {
            if (type == GraphSettings::Pie2D)
                type = GraphSettings::Pie3D;
            else if (type == GraphSettings::Bar2D)
                type = GraphSettings::Bar3D;
        } else {
            if (type == GraphSettings::Pie3D)
                type = GraphSettings::Pie2D;
            else if (type == GraphSettings::Bar3D)
                type = GraphSettings::Bar2D;
        }
        chart.setGraphType(type);
        o[GraphOption::LastType] = type;
        break;
    }
    default: {
        // Built from all four options rather than from v alone, so turning one statistic leaves
        // the others as they were.
        const int mask = (on(o, GraphOption::Mean) ? GraphSettings::StatMean : 0) +
                         (on(o, GraphOption::MinMax) ? GraphSettings::StatMinMax : 0) +
                         (on(o, GraphOption::StdDeviation) ? GraphSettings::StatStdDev : 0) +
                         (on(o, GraphOption::BestFit) ? GraphSettings::StatBestFit : 0);
        chart.setGraphStat(mask);
        o[GraphOption::LineStats] = mask;
        break;
    }
    }
}

QString checkBoxFailureMessage(int i)
{
    switch (i) {
    case GraphOption::HorizontalGrid:
    case GraphOption::VerticalGrid:
        return QStringLiteral("Error setting graph grid lines");
    case GraphOption::ThickLines:
        return QStringLiteral("Error setting line thickness");
    case GraphOption::YOriginZero:
        return QStringLiteral("Error setting graph Y origin");
    case GraphOption::StackedBars:
        return QStringLiteral("Setting stacked bar graph type");
    case GraphOption::ThreeD:
        return QStringLiteral("Error setting (2D or 3D) graph type");
    default:
        return QStringLiteral("Error setting graph line stats");
    }
}

void clearLineStats(Options& o, GraphSettings& chart)
{
    // Relies on the four statistics having consecutive option numbers, from Mean to BestFit.
    for (int i = GraphOption::Mean; i <= GraphOption::BestFit; ++i)
        o[static_cast<size_t>(i)] = 0;
    o[GraphOption::LineStats] = 0;
    chart.setGraphStat(0);
}

} // namespace GraphSetupRules

} // namespace graphs
