#pragma once

#include <QString>

namespace graphs {

class GraphState;

// The readers every graph relies on. Missing files are never errors: a
// missing settings file leaves every slot but the category names empty, a
// missing category file
// gives no rows, a missing fuel file leaves the highest mile empty.

// Reads the 50 settings of the working folder and gives empty category names
// the main program's defaults ("Maint.", "Purchase", ...), also without a file.
void LoadSettings(GraphState& state);
// Checks the vehicle slots at start-up and returns the window caption.
QString startupVehicleChecks(GraphState& state);
// Sets the graph options and the range offered first to their start values.
void initialiseRunState(GraphState& state);
// Reads category c (1 to 8) of the current vehicle into the loaded rows.
// A read failure part-way keeps the whole rows read before it (counted, and
// the category set) and is raised to the builder that asked, which reports it.
void LoadCategory(GraphState& state, int c);
// Sets slot 40 from the current vehicle's fuel file.
void loadHighestMile(GraphState& state);

} // namespace graphs
