#pragma once

namespace graphs {

struct GraphBuild;

// The fuel line graphs, one point per fuel row in range, in file order.
enum class FuelGraphKind {
    // miles per gallon, or gallons per hour for an hour-based vehicle
    Economy = 0,
    // fuel cost per mile (or per hour)
    CostPerDistance = 1,
    // price per gallon
    CostPerGallon = 2,
};

// Refuses (a plain box, BuildFailed) without a fuel file, with fewer than two
// fuel rows or fewer than two rows in range.
void fuelGraph(GraphBuild& build, FuelGraphKind kind);

} // namespace graphs
