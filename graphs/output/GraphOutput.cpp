/*
 * Draws the chart to the printer or the clipboard by changing its settings, drawing to the target
 * and then drawing the screen again. Both functions work on the one live chart, so the white
 * background of a colour job must be turned back to grey and redrawn. print gives up at the first
 * failure and then repairs the screen, while copy goes on through its remaining steps.
 */
#include "graphs/output/GraphOutput.h"

#include "components/chart/Graph.h"
#include "components/dialogs/CommonDialogs.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "graphs/logic/GraphState.h"

#include <functional>

namespace graphs {

namespace GraphOutput {

bool print(GraphState& state, Graph& graph, CommonDialogs& dialogs, QPrinter& printer,
           QWidget* parent, Colours colours)
{
    const bool colour = colours == Colours::Colour;
    GraphSettings& chart = graph.settings();
    // Goes into the failure report: 1 while the printer is being chosen, 2 for all the drawing
    // after it.
    int step = 1;
    try {
        if (!dialogs.setUpPrinter(parent, printer))
            return false;
        step = 2;
        // Declared inside the try block, so it is destroyed before a catch handler shows a
        // message.
        BusyPointer busy(state.ui);
        graph.setPrinter(&printer);
        if (colour) {
            // On paper the chart stands on white, not on the window's grey.
            chart.setBackground(GraphSettings::White);
            graph.drawGraph(Graph::DrawOnScreen);
            chart.setPrintStyle(GraphSettings::InColour);
        } else {
            chart.setPrintStyle(GraphSettings::Monochrome);
        }
        graph.drawGraph(Graph::PrintOnPrinter);
        if (colour)
            chart.setBackground(GraphSettings::LightGrey);
        graph.drawGraph(Graph::DrawOnScreen);
        return true;
    } catch (...) {
        const Failure failure = caughtFailure();
        if (failure.number == FailureNumber::DialogCancelled)
            return false;
        if (failure.number == FailureNumber::PrinterError) {
            state.report.show(
                QStringLiteral("Printer cancellation or error.  Cancelling print request..."));
        } else {
            state.ReportError(colour ? QStringLiteral("Error printing color graph")
                                     : QStringLiteral("Error printing B&W graph"),
                              failure, step, 0, 0);
        }
        // The window shows its grey background again, not the white the
        // page was to have.
        try {
            // Has its own try because the chart may fail again here; the first failure has already
            // been told, so a second one is dropped.
            chart.setBackground(GraphSettings::LightGrey);
            graph.drawGraph(Graph::DrawOnScreen);
        } catch (...) {
        }
        return false;
    }
}

void copy(GraphState& state, Graph& graph, Colours colours)
{
    const bool colour = colours == Colours::Colour;
    GraphSettings& chart = graph.settings();
    const QString message = colour ? QStringLiteral("Error copying color graph to clipboard")
                                   : QStringLiteral("Error copying B&W graph to clipboard");
    int step = 0;
    // Counts before it runs the work, so a report names the step that failed: in colour, a failed
    // clipboard drawing is step 3 and steps 4 to 6 still follow.
    const auto each = [&](const std::function<void()>& work) {
        ++step;
        try {
            work();
        } catch (...) {
            state.ReportError(message, caughtFailure(), step, 0, 0);
        }
    };
    const auto draw = [&graph] { graph.drawGraph(Graph::DrawOnScreen); };
    if (colour) {
        each([&] { chart.setBackground(GraphSettings::White); });
        each(draw);
        each([&] { graph.drawGraph(Graph::CopyToClipboard); });
        each(draw);
        each([&] { chart.setBackground(GraphSettings::LightGrey); });
        each(draw);
    } else {
        // Black and white changes the colour mode and leaves the background alone, so only the
        // mode has to be put back.
        each([&] { chart.setColorMode(GraphSettings::Monochrome); });
        each(draw);
        each([&] { graph.drawGraph(Graph::CopyToClipboard); });
        each([&] { chart.setColorMode(GraphSettings::InColour); });
        each(draw);
    }
}

} // namespace GraphOutput

} // namespace graphs
