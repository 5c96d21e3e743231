#pragma once

#include <QString>

#include <vector>

namespace graphs {

struct GraphBuild;

// One slice of the total expenses pie.
struct PieSlice {
    double value = 0;
    QString name;
    QString legend;
    // its colour in every chart: the category's
    int category = 0;
};

// The total expenses of all eight categories over the range as a pie.
// Refuses (a plain box, BuildFailed) when nothing positive falls in range or
// fewer than two categories have expenses.
void expensePieGraph(GraphBuild& build);

// Largest first; equal values keep their order.
void sortSlices(std::vector<PieSlice>& slices);
// The order the sorted slices go round the pie: alternately from both ends,
// so large and small slices take turns (1, k, 2, k - 1, ...), as 0-based
// indices into the sorted list.
std::vector<int> placementOrder(int k);

} // namespace graphs
