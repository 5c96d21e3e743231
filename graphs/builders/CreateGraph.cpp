/*
 * Carries out one graph request from the range boxes to the graph on screen. createGraph validates
 * the boxes, hides the old graph, has runBuilder fill the chart and then reads BuildFailed, since
 * the builders return nothing. Only a build that succeeded is recorded, shown and kept as
 * LastRange. The step number says how far the work had come when an exception is reported.
 */
#include "graphs/builders/CreateGraph.h"

#include "components/chart/GraphSettings.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "graphs/builders/ExpensePie.h"
#include "graphs/builders/FuelGraph.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/builders/RepairTimeline.h"
#include "graphs/builders/YearlyGraphs.h"
#include "graphs/logic/GraphRange.h"
#include "graphs/logic/GraphState.h"
#include "graphs/logic/GraphUnits.h"

namespace graphs {

namespace {
// Hooks may be left unset; calling an empty std::function would throw.
void call(const std::function<void(bool)>& f, bool on)
{
    if (f)
        f(on);
}
} // namespace

// Kinds 5 to 12 are the categories 1 to 8 shifted by 4, so kind 7 graphs category 3. BuildFailed
// must be false on entry, because builders only ever set it. The note waits until the builder is
// done, when every load has been counted.
void runBuilder(GraphBuild& build, int kind)
{
    if (kind >= 0 && kind <= 2)
        fuelGraph(build, static_cast<FuelGraphKind>(kind));
    else if (kind == 3)
        expensePieGraph(build);
    else if (kind == 4)
        milesPerYearGraph(build);
    else if (kind >= 5 && kind <= 12)
        categoryPerYearGraph(build, kind - 4);
    else if (kind == 13)
        repairTimelineGraph(build);
    else if (kind == 14)
        allPerYearGraph(build);
    if (!build.state.BuildFailed)
        build.chart.setNote(build.leftOutNote());
}

// Kind 3 matches no branch, as the pie builder has written LastType itself.
void recordGraphKind(GraphState& state, int kind)
{
    if (kind >= 0 && kind <= 2)
        state.GraphOptions[GraphOption::LastType] = GraphSettings::Line;
    else if (kind >= 4 && kind <= 12)
        state.GraphOptions[GraphOption::SeveralSets] = 0;
    else if (kind == 14)
        state.GraphOptions[GraphOption::SeveralSets] = 1;
    else if (kind == 13)
        state.GraphOptions[GraphOption::LastType] = GraphSettings::Scatter;
}

int createGraph(GraphState& state, GraphSettings& chart, GraphRange& boxes,
                const CreateGraphHooks& hooks)
{
    // One of the two must be set: ui is used below without a null check.
    WindowHooks* ui = hooks.ui ? hooks.ui : state.ui;
    int step = 1;
    int validation = 0;
    try {
        // On -1 nothing has been hidden yet, so the graph already on screen stays.
        validation = ValidateRange(state, boxes);
        if (validation == -1)
            return -1;

        step = 2;
        state.graphShown = false;
        call(hooks.showGraph, false);
        BusyPointer busy(ui);
        // The boxes show readings in the user's units; the rows hold the files'.
        const Units::Conversion units = GraphUnits::of(state.settings);
        // The build gets its own range in the files' units, while boxes keeps the user's for
        // LastRange.
        GraphBuild build(state, chart, GraphUnits::fileRange(units, boxes), [&hooks, ui](int p) {
            if (hooks.progressTo)
                hooks.progressTo(p);
            ui->processEvents();
        });
        build.ProgressTo(5);
        call(hooks.showCalculateNote, true);
        // Cleared so that an earlier refusal is not taken for this build's.
        state.BuildFailed = false;
        ui->processEvents();

        step = 3;
        runBuilder(build, state.GraphKind);

        step = 4;
        // The builder has already told the user why, so this only tidies up; the graph stays
        // hidden.
        if (state.BuildFailed) {
            busy.release();
            call(hooks.showCalculateNote, false);
            state.BuildFailed = false;
            return -1;
        }

        step = 5;
        recordGraphKind(state, state.GraphKind);

        step = 6;
        call(hooks.showGraph, true);
        build.ProgressTo(100);
        state.graphShown = true;
        call(hooks.showCalculateNote, false);

        step = 7;
        // Stored last, so a build that fails or is refused leaves the previous range in place.
        state.LastRange = {boxes.startDate, boxes.endDate,
                           GraphUnits::keptText(units, boxes.startValue),
                           GraphUnits::keptText(units, boxes.endValue)};
        return 0;
    } catch (...) {
        // The busy guard went with the try block: the pointer is normal again.
        const Failure failure = caughtFailure();
        state.graphShown = false;
        // An exception from a hook would leave this handler before ReportError ran, so it is
        // swallowed.
        try {
            call(hooks.showGraph, false);
            call(hooks.showCalculateNote, false);
        } catch (...) {
            // the report below is all that is left to do
        }
        state.ReportError(QStringLiteral("Graph creation error"), failure, step, state.GraphKind,
                          validation);
    }
    return -1;
}

} // namespace graphs
