#include "CommonDialogs.h"
#include "GraphState.h"
#include "GuardedApplication.h"
#include "QtMessageBox.h"
#include "RuvexGraph.h"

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
