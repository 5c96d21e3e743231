/*
 * Starts the graphing program: it answers command-line requests that need no window, then builds
 * the application, the shared state and the main window, and runs the event loop. The objects are
 * destroyed in reverse order, so box and state outlive the window that refers to them.
 */
#include "components/CommandLine.h"
#include "components/GuardedApplication.h"
#include "components/dialogs/CommonDialogs.h"
#include "components/dialogs/QtMessageBox.h"
#include "graphs/logic/GraphState.h"
#include "graphs/mainwindow/RuvexGraph.h"

using namespace graphs;

int main(int argc, char** argv)
{
    // Answered before the application object exists, so no display is needed.
    const int answered = answerCommandLine(
        argc, argv,
        {"RUVEXG38", "Ruvex Graphs",
         "Draws graphs of the costs Ruvex Vehicle Manager keeps, from the data files\n"
         "of the folder it is started in; it writes no file. The main program starts\n"
         "it from its Graphs command; the command \"ruvex-graphs\" starts it in\n"
         "~/Ruvex, or in the folder named by the environment variable RUVEX_DATA.\n"});
    // Zero or more is the exit code of a request already answered; a negative number means carry
    // on with the window.
    if (answered >= 0)
        return answered;
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruvex Graphs"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ruvex-graphs"));
    QtMessageBox box;
    GraphState state(box);
    app.setReporter([&state](const Failure& f) {
        state.ReportError(QStringLiteral("Error handling window event"), f, 0, 0, 0);
    });
    QtCommonDialogs dialogs;
    RuvexGraph window(state, dialogs);
    // The box has to exist before the state and the window, so it learns its parent only here,
    // ahead of startUp, which can already show messages.
    box.setParentWindow(&window);
    window.startUp();
    return app.exec();
}
