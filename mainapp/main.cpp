#include "components/CommandLine.h"
#include "components/GuardedApplication.h"
#include "components/dialogs/QtMessageBox.h"
#include "data/AppState.h"
#include "mainapp/mainwindow/Ruvex.h"
#include "mainapp/mainwindow/StartupProbe.h"

#include <QScreen>

using namespace mainapp;

int main(int argc, char** argv)
{
    // Answered before the application object exists, so no display is needed.
    const int answered = answerCommandLine(
        argc, argv,
        {"RUVEX38", "Ruvex Vehicle Manager",
         "Keeps the running costs of your vehicles in the data files of the folder\n"
         "it is started in. The command \"ruvex\" starts it in ~/Ruvex, or in the\n"
         "folder named by the environment variable RUVEX_DATA.\n"});
    if (answered >= 0)
        return answered;
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruvex"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ruvex"));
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
