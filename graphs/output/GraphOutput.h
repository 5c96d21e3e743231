#pragma once

class CommonDialogs;
class Graph;
class QPrinter;
class QWidget;

namespace graphs {

class GraphState;

// Printing and copying the graph on screen, in black and white or in colour.
// Each leaves the chart as it found it: in colour, on its light grey
// background, drawn on screen.
namespace GraphOutput {

enum class Colours { BlackAndWhite, Colour };

// Asks for the printer, then prints. A cancelled dialog prints nothing and
// says nothing; a printer that fails is told to the user and the job dropped;
// any other failure is reported. Returns true when the graph was printed.
bool print(GraphState& state, Graph& graph, CommonDialogs& dialogs, QPrinter& printer,
           QWidget* parent, Colours colours);

// Puts a picture of the graph on the clipboard. A failing step is reported
// and the steps after it still run, so the chart's colours come back.
void copy(GraphState& state, Graph& graph, Colours colours);

} // namespace GraphOutput

} // namespace graphs
