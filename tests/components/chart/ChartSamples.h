/*
 * Builds ready-filled GraphSettings objects for bars by year, a weekly line, a pie and a timeline.
 * Titles are fixed and values come only from the arguments, so equal calls give equal charts. Each
 * builder resets a new object, sets its type and counts, then walks the points. setThisSet and
 * setThisPoint choose where the following writes go, so they have to come before the data, label
 * or legend they belong to.
 */
#pragma once

#include "components/chart/GraphSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cmath>

// Charts filled the way the graphing program's builders fill them, for the
// chart's own tests.
namespace ChartSamples {

inline QString yearLabel(int year)
{
    // Keeps two digits, padded with a zero: 1995 gives `95 and 2004 gives `04.
    return QChar(u'`') + QString::number(year % 100).rightJustified(2, QChar(u'0'));
}

// `points` years from 1995, `sets` sets named like the categories.
inline GraphSettings yearlyBars(int type, int sets, int points, int style = 0)
{
    // Indexed by set number less one, so `sets` may be at most 8.
    static const char* names[] = {"Fuel",    "Maintenance",  "Repairs", "Insurance",
                                  "License", "Depreciation", "Washes",  "Other"};
    GraphSettings g;
    g.setDataReset(GraphSettings::ResetAll);
    g.setGraphType(type);
    g.setNumPoints(points);
    g.setNumSets(sets);
    g.setGraphTitle(QStringLiteral("Blue Van: Total Annual Expenses"));
    g.setGraphStyle(style);
    g.setDisplayB(points < 3 ? 3 : 1);
    g.setBottomTitle(QStringLiteral("01/01/1995 - 12/31/2004"));
    for (int s = 1; s <= sets; ++s) {
        g.setThisSet(s);
        for (int p = 1; p <= points; ++p) {
            g.setThisPoint(p);
            // Set 2, point 3 gets 200 + 111 = 311; neighbouring bars therefore differ in height.
            g.setGraphData(100.0 * s + 37.0 * p);
        }
        g.setLegendText(QString::fromLatin1(names[s - 1]));
    }
    for (int p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        g.setLabelText(yearLabel(1995 + p - 1));
    }
    return g;
}

// A fuel economy line of `points` fill-ups a week apart, labelled with the
// month whenever it changes.
inline GraphSettings fuelLine(int points)
{
    GraphSettings g;
    g.setDataReset(GraphSettings::ResetAll);
    g.setGraphType(GraphSettings::Line);
    g.setNumPoints(points);
    g.setNumSets(1);
    g.setGraphTitle(QStringLiteral("Blue Van: MPG"));
    g.setGraphStyle(GraphSettings::LineStyle);
    g.setBottomTitle(QStringLiteral("01/01/1990 - 12/31/2028"));
    const QDate start(1990, 1, 3);
    // No month is 0, so the first point always gets a label.
    int lastMonth = 0;
    for (int p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        g.setGraphData(24.0 + 4.0 * std::sin(p * 0.3) + (p % 7) * 0.5);
        const QDate d = start.addDays(7 * (p - 1));
        // Points are a week apart, so comparing months without years is enough. Points 1 to 5 fall
        // on 3 to 31 January and only the first says "Jan"; point 6, 7 February, is labelled next.
        if (d.month() != lastMonth) {
            g.setLabelText(d.toString(QStringLiteral("MMM")));
            lastMonth = d.month();
        }
    }
    return g;
}

// The total expenses pie: slices placed largest, smallest, second largest...
inline GraphSettings expensePie(int type, const QList<double>& values, const QStringList& names)
{
    GraphSettings g;
    g.setDataReset(GraphSettings::ResetAll);
    g.setGraphType(type);
    g.setNumPoints(8);
    g.setNumSets(1);
    g.setGraphTitle(QStringLiteral("Blue Van: Total Expenses"));
    double total = 0;
    for (double v : values)
        total += v;
    // Slices keep the order of `values`, so the caller arranges them; `names` needs an entry for
    // each.
    for (int i = 0; i < values.size(); ++i) {
        g.setThisPoint(i + 1);
        g.setGraphData(values[i]);
        g.setLabelText(names[i]);
        // The share is of the sum of all values: 30 out of 40 is written as 75.0%.
        g.setLegendText(names[i] + QStringLiteral(", ") +
                        QString::number(100.0 * values[i] / total, 'f', 1) + QChar(u'%'));
    }
    g.setNumPoints(static_cast<int>(values.size()));
    return g;
}

// The repair timeline: repairs at the given day offsets of a range of `days`.
inline GraphSettings repairTimeline(const QList<double>& offsets, const QList<double>& costs,
                                    int days)
{
    const int n = static_cast<int>(offsets.size());
    GraphSettings g;
    g.setDataReset(GraphSettings::ResetAll);
    g.setDisplayA(0);
    g.setAutoInc(0);
    g.setGraphType(GraphSettings::Scatter);
    // The extra last point has cost 0 at x = `days`, so the data reaches the end of the range even
    // when the last repair comes earlier.
    g.setNumPoints(n + 1);
    g.setNumSets(2);
    g.setGraphTitle(QStringLiteral("Blue Van: Repairs Timeline"));
    g.setLabels(3);
    g.setDisplayC(3);
    g.setBottomTitle(QStringLiteral("Jan 01, 1995  --  Apr 11, 1995"));
    g.setSetStyle(7);
    g.setThisSet(2);
    // Set 1 has to be current again here, since all the points below are written to it.
    g.setThisSet(1);
    g.setThisPoint(n + 1);
    g.setGraphData(0);
    g.setXPosData(days);
    for (int i = 0; i < n; ++i) {
        g.setThisPoint(i + 1);
        g.setPointStyle(4);
        g.setGraphData(costs[i]);
        g.setXPosData(offsets[i]);
    }
    return g;
}

} // namespace ChartSamples
