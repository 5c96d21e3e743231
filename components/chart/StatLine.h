#pragma once

#include <QList>
#include <QString>

// One statistic line over a set: a level, or (best fit) a slope from the
// first point to the last.
struct StatLine {
    int kind;
    QString text;
    double first;
    double last;
};

// The statistic lines of the mask (1 mean, 2 minimum and maximum, 4
// standard deviation, 8 best fit over the point numbers) over `values`.
QList<StatLine> statLines(const QList<double>& values, int mask);
// The same over the values whose `present` entry is true (a point without a
// value is left out); the best-fit line still runs from point 1 to the last.
QList<StatLine> statLines(const QList<double>& values, const QList<bool>& present, int mask);
