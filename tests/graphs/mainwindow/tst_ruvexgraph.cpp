/*
 * Drives the graphing program's main window as a user would and checks its menus, guidance,
 * vehicle changes, help, exit and layout. A GraphProgram holds the window and its state; start()
 * runs the opening steps, build() makes a graph, and onDialog handles a dialog while its name is
 * noted in opened. Message boxes are announced through box.expect() before the step that raises
 * them. Several tests take a snapshot of the files before and after to show that the program
 * writes nothing to them.
 */
#include "components/chart/Graph.h"
#include "components/help/GuidancePanel.h"
#include "components/help/HelpFile.h"
#include "components/help/HelpSection.h"
#include "components/help/HelpWindow.h"
#include "data/SettingsSlots.h"
#include "graphs/choosegraph/ChooseGraph.h"
#include "graphs/setup/Setup.h"
#include "graphs/vehicles/ChooseVehicle.h"
#include "tests/support/graphs/GraphFiles.h"
#include "tests/support/graphs/GraphProgram.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace graphs;

namespace {
// Looks up a menu entry by object name. A submenu such as MCopy is a QMenu, not a QAction, so its
// menuAction() stands for it and carries its enabled state. An unknown name ends the run, so
// callers may use the result without a null check.
QAction* action(RuvexGraph& w, const char* name)
{
    if (auto* a = w.findChild<QAction*>(QString::fromLatin1(name)))
        return a;
    if (auto* m = w.findChild<QMenu*>(QString::fromLatin1(name)))
        return m->menuAction();
    qFatal("no menu entry %s", name);
}

// "&Graph", then setup, copy and print, then whether the graph shows.
QList<bool> availability(RuvexGraph& w)
{
    // isHidden() asks about the graph's own state; isVisible() would also be false whenever the
    // window itself is not on screen.
    return {action(w, "MGraphs")->isEnabled(), action(w, "MSetup")->isEnabled(),
            action(w, "MCopy")->isEnabled(), action(w, "MPrint")->isEnabled(),
            !w.graph()->isHidden()};
}

// Chooses a vehicle the way a user does, by row and button. A failed QVERIFY returns only from
// this helper, so the calling test goes on although it is marked as failed.
void selectRow(QDialog& list, int row)
{
    auto* grid = list.findChild<DataGrid*>(QStringLiteral("VehicleGrid"));
    QVERIFY(grid);
    grid->setCurrentRow(row);
    list.findChild<QPushButton*>(QStringLiteral("SelectVehicleButton"))->click();
}
} // namespace

class TestRuvexGraph : public QObject {
    Q_OBJECT
private slots:
    void menusAndShortcuts();
    void withoutSettingsNothingCanBeGraphed();
    void withAVehicleTheSelectionOpens();
    void aShownGraphOffersSetupCopyAndPrint();
    void vehicleChangeHidesTheGraph_data();
    void vehicleChangeHidesTheGraph();
    void categoryNamesAreTheDefaultsWithoutSettings();
    void help();
    void helpAtTheWindowsSection();
    void everyWindowsSectionIsInTheDocument();
    void aboutAndExit();
    void graphFillsTheWindow();
};

// Flattens the whole menu bar into lines, so that a change of order, nesting, text, object name or
// shortcut shows up in one comparison. The walker is a std::function captured by reference because
// it calls itself for submenus.
void TestRuvexGraph::menusAndShortcuts()
{
    // The menus as the user walks them: each entry under the menus it sits
    // in, a separator as "-", a shortcut after a blank; also the object name
    // that names the entry to the accessibility tree.
    const std::function<QStringList(const QList<QAction*>&, const QString&)> walk =
        [&walk](const QList<QAction*>& actions, const QString& path) {
            QStringList lines;
            for (QAction* a : actions) {
                if (a->isSeparator()) {
                    lines << path + "-";
                    continue;
                }
                // A submenu's object name is set on the QMenu, while its text comes from the
                // action that opens it.
                QObject* named = a->menu() ? static_cast<QObject*>(a->menu()) : a;
                QString line = path + a->text() + " (" + named->objectName() + ")";
                if (!a->shortcut().isEmpty())
                    line += " " + a->shortcut().toString(QKeySequence::PortableText);
                lines << line;
                // The path grows with each level: "&File / " becomes "&File / &Copy to Clipboard /
                // ", which gives the line for Color below it.
                if (a->menu())
                    lines << walk(a->menu()->actions(), path + a->text() + " / ");
            }
            return lines;
        };
    // start() is not called: the menus must be complete once the window is constructed.
    GraphProgram p(false);
    const QStringList expected{
        "&File (MFile)",
        "&File / &Vehicle List... (MChooseVehicle) Ctrl+V",
        "&File / -",
        "&File / Graph &Setup... (MSetup) Ctrl+S",
        "&File / &Copy to Clipboard (MCopy)",
        "&File / &Copy to Clipboard / Black && White (MCopyBW)",
        "&File / &Copy to Clipboard / Color (MCopyColor)",
        "&File / &Print (MPrint)",
        "&File / &Print / &Black && White... (MPrintBW) Ctrl+P",
        "&File / &Print / &Color... (MPrintColor)",
        "&File / -",
        "&File / E&xit Graphs (MExit) Ctrl+X",
        "&Graph (MGraphs)",
        "&Help (MHelp)",
        // F1 is shown beside the entry; it works in every window of the program.
        // F1 is the entry's key, shown beside it, not part of its name.
        "&Help / Help (MVHelp) F1",
        "&Help / About (MAbout)",
    };
    QCOMPARE(walk(p.window->menuBar()->actions(), QString()), expected);
}

void TestRuvexGraph::withoutSettingsNothingCanBeGraphed()
{
    GraphProgram p(false);
    p.start();
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Ruvex Graphs"));
    QVERIFY(p.window->isMaximized() || p.window->windowState() & Qt::WindowMaximized);
    QCOMPARE(availability(*p.window), (QList<bool>{false, false, false, false, false}));
    // Without a vehicle no dialog opens by itself, whereas with one the graph selection does.
    QVERIFY(p.opened.isEmpty());
    // The empty window says what to do, and its button does it.
    auto* guidance = p.window->findChild<GuidancePanel*>(QStringLiteral("Guidance"));
    QVERIFY(guidance && !guidance->isHidden());
    QVERIFY(guidance->text().contains("Vehicle List..."));
    guidance->actionButton()->click();
    QCOMPARE(p.opened, QStringList{"ChooseVehicle"});
    // The category names already have their defaults although no vehicle has been chosen.
    QCOMPARE(p.state.settings[Slot::categoryTitle(1)], QStringLiteral("Fuel"));
    QVERIFY(p.box.shown.isEmpty());
}

void TestRuvexGraph::withAVehicleTheSelectionOpens()
{
    GraphProgram p;
    // Taken before start(), so that anything written while opening would show as a difference.
    const auto before = GraphFiles::snapshot();
    p.start();
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Ruvex Graphs: Work truck"));
    QCOMPARE(p.opened, QStringList{"ChooseGraph"});
    QCOMPARE(availability(*p.window), (QList<bool>{true, false, false, false, false}));
    // LastRange holds start date, end date, start value and end value in that order; here its
    // first and last entries are checked.
    QCOMPARE(p.state.LastRange[0], QStringLiteral("05/01/1994"));
    QCOMPARE(p.state.LastRange[3], QStringLiteral("22800.0"));
    QCOMPARE(p.state.GraphOptions[GraphOption::ThickLines], 1);
    QCOMPARE(GraphFiles::snapshot(), before);
}

void TestRuvexGraph::aShownGraphOffersSetupCopyAndPrint()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::AllEight));
    QCOMPARE(availability(*p.window), (QList<bool>{true, true, true, true, true}));
    // One data set for each of the eight expense categories.
    QCOMPARE(p.window->graph()->settings().numSets(), 8);
    auto* guidance = p.window->findChild<GuidancePanel*>(QStringLiteral("Guidance"));
    QVERIFY(guidance->isHidden());

    // A build that finds too little data hides the graph again.
    p.box.expect(MessageBox::AnswerOk);
    // The range is set to a month and a span of one mile that hold too little data, so the build
    // fails and its message is answered with OK.
    p.state.LastRange = {"01/01/2020", "02/01/2020", "0", "1"};
    QVERIFY(!p.build(GraphProgram::MilesPerGallon));
    QCOMPARE(availability(*p.window), (QList<bool>{true, false, false, false, false}));
    QVERIFY(!guidance->isHidden());
    QVERIFY(guidance->text().contains("dates and miles it covers"));
    // With a vehicle open, the guidance button leads to the graph selection; without one it led to
    // the vehicle list.
    guidance->actionButton()->click();
    QCOMPARE(p.opened.last(), QStringLiteral("ChooseGraph"));

    // an hour-based vehicle's graphs cover dates and hours
    p.state.settings[Slot::Unit] = QStringLiteral("Hour");
    // The unit was changed directly in the state, so the window has to be told to word its
    // guidance anew.
    p.window->WindowAvailability();
    QVERIFY(guidance->text().contains("dates and hours it covers"));
}

void TestRuvexGraph::vehicleChangeHidesTheGraph_data()
{
    // kept tells whether the graph and its setup, copy and print entries survive the choice. Row 1
    // is the vehicle already open, so choosing it again must not discard the graph.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("caption");
    QTest::newRow("the same vehicle") << 1 << true << "Ruvex Graphs: Work truck";
    QTest::newRow("another vehicle") << 2 << false << "Ruvex Graphs: Tractor";
    QTest::newRow("a row without a file name") << 4 << true << "Ruvex Graphs: Work truck";
}

void TestRuvexGraph::vehicleChangeHidesTheGraph()
{
    QFETCH(int, row);
    QFETCH(bool, kept);
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    const auto before = GraphFiles::snapshot();
    // Set only after the graph is built, so that it handles the vehicle list and not a dialog
    // opened earlier.
    p.onDialog = [row](QDialog& list) { selectRow(list, row); };
    // a row without a file name says why it cannot be chosen
    if (row == 4)
        p.box.expect(MessageBox::AnswerOk);
    p.window->openVehicleList();
    QCOMPARE(p.opened.last(), QStringLiteral("ChooseVehicle"));
    QTEST(p.window->windowTitle(), "caption");
    // The Graph menu stays enabled in all three rows because a vehicle remains open; choosing the
    // tractor expects true followed by four times false.
    QCOMPARE(availability(*p.window), (QList<bool>{true, kept, kept, kept, kept}));
    QCOMPARE(GraphFiles::snapshot(), before);
}

void TestRuvexGraph::categoryNamesAreTheDefaultsWithoutSettings()
{
    GraphProgram p;
    // Removed before start(), so that the program opens without this file and has to fall back on
    // its default names.
    QFile::remove("RUVEX3DF.DAT");
    p.start();
    p.onDialog = [](QDialog& list) { selectRow(list, 1); };
    p.window->openVehicleList();
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Ruvex Graphs: Work truck"));
    QVERIFY(action(*p.window, "MGraphs")->isEnabled());
    // the main program's names, which it shows for the same files
    const QStringList names = {"Fuel",    "Maint.",   "Repairs",  "Insurance",
                               "License", "Purchase", "Cleaning", "Misc."};
    // Category slots count from 1 and the list from 0, so category 8 is compared with names[7].
    for (int c = 1; c <= 8; ++c)
        QCOMPARE(p.state.settings[Slot::categoryTitle(c)], names[c - 1]);
}

void TestRuvexGraph::help()
{
    GraphProgram p(false);
    QDir().mkdir("bin");
    // The path is absolute because the message quotes it in full.
    const QString path = QDir::current().absoluteFilePath("bin/RUVEX38.html");
    p.window->setProgramDir(QDir::current().absoluteFilePath("bin"));
    p.box.expect(MessageBox::AnswerOk);
    p.window->openHelp();
    QCOMPARE(p.box.texts(), QStringList{"Can't find Ruvex's help file: " + path});

    TestDir::write(path, "<html><body><h1 id=\"graphs\">Graphs</h1>"
                         "<h2 id=\"graph-setup\">Setup</h2></body></html>");
    // The same window finds the file now, so a missing help file is not remembered from the first
    // attempt.
    p.window->openHelp();
    HelpWindow* help = HelpWindow::current();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->section(), QStringLiteral("graphs"));
    QCOMPARE(help->source().toLocalFile(), path);
    // The one box is still that of the first attempt; the second added none.
    QCOMPARE(p.box.shown.size(), 1);
    help->close();
}

void TestRuvexGraph::helpAtTheWindowsSection()
{
    GraphProgram p;
    TestDir::write("RUVEX38.html", "<html><body><h1 id=\"graphs\">Graphs</h1>"
                                   "<h2 id=\"graph-setup\">Setup</h2></body></html>");
    p.window->setProgramDir(QDir::currentPath());
    p.start();
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    p.withSetup([](QDialog& setup) {
        setup.open();
        // The key press waits until the setup window is active, since F1 has to be handled there
        // and lead to that window's section rather than the main window's "graphs".
        QVERIFY(QTest::qWaitForWindowActive(&setup));
        QTest::keyClick(setup.findChild<QWidget*>(QStringLiteral("TitleBox")), Qt::Key_F1);
        setup.reject();
    });
    // The help window has to outlive the setup dialog that opened it.
    QVERIFY(HelpWindow::current());
    QCOMPARE(HelpWindow::current()->section(), QStringLiteral("graph-setup"));
    HelpWindow::current()->close();
    QVERIFY(p.box.shown.isEmpty());
}

void TestRuvexGraph::everyWindowsSectionIsInTheDocument()
{
    GraphProgram p;
    GraphSettings chart;
    // The dialogs are only constructed, not shown; that is enough to ask each for its section.
    ChooseGraph choose(
        p.state, chart, [](bool) {}, p.window.get());
    Setup setup(p.state, *p.window->findChild<Graph*>(), p.window.get());
    ChooseVehicle vehicles(p.state, p.window.get());
    // RUVEX_BIN_DIR must name the folder that holds the help document; when it is unset the path
    // starts at the root folder.
    const QString path = qEnvironmentVariable("RUVEX_BIN_DIR") + "/" + HelpFile::fileName();
    // Opened without a section, only to read the anchors, so each section name can be looked up
    // among them.
    HelpWindow* help = HelpWindow::showSection(nullptr, QString(), path);
    const QStringList anchors = help->anchors();
    for (const QString& section : {HelpSection::own(p.window.get()), choose.helpSection(),
                                   setup.helpSection(), vehicles.helpSection()}) {
        QVERIFY(!section.isEmpty());
        QVERIFY2(anchors.contains(section), qPrintable(section));
    }
    help->close();
}

void TestRuvexGraph::aboutAndExit()
{
    GraphProgram p;
    p.start();
    QString title;
    // The title is read while the dialog is open, because the dialog may be gone once showAbout()
    // returns.
    p.onDialog = [&](QDialog& about) { title = about.windowTitle(); };
    p.window->showAbout();
    QCOMPARE(p.opened.last(), QStringLiteral("About"));
    QCOMPARE(title, QStringLiteral("About This Software"));

    bool quit = false;
    // Replaces the real quit, so that the exit entry sets a flag instead of ending the test run.
    p.window->setQuit([&quit] { quit = true; });
    const auto before = GraphFiles::snapshot();
    action(*p.window, "MExit")->trigger();
    QVERIFY(quit);
    QVERIFY(!p.window->isVisible());
    QCOMPARE(GraphFiles::snapshot(), before);
}

void TestRuvexGraph::graphFillsTheWindow()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    // The window starts maximised and has to leave that state before it can take a size of its
    // own.
    p.window->showNormal();
    p.window->resize(900, 600);
    // The window system may apply the new size later, so the comparison is retried until it holds.
    QTRY_COMPARE(p.window->size(), QSize(900, 600));
    const QRect area = p.window->centralWidget()->rect();
    const QRect graph = p.window->graph()->geometry();
    QVERIFY(area.contains(graph));
    // Less than 20 pixels may be lost in each direction: in an area 900 wide the graph must be
    // wider than 880.
    QVERIFY(graph.width() > area.width() - 20 && graph.height() > area.height() - 20);

    // While the window is minimised a new size must not move or resize the graph.
    p.window->showMinimized();
    const QRect minimised = p.window->graph()->geometry();
    p.window->resize(700, 500);
    QCOMPARE(p.window->graph()->geometry(), minimised);
}

QTEST_MAIN(TestRuvexGraph)
#include "tst_ruvexgraph.moc"
