#include "AppState.h"
#include "QtMessageBox.h"
#include "Ruvex.h"
#include "StartupProbe.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ruvex"));
    QtMessageBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    Ruvex window(state);
    box.setParentWindow(&window);
    if (StartupProbe::requested())
        StartupProbe::watch(window.table()->viewport(),
                            [&state] { return state.CategoryRowCount > 0; });
    window.startUp();
    return app.exec();
}
