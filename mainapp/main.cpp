#include "components/GuardedApplication.h"
#include "components/dialogs/QtMessageBox.h"
#include "data/AppState.h"
#include "mainapp/mainwindow/Ruvex.h"
#include "mainapp/mainwindow/StartupProbe.h"

#include <QScreen>

using namespace mainapp;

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
        // The rows on the screen in the window's final size (a maximized
        // window's first frames may still have the size it had before).
        StartupProbe::watch(window.table()->viewport(), [&state, &window] {
            return state.CategoryRowCount > 0 &&
                   (!window.isMaximized() ||
                    window.width() >= window.screen()->availableGeometry().width() * 9 / 10);
        });
    window.startUp();
    return app.exec();
}
