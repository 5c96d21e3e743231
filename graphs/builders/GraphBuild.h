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

// "mm/dd/yyyy - mm/dd/yyyy": the range boxes as the bottom title.
QString RangeBottomTitle(const GraphRange& range);
// 4 (3-D bar) when graph option 6 is on, else 3; stored in option 20.
int BarGraphType(GraphState& state);
// 3 for a bar graph of fewer than three points, else 1.
int BarDisplayB(int points);

} // namespace graphs
