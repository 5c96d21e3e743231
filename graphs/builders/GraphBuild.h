#pragma once

#include "graphs/logic/GraphRange.h"

#include <QString>

#include <functional>

class GraphSettings;

namespace graphs {

class GraphState;

// What a graph builder works with: the program's state, the chart it fills,
// the range boxes (as ValidateRange left them) and the progress bar. Builders
// hold no widget code, so a test runs them and reads the chart.
struct GraphBuild {
    GraphBuild(GraphState& s, GraphSettings& c, GraphRange r,
               std::function<void(int)> progress = nullptr);

    GraphState& state;
    GraphSettings& chart;
    GraphRange range;
    // Sets the progress bar to p percent and lets the windows repaint.
    std::function<void(int p)> progressTo;
    // Reads category c into the loaded rows: LoadCategory unless a test
    // puts rows there itself.
    std::function<void(int c)> loadCategory;

    // Loads category c through loadCategory and counts what the load left out.
    void load(int c);
    // "2 rows with unreadable dates were left out", and the rows beyond what
    // a graph holds; empty when nothing was left out.
    QString leftOutNote() const;
    int unreadableDates = 0;
    qint64 rowsBeyond = 0;

    void ProgressTo(int p) const
    {
        if (progressTo)
            progressTo(p);
    }
    QString vehicleName() const;
    // The user's name of category c (1 to 8).
    QString categoryName(int c) const;
};

// Clears the chart and sets what every graph starts from, in this order: data
// reset, display setting A, automatic advance off, type, points, sets, title,
// grid, style, display setting B, line statistics, the y origin (graph option
// 4), axis-label mode 1 and an empty bottom title. Returns 0, or -1 after the
// failure is reported and BuildFailed set.
int PrepareChart(GraphBuild& build, int type, int points, int sets, const QString& title,
                 int gridStyle, int graphStyle, int displayB, int lineStats, int displayA);

// The calendar years the yearly graphs sum over: from the start date's year to
// the end date's, at least 2 and at most 100 of them.
struct YearRange {
    int first = 0;
    int count = 0;

    static YearRange of(const GraphRange& range, const QDate& today);
    // 1 for the first year; outside 1..count the row is skipped.
    int index(const QDate& date) const { return date.year() - first + 1; }
    // "`95" for point p when year first + p - 1 is 1995.
    QString label(int point) const;
};

// Inside a builder's catch: reports the failure being handled with the
// builder's message (and, after a read that failed, the file and row where
// it stopped), then sets BuildFailed.
void reportBuildFailure(GraphState& state, const QString& message, int step, int context1,
                        int context2);

// What a graph's value axis says: its title, "$" before money, the text over
// a chart without data, and the palette entry of its one set (the category's).
struct AxisWords {
    QString valueTitle;
    QString prefix;
    QString emptyText;
    int colourKey = 0;

    static AxisWords money(const QString& title, const QString& empty = QString())
    {
        return {title, QStringLiteral("$"), empty, 0};
    }
};
// Set after PrepareChart, whose data reset clears them.
void setAxisWords(GraphSettings& chart, const AxisWords& words);

// "mm/dd/yyyy - mm/dd/yyyy": the range boxes as the bottom title.
QString rangeBottomTitle(const GraphRange& range);
// 4 (3-D bar) when graph option 6 is on, else 3; stored in option 20.
int barGraphType(GraphState& state);
// 3 for a bar graph of fewer than three points, else 1.
int barDisplayB(int points);

} // namespace graphs
