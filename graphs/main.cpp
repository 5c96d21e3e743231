#include "components/GuardedApplication.h"
#include "components/dialogs/CommonDialogs.h"
#include "components/dialogs/QtMessageBox.h"
#include "graphs/logic/GraphState.h"
#include "graphs/mainwindow/RuvexGraph.h"

using namespace graphs;

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruvex Graphs"));
    QtMessageBox box;
    GraphState state(box);
    app.setReporter([&state](const Failure& f) {
        state.ReportError(QStringLiteral("Error handling window event"), f, 0, 0, 0);
    });
    QtCommonDialogs dialogs;
    RuvexGraph window(state, dialogs);
    box.setParentWindow(&window);
    window.startUp();
    return app.exec();
}
