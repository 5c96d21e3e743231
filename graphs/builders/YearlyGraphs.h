#pragma once

namespace graphs {

struct GraphBuild;
class GraphState;

// The bar graphs that sum amounts per calendar year. They never refuse: no
// rows in range give a graph of zeros. On a failure they report it and set
// BuildFailed.

// All eight categories per year, one data set each ("All Eight").
void allPerYearGraph(GraphBuild& build);
// Category c's cost per year.
void categoryPerYearGraph(GraphBuild& build, int c);
// Miles (or hours) per year from the fuel rows' readings.
void milesPerYearGraph(GraphBuild& build);

// The amount a counted row of category c adds to its year, and the fields
// its date and its mile (0: none, the end of the range stands in) are in.
struct CategoryFields {
    int date;
    int mile;
};
CategoryFields fieldsOf(int c);
double rowAmount(int c, const GraphState& state, int row);

} // namespace graphs
