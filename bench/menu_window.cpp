// The second yardstick of the start-up measurement: a maximized main window
// with the menus of RUVEX38 and one line of text, timed the same way.
#include "mainapp/mainwindow/StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

using namespace mainapp;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Menus"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Vehicle List..."));
    file->addSeparator();
    file->addAction(QStringLiteral("Set&up..."));
    file->addAction(QStringLiteral("&Print..."));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    QMenu* analysis = window.menuBar()->addMenu(QStringLiteral("&Analyze"));
    analysis->addAction(QStringLiteral("&Statistics..."));
    analysis->addAction(QStringLiteral("&Graphs..."));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Ruvex Help"));
    help->addAction(QStringLiteral("&About"));
    auto* line = new QLabel(QStringLiteral("Fuel For Bench truck: 2000 rows"), &window);
    window.setCentralWidget(line);
    StartupProbe::watch(line, nullptr);
    window.showMaximized();
    return app.exec();
}
