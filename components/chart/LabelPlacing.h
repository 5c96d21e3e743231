#pragma once

#include <QList>

// Keeps the texts of a chart apart.
namespace LabelPlacing {

// A text's extent along a line, from `start` to `end`.
struct Span {
    double start;
    double end;
};

// Of spans ordered by their start, the indexes of those kept when each span
// that would come nearer than `gap` to the last one kept is dropped.
QList<int> thinOut(const QList<Span>& spans, double gap);

// Moves boxes of height `size` whose wished-for centres are `centres` (in
// any order) up or down as little as it takes so that none overlaps another
// and all stay within `low` to `high`. False when they cannot all fit; the
// centres are then left as they were.
bool spreadApart(QList<double>& centres, double size, double low, double high);

} // namespace LabelPlacing
