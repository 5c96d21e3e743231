/*
 * Runs the main window, which shows either the chart or a panel saying what to do next, and opens
 * the dialogs that choose a vehicle, build a graph, set it up, print, copy and give help. The
 * vehicle's FileBaseName slot and graphShown in the shared state decide which of the two is
 * visible and which commands are enabled; WindowAvailability applies them and has to run again
 * after either changes. The graph selection dialog reaches the chart through its settings and a
 * callback to showGraph.
 */
#include "graphs/mainwindow/RuvexGraph.h"

#include "components/about/About.h"
#include "components/chart/Graph.h"
#include "components/dialogs/CommonDialogs.h"
#include "components/help/GuidancePanel.h"
#include "components/help/HelpFile.h"
#include "components/help/HelpKey.h"
#include "components/help/HelpSection.h"
#include "components/help/HelpWindow.h"
#include "components/widgets/Accessibility.h"
#include "data/CaughtFailure.h"
#include "data/ContinuingSteps.h"
#include "data/FileExists.h"
#include "data/SettingsSlots.h"
#include "graphs/choosegraph/ChooseGraph.h"
#include "graphs/logic/GraphLoading.h"
#include "graphs/logic/GraphState.h"
#include "graphs/logic/GraphUnits.h"
#include "graphs/output/GraphOutput.h"
#include "graphs/setup/Setup.h"
#include "graphs/vehicles/ChooseVehicle.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace graphs {

namespace {
// The graph keeps this margin to the window's edges on every side.
constexpr int MarginTwips = 50;

// -1 for yes, 0 for no, as the report's context numbers give a state.
int flag(bool on)
{
    return on ? -1 : 0;
}
} // namespace

RuvexGraph::RuvexGraph(GraphState& state, CommonDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("RuvexGraph"));
    Accessibility::install();
    setWindowTitle(QStringLiteral("Ruvex Graphs"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ruvex.png")));
    HelpSection::set(this, QStringLiteral("graphs"));
    // The state keeps a pointer to this window's hooks, and the destructor resets it because the
    // state can outlive the window.
    state_.ui = &hooks_;

    graphArea_ = new QWidget(this);
    graphArea_->setObjectName(QStringLiteral("GraphArea"));
    setCentralWidget(graphArea_);
    // What to do next while no graph shows; the graph, when shown, covers it.
    auto* areaLayout = new QVBoxLayout(graphArea_);
    guidance_ = new GuidancePanel(graphArea_);
    guidance_->setObjectName(QStringLiteral("Guidance"));
    areaLayout->addWidget(guidance_, 1);
    // The chart is a child of the area but not in its layout, so it can lie over the guidance
    // panel; resizeGraph gives it its place and size.
    graph_ = new Graph(graphArea_);
    graph_->setObjectName(QStringLiteral("Graph"));
    graph_->setAccessibleName(QStringLiteral("Graph"));
    // a chart is wider than high: the page turns to it unless the user
    // chooses otherwise in the printer dialog
    printer_.setPageOrientation(QPageLayout::Landscape);
    // The chart gets the address of the same printer object that printGraph passes on, so both
    // work with one set of printer choices.
    graph_->setPrinter(&printer_);
    graph_->hide();

    buildMenus();
    // Needs the menus, the chart and the guidance panel to exist, so it comes after all of them.
    WindowAvailability();
    resize(1000, 700);
}

RuvexGraph::~RuvexGraph()
{
    state_.resetUi();
}

void RuvexGraph::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("MFile"));
    chooseVehicleAction_ = fileMenu_->addAction(QStringLiteral("&Vehicle List..."), this,
                                                &RuvexGraph::openVehicleList);
    chooseVehicleAction_->setObjectName(QStringLiteral("MChooseVehicle"));
    chooseVehicleAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("MSep1"));
    setupAction_ =
        fileMenu_->addAction(QStringLiteral("Graph &Setup..."), this, &RuvexGraph::openSetup);
    setupAction_->setObjectName(QStringLiteral("MSetup"));
    setupAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    copyMenu_ = fileMenu_->addMenu(QStringLiteral("&Copy to Clipboard"));
    copyMenu_->setObjectName(QStringLiteral("MCopy"));
    // In Qt menu texts "&&" shows one ampersand, while a single "&" marks the access key.
    copyBWAction_ =
        copyMenu_->addAction(QStringLiteral("Black && White"), this, [this] { copyGraph(false); });
    copyBWAction_->setObjectName(QStringLiteral("MCopyBW"));
    copyColorAction_ =
        copyMenu_->addAction(QStringLiteral("Color"), this, [this] { copyGraph(true); });
    copyColorAction_->setObjectName(QStringLiteral("MCopyColor"));

    printMenu_ = fileMenu_->addMenu(QStringLiteral("&Print"));
    printMenu_->setObjectName(QStringLiteral("MPrint"));
    printBWAction_ = printMenu_->addAction(QStringLiteral("&Black && White..."), this,
                                           [this] { printGraph(false); });
    printBWAction_->setObjectName(QStringLiteral("MPrintBW"));
    // Ctrl+P belongs to the black and white entry; printing in colour has no shortcut of its own.
    printBWAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    printColorAction_ =
        printMenu_->addAction(QStringLiteral("&Color..."), this, [this] { printGraph(true); });
    printColorAction_->setObjectName(QStringLiteral("MPrintColor"));

    fileMenu_->addSeparator()->setObjectName(QStringLiteral("MSep2"));
    exitAction_ =
        fileMenu_->addAction(QStringLiteral("E&xit Graphs"), this, &RuvexGraph::exitGraphs);
    exitAction_->setObjectName(QStringLiteral("MExit"));
    exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    graphsAction_ = menuBar()->addAction(QStringLiteral("&Graph"));
    graphsAction_->setObjectName(QStringLiteral("MGraphs"));
    connect(graphsAction_, &QAction::triggered, this, &RuvexGraph::openGraphSelection);

    helpMenu_ = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu_->setObjectName(QStringLiteral("MHelp"));
    // The entry opens the graphs chapter; F1, shown beside it, opens the
    // section of whichever window it is pressed in, modal ones included.
    viewHelpAction_ = helpMenu_->addAction(QStringLiteral("Help"), this, &RuvexGraph::openHelp);
    viewHelpAction_->setObjectName(QStringLiteral("MVHelp"));
    // Shown beside the entry and given to a screen reader as its key, not
    // as part of its name; it works only while the menu has the keyboard.
    viewHelpAction_->setShortcut(QKeySequence(Qt::Key_F1));
    // With the default window context this action would claim F1 across the whole main window,
    // alongside the helpKey_ made next.
    viewHelpAction_->setShortcutContext(Qt::WidgetShortcut);
    helpKey_ = new HelpKey([this](const QString& section) { openHelpAt(section); }, this);
    aboutAction_ = helpMenu_->addAction(QStringLiteral("About"), this, &RuvexGraph::showAbout);
    aboutAction_->setObjectName(QStringLiteral("MAbout"));
}

// The order matters: the vehicle checks and WindowAvailability read slots that LoadSettings fills,
// and the start values for the range must be in place before the selection dialog offers them in
// the last step.
void RuvexGraph::startUp()
{
    BusyPointer busy(&hooks_);
    ContinuingSteps each(state_.report, QStringLiteral("Error loading graphing form"));
    // Gives the normal pointer back before a message appears, so the user does not have to answer
    // it under a busy one. The release further down can therefore be a second one.
    each.setBeforeReport([&busy] { busy.release(); });
    each(2, [&] { LoadSettings(state_); });
    each(3, [&] { setWindowTitle(startupVehicleChecks(state_)); });
    each(4, [&] { WindowAvailability(); });
    each(5, [&] { initialiseRunState(state_); });
    each(7, [&] { showMaximized(); });
    // The last step can stay in a modal dialog for as long as the user likes, so the busy pointer
    // has to end before it.
    busy.release();
    each(8, [&] {
        if (!state_.settings[Slot::FileBaseName].isEmpty()) {
            // Lets the maximised window handle its pending events, such as its first painting,
            // before the dialog opens on top of it.
            hooks_.processEvents();
            openGraphSelection();
        }
    });
}

// Enables and shows everything that depends on the vehicle and the graph. With a vehicle but no
// graph, only the Graph command is enabled and the panel shows; with both, setup, copy and print
// are enabled too and the chart replaces the panel; without a vehicle all of them are off, even if
// graphShown is still set.
void RuvexGraph::WindowAvailability()
{
    bool vehicle = false;
    bool shown = false;
    // Both conditions are read before any widget is touched, so a failure here leaves the window
    // as it was instead of half updated.
    try {
        vehicle = !state_.settings[Slot::FileBaseName].isEmpty();
        shown = vehicle && state_.graphShown;
    } catch (...) {
        state_.ReportError(QStringLiteral("Error preparing to set graph window"), caughtFailure(),
                           1, 0, 0);
        return;
    }
    // The two states go along as context numbers for a report, -1 for yes and 0 for no.
    ContinuingSteps each(state_.report, QStringLiteral("Error setting graph window"), [&] {
        return std::pair{flag(vehicle), flag(shown)};
    });
    each(1, [&] { graphsAction_->setEnabled(vehicle); });
    each(2, [&] {
        graph_->setVisible(shown);
        if (shown)
            resizeGraph();
    });
    each(3, [&] { setupAction_->setEnabled(shown); });
    each(4, [&] { copyMenu_->menuAction()->setEnabled(shown); });
    each(5, [&] { printMenu_->menuAction()->setEnabled(shown); });
    each(6, [&] { showGuidance(vehicle, shown); });
}

// The text and the button change together: with a vehicle the button opens the graph selection,
// without one the vehicle list. Both are set even while the panel is hidden, so they are right
// when it next appears.
void RuvexGraph::showGuidance(bool vehicle, bool shown)
{
    guidance_->setVisible(!shown);
    if (vehicle) {
        guidance_->setText(QStringLiteral("No graph is shown yet.<br><br>"
                                          "<b>Graph</b> in the menu bar chooses a graph and the "
                                          "dates and ") +
                           GraphUnits::distanceInText(GraphUnits::of(state_.settings)) +
                           QStringLiteral(" it covers.<br><br>Press F1 for help."));
        guidance_->setAction(QStringLiteral("&Choose a Graph..."),
                             QStringLiteral("Choose and build a graph (Graph)"),
                             [this] { openGraphSelection(); });
    } else {
        guidance_->setText(QStringLiteral("There is no vehicle to graph.<br><br>"
                                          "<b>Vehicle List...</b> in the <b>File</b> menu "
                                          "(Ctrl+V) chooses one.<br><br>Press F1 for help."));
        guidance_->setAction(QStringLiteral("Open the &Vehicle List..."),
                             QStringLiteral("Choose the vehicle to graph (File, Vehicle List...)"),
                             [this] { openVehicleList(); });
    }
    guidance_->setActionVisible(true);
}

// Drawing comes first, so if it throws, graphShown and the visible widgets keep their earlier
// values. This does not touch the menus; the callers in this class run WindowAvailability
// afterwards.
void RuvexGraph::showGraph(bool shown)
{
    if (shown)
        graph_->drawGraph(Graph::DrawOnScreen);
    state_.graphShown = shown;
    graph_->setVisible(shown);
    guidance_->setVisible(!shown);
    if (shown)
        resizeGraph();
}

void RuvexGraph::openVehicleList()
{
    try {
        // Kept to tell a real change from a cancelled dialog or the same vehicle chosen again; in
        // those cases a graph on screen stays.
        const QString before = state_.settings[Slot::FileBaseName];
        {
            ChooseVehicle window(state_, this);
            runDialog(window);
        }
        // The chart was built from the previous vehicle's data, so it must not stay up under the
        // new one.
        if (state_.settings[Slot::FileBaseName] != before)
            showGraph(false);
        WindowAvailability();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error selecting graphs vehicle list"), caughtFailure(),
                           1, 0, 0);
    }
}

void RuvexGraph::openGraphSelection()
{
    try {
        // Held by pointer because the dialog must be built inside the busy block below but live on
        // after it.
        std::unique_ptr<ChooseGraph> window;
        {
            // Only while the window is built: the user works in it with the
            // normal pointer.
            BusyPointer busy(&hooks_);
            window = std::make_unique<ChooseGraph>(
                state_, graph_->settings(), [this](bool shown) { showGraph(shown); }, this);
        }
        runDialog(*window);
        // Destroys the dialog, and with it the callback into this window, before the menus are
        // brought up to date.
        window.reset();
        WindowAvailability();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error selecting graph selection form"), caughtFailure(),
                           1, state_.GraphKind, 0);
    }
}

// Setup gets the chart itself and works on it directly. Neither the vehicle nor graphShown is
// changed here, so the menus need no update afterwards.
void RuvexGraph::openSetup()
{
    try {
        Setup window(state_, *graph_, this);
        runDialog(window);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error selecting graph setup form"), caughtFailure(), 1,
                           0, 0);
    }
}

void RuvexGraph::printGraph(bool colour)
{
    GraphOutput::print(state_, *graph_, dialogs_, printer_, this,
                       colour ? GraphOutput::Colours::Colour : GraphOutput::Colours::BlackAndWhite);
}

void RuvexGraph::copyGraph(bool colour)
{
    GraphOutput::copy(state_, *graph_,
                      colour ? GraphOutput::Colours::Colour : GraphOutput::Colours::BlackAndWhite);
}

// A directory set in programDir_ takes precedence; when it is empty, the folder of the executable
// is used. The help file is looked up from here.
QString RuvexGraph::programDir() const
{
    return programDir_.isEmpty() ? QCoreApplication::applicationDirPath() : programDir_;
}

void RuvexGraph::openHelp()
{
    openHelpAt(QStringLiteral("graphs"));
}

void RuvexGraph::openHelpAt(const QString& section)
{
    const QString path = HelpFile::locate(programDir());
    // Declared outside the try block so that the report can say whether the file had been found
    // when the failure came.
    bool existed = false;
    try {
        existed = FileExists(path);
        if (!existed) {
            state_.report.show(QStringLiteral("Can't find Ruvex's help file: ") + path);
            return;
        }
        // A window without a section of its own passes an empty name and gets the graphs chapter.
        HelpWindow::showSection(this, section.isEmpty() ? QStringLiteral("graphs") : section, path);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error opening Ruvex's Help file: ") + path,
                           caughtFailure(), 2, flag(existed), 0, 0,
                           QStringLiteral("Try pressing `F1' instead"));
    }
}

void RuvexGraph::showAbout()
{
    try {
        About about(state_.settings, state_.report, this);
        runDialog(about);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error selecting \"About\" form"), caughtFailure(), 1, 0,
                           0);
    }
}

// Closes the window, then ends the event loop through quit_ when one is set, otherwise through
// QCoreApplication::quit. The result of close() is not looked at, so quitting goes ahead either
// way.
void RuvexGraph::exitGraphs()
{
    try {
        close();
        if (quit_)
            quit_();
        else
            QCoreApplication::quit();
    } catch (...) {
        state_.report.show(QStringLiteral("Error exiting graphing module: ") +
                           caughtFailure().text);
    }
}

void RuvexGraph::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    resizeGraph();
}

// Fits the chart into the central area less the margin. Resize events call it, and so do showGraph
// and WindowAvailability, because the area may have changed size while the chart was hidden.
void RuvexGraph::resizeGraph()
{
    try {
        if (isMinimized())
            return;
        // A twip is 1/1440 inch, so at 96 dots per inch 50 twips make about 3 pixels.
        const int margin = ModalWindow::twipsToPixels(MarginTwips, logicalDpiY());
        const QRect area = graphArea_->rect().adjusted(margin, margin, -margin, -margin);
        // In a very small window the margins can use up the whole area; the chart then keeps its
        // last geometry instead of getting an empty or negative one.
        if (area.width() > 0 && area.height() > 0)
            graph_->setGeometry(area);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error resizing graphing form"), caughtFailure(), 1,
                           width(), height());
    }
}

// The dialogs of this window go through here, so runDialog_ is the one place that affects how they
// are run.
int RuvexGraph::runDialog(QDialog& dialog)
{
    return runModal(runDialog_, dialog);
}

} // namespace graphs
