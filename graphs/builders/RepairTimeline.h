#pragma once

namespace graphs {

struct GraphBuild;

// The repairs in range as a scatter graph: each repair's cost at its day
// offset from the start date, and one point of height 0 at the range's length
// that stretches the x axis over the whole range. Refuses (a plain box,
// BuildFailed) with fewer than two repairs in range.
void repairTimelineGraph(GraphBuild& build);

} // namespace graphs
