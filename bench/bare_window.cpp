// The yardstick of the start-up measurement: an empty main window, timed the
// same way as RUVEX38.
#include "mainapp/mainwindow/StartupProbe.h"

#include <QApplication>
#include <QMainWindow>

using namespace mainapp;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(1000, 650);
    StartupProbe::watch(&window, nullptr);
    window.show();
    return app.exec();
}
