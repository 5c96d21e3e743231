/*
 * Holds what the graph builders share: loading a category while counting the rows left out,
 * putting the chart into a known starting state, and wording titles, axes and year labels. A
 * builder loads its rows, calls PrepareChart and only then sets axis words and data, since the
 * reset in PrepareChart would clear them. Failures are reported here and passed on through
 * BuildFailed, which the builders' caller checks.
 */
#include "graphs/builders/GraphBuild.h"

#include "components/chart/GraphSettings.h"
#include "data/CaughtFailure.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"

#include "graphs/logic/GraphLoading.h"
#include "graphs/logic/GraphState.h"
#include <QStringList>

namespace graphs {

// The default loader refers to the state, not to this object. State and chart are held by
// reference, so both must outlive the build.
GraphBuild::GraphBuild(GraphState& s, GraphSettings& c, GraphRange r,
                       std::function<void(int)> progress)
    : state(s), chart(c), range(std::move(r)), progressTo(std::move(progress)),
      loadCategory([&s](int category) { LoadCategory(s, category); })
{
}

// The state's counters describe one load, so they are zeroed before it and added to the build's
// own sums after it. A graph that loads several categories thus reports them together: 3
// unreadable dates in one and 2 in another make 5.
void GraphBuild::load(int c)
{
    state.unreadableDates = 0;
    state.rowsBeyond = 0;
    loadCategory(c);
    unreadableDates += state.unreadableDates;
    rowsBeyond += state.rowsBeyond;
}

// One unreadable date and two rows beyond the limit give "1 row with an unreadable date and 2 rows
// beyond the first ... of a file were left out". The closing verb follows the sum of both counts,
// here 3, and not each part.
QString GraphBuild::leftOutNote() const
{
    const auto rows = [](qint64 n) {
        return n == 1 ? QStringLiteral("1 row") : QString::number(n) + QStringLiteral(" rows");
    };
    QStringList parts;
    if (unreadableDates > 0)
        parts.append(rows(unreadableDates) + (unreadableDates == 1
                                                  ? QStringLiteral(" with an unreadable date")
                                                  : QStringLiteral(" with unreadable dates")));
    if (rowsBeyond > 0)
        parts.append(rows(rowsBeyond) + QStringLiteral(" beyond the first ") +
                     QString::number(GraphState::MaxRows) + QStringLiteral(" of a file"));
    if (parts.isEmpty())
        return QString();
    return parts.join(QStringLiteral(" and ")) + (unreadableDates + rowsBeyond == 1
                                                      ? QStringLiteral(" was left out")
                                                      : QStringLiteral(" were left out"));
}

QString GraphBuild::vehicleName() const
{
    return state.settings[Slot::VehicleName];
}

QString GraphBuild::categoryName(int c) const
{
    return state.settings[Slot::categoryTitle(c)];
}

// The reset comes first, as it would undo what is set before it. A caller that gets -1 just
// returns, because the message has been shown and BuildFailed set; step tells which setting
// failed.
int PrepareChart(GraphBuild& build, int type, int points, int sets, const QString& title,
                 int gridStyle, int graphStyle, int displayB, int lineStats, int displayA)
{
    int step = 1;
    try {
        GraphSettings& chart = build.chart;
        chart.setDataReset(GraphSettings::ResetAll);
        step = 2;
        chart.setDisplayA(displayA);
        chart.setAutoInc(0);
        step = 3;
        chart.setGraphType(type);
        step = 4;
        chart.setNumPoints(points);
        step = 5;
        chart.setNumSets(sets);
        step = 6;
        chart.setGraphTitle(title);
        step = 7;
        chart.setGridStyle(gridStyle);
        step = 8;
        chart.setGraphStyle(graphStyle);
        step = 9;
        chart.setDisplayB(displayB);
        step = 10;
        chart.setGraphStat(lineStats);
        step = 11;
        chart.setYAxisStyle(build.state.GraphOptions[GraphOption::YOriginZero] ? 0 : 1);
        step = 12;
        chart.setLabels(1);
        chart.setBottomTitle(QString());
        return 0;
    } catch (...) {
        build.state.ReportError(QStringLiteral("Error setting graph properties"), caughtFailure(),
                                step, type, points);
        build.state.BuildFailed = true;
    }
    return -1;
}

// Both end years count, so 1995 to 1999 gives 5. A range within one year is widened to 2, as is
// one whose end year comes first, and 1890 to 2007 is cut from 118 to 100 years, dropping the
// latest.
YearRange YearRange::of(const GraphRange& range, const QDate& today)
{
    YearRange years;
    years.first = Text::parseDate(range.startDate, today).year();
    const int last = Text::parseDate(range.endDate, today).year();
    years.count = std::clamp(last - years.first + 1, 2, 100);
    return years;
}

// With first 1998, point 6 is 2003 and reads "`03". Adding 100 before the second remainder keeps
// the two digits from going negative for a year below zero.
QString YearRange::label(int point) const
{
    const int year = first + point - 1;
    return QStringLiteral("`") +
           QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

// createGraph sees BuildFailed and ends quietly, so the user gets this one report.
void reportBuildFailure(GraphState& state, const QString& message, int step, int context1,
                        int context2)
{
    state.ReportError(message, caughtFailure(), step, context1, context2, 0, state.readStopped);
    state.BuildFailed = true;
}

void setAxisWords(GraphSettings& chart, const AxisWords& words)
{
    chart.setValueTitle(words.valueTitle);
    chart.setValuePrefix(words.prefix);
    chart.setEmptyText(words.emptyText);
    // A key of 0 leaves the colours of the sets alone. Otherwise every set gets the same key, and
    // set 1 is selected again because the loop leaves the last set current.
    if (words.colourKey > 0) {
        for (int s = 1; s <= chart.numSets(); ++s) {
            chart.setThisSet(s);
            chart.setColourKey(words.colourKey);
        }
        chart.setThisSet(1);
    }
}

QString rangeBottomTitle(const GraphRange& range)
{
    return range.startDate + QStringLiteral(" - ") + range.endDate;
}

// Call this for its side effect too: recordGraphKind does not write LastType for bar graphs.
int barGraphType(GraphState& state)
{
    const int type =
        state.GraphOptions[GraphOption::ThreeD] ? GraphSettings::Bar3D : GraphSettings::Bar2D;
    state.GraphOptions[GraphOption::LastType] = type;
    return type;
}

int barDisplayB(int points)
{
    return points < 3 ? 3 : 1;
}

} // namespace graphs
