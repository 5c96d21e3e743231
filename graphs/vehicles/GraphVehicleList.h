#pragma once

#include "data/VehicleList.h"

#include <QString>

class Settings;

namespace graphs {

class GraphState;

// The graphing program's read-only use of the vehicle list: it reads
// "RUVEX3VS.DAT" and "RUVEX3CC.DAT" and never writes either; a vehicle chosen
// from it changes the settings in memory only.
namespace GraphVehicleList {

// The widths of "RUVEX3CC.DAT": a first width below 4 or above 38 becomes 28,
// any other below 3 or above 15 becomes 11. A missing file or a read failure
// (reported) leaves `widths` as they were.
void loadWidths(GraphState& state, ListColumnWidths& widths);

// Empties the table, then reads up to 100 records of 5 fields; an early end
// of the file stops quietly; any other failure is reported and keeps the rows
// read so far.
void loadTable(GraphState& state, VehicleTable& table);

// Makes row `row` of the table the vehicle to graph: its slots, an empty
// highest mile and service slots, the highest mile of its fuel file and the
// range the graph selection offers next. A row without a name or without a
// usable file base name changes nothing and gives false.
bool select(GraphState& state, const VehicleTable& table, int row);

// Why Select refuses a named row: its file name cannot name a file of this
// folder. Empty for a row without a name or with a usable file name.
QString refusal(const VehicleTable& table, int row);

// The main window's caption for the current vehicle.
QString caption(const Settings& settings);

} // namespace GraphVehicleList

} // namespace graphs
