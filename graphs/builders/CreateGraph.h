#pragma once

#include <functional>

class GraphSettings;
class WindowHooks;

namespace graphs {

struct GraphBuild;
struct GraphRange;
class GraphState;

// What "Create Graph" asks of the windows around it.
struct CreateGraphHooks {
    // The busy pointer and repainting; nullptr: the state's own hooks.
    WindowHooks* ui = nullptr;
    // false hides the main window's graph; true has the chart draw what it
    // holds and shows it.
    std::function<void(bool shown)> showGraph;
    // The "Creating Graph..." panel with its progress bar.
    std::function<void(bool shown)> showCalculateNote;
    // Sets the progress bar to p percent and lets the windows repaint.
    std::function<void(int p)> progressTo;
};

// Validates the range boxes (rewriting them), runs the builder of GraphKind
// and, when it built a graph, records its kind, shows it and keeps the boxes
// as LastRange. Returns 0 when the graph is shown (the window closes), -1 when
// nothing was built (the window stays open).
int createGraph(GraphState& state, GraphSettings& chart, GraphRange& boxes,
                const CreateGraphHooks& hooks);

// Runs the builder of graph kind 0 to 14.
void runBuilder(GraphBuild& build, int kind);

// What the last build leaves for the graph setup: option 20 the line or
// scatter type (the bar and pie builders set it themselves), option 21 whether
// a bar graph has several data sets.
void recordGraphKind(GraphState& state, int kind);

} // namespace graphs
