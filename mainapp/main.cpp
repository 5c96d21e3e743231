#include "AppState.h"
#include "GuardedApplication.h"
#include "QtMessageBox.h"
#include "Ruvex.h"
#include "StartupProbe.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruvex"));
    QtMessageBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    app.setReporter([&state](const Failure& f) {
        state.ReportError(QStringLiteral("Error handling window event"), f, 0, 0, 0);
    });
    Ruvex window(state);
    box.setParentWindow(&window);
    if (StartupProbe::requested())
        StartupProbe::watch(window.table()->viewport(),
                            [&state] { return state.CategoryRowCount > 0; });
    window.startUp();
    return app.exec();
}
