/*
 * Builds the main window and keeps its menus, category buttons, table and command buttons in step
 * with the vehicle and category held in AppState. A category button, its menu entry and its
 * shortcut all end in chooseCategory, which asks about changes, keeps the column widths, sets
 * CurrentCategory and calls SetWindow to load and show the table. SetWindow picks one of three
 * states (table, vehicle only, no vehicle) and SetWindowFeatures shows or hides the parts to
 * match. The look of the category buttons is held in topBackground_, topText_ and topInset_, and
 * paintTopButton carries it to the widgets.
 */
#include "mainapp/mainwindow/Ruvex.h"

#include "components/FixedColours.h"
#include "components/about/About.h"
#include "components/help/GuidancePanel.h"
#include "components/help/HelpKey.h"
#include "components/help/HelpSection.h"
#include "components/widgets/Accessibility.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/ContinuingSteps.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/SettingsFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"
#include "data/VehicleList.h"
#include "mainapp/common/ChangeWarning.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/logic/TableCells.h"
#include "mainapp/mainwindow/PanelButton.h"
#include "mainapp/vehicles/ChooseVehicle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mainapp {

namespace {

// These two backgrounds carry the maintenance warning, so MarkCategory asks here before it puts a
// plain or accent colour on a button.
bool isWarningBackground(const QColor& c)
{
    return c == FixedColours::DueRed || c == FixedColours::ApproachingYellow;
}

// Only category 1 depends on the units, which is why ConfigureColumns sets that one tip again once
// the settings are known. Categories 4 to 8 share the default text.
QString topButtonTip(int category, const Units::Conversion& units)
{
    switch (category) {
    case 1:
        if (!units.isIdentity())
            return QStringLiteral("Fill-ups: date, readings, %1 and price; the distance, %2 and "
                                  "cost per %3 are worked out")
                .arg(units.volumeWord().toLower(), units.economyWord(),
                     units.distanceOne().toLower());
        return QStringLiteral("Fill-ups: date, readings, gallons and price; the distance, "
                              "miles per gallon and cost per mile are worked out");
    case 2:
        return QStringLiteral("Maintenance scheduled and done; red means due, light yellow "
                              "coming up");
    case 3:
        return QStringLiteral("Repairs: date, reading, work done, mechanic and cost");
    default:
        return QStringLiteral("Date, description and cost of each expense; Fill... spreads a "
                              "total over months");
    }
}

} // namespace

// The menus have to be built before the controls, because buildControls names the category entries
// that buildTableMenu creates. The table has to exist before hooks_ is given it, and hooks_ is
// complete before state_.ui points to it.
Ruvex::Ruvex(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state)
{
    setObjectName(QStringLiteral("Ruvex"));
    setWindowTitle(QStringLiteral("Ruvex"));
    Accessibility::install();
    buildMenus();
    buildControls();
    hooks_.setTable(table_);
    state_.ui = &hooks_;
    // Nothing but the menus until the settings say what there is to show.
    SetWindowFeatures(QStringLiteral("Ruvex"), false, false, false, false, false);
    // Maximized unless the settings say otherwise; a report before they are
    // read shows the window this way.
    resize(1000, 650);
    setWindowState(Qt::WindowMaximized);
}

void Ruvex::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // The icon is no part of the first frame: it is read once that is drawn.
    if (!iconLoaded_) {
        // Raised before the timer is queued, so a second paint that comes before the timer fires
        // does not queue the icon again.
        iconLoaded_ = true;
        QTimer::singleShot(0, this,
                           [this] { setWindowIcon(QIcon(QStringLiteral(":/images/ruvex.png"))); });
    }
}

// Does nothing when the window is already visible, so several places may call it in any order.
// With settle it also runs the pending events, but only on the call that really shows the window.
void Ruvex::showOnce(bool settle)
{
    if (isVisible())
        return;
    show();
    if (settle)
        hooks_.processEvents();
}

Ruvex::~Ruvex()
{
    // The cells' handler goes before the table does.
    table_->setHandler(nullptr);
    // state_.ui holds the address of hooks_, which goes with this window, so the state has to let
    // go of it here.
    state_.resetUi();
}

void Ruvex::buildMenus()
{
    QMenu* MFile = menuBar()->addMenu(QStringLiteral("&File"));
    MFile->setObjectName(QStringLiteral("MFile"));
    openAction_ =
        MFile->addAction(QStringLiteral("&Vehicle List..."), this, &Ruvex::openVehicleList);
    openAction_->setObjectName(QStringLiteral("MOpen"));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MFile->addSeparator()->setObjectName(QStringLiteral("MSep1"));
    setupAction_ = MFile->addAction(QStringLiteral("Set&up..."), this, &Ruvex::openSetup);
    setupAction_->setObjectName(QStringLiteral("MSetup"));
    printAction_ = MFile->addAction(QStringLiteral("&Print..."), this, &Ruvex::printTable);
    printAction_->setObjectName(QStringLiteral("MPrint"));
    exportCsvAction_ = MFile->addAction(QStringLiteral("&Export CSV..."), this, &Ruvex::exportCsv);
    exportCsvAction_->setObjectName(QStringLiteral("MExportCsv"));
    importCsvAction_ = MFile->addAction(QStringLiteral("&Import CSV..."), this, &Ruvex::importCsv);
    importCsvAction_->setObjectName(QStringLiteral("MImportCsv"));
    MFile->addSeparator()->setObjectName(QStringLiteral("MSep3"));
    exitAction_ = MFile->addAction(QStringLiteral("E&xit"), this, &Ruvex::exitProgram);
    exitAction_->setObjectName(QStringLiteral("MExit"));

    buildTableMenu();

    QMenu* MAnalysis = menuBar()->addMenu(QStringLiteral("&Analyze"));
    MAnalysis->setObjectName(QStringLiteral("MAnalysis"));
    statsAction_ =
        MAnalysis->addAction(QStringLiteral("&Statistics..."), this, &Ruvex::openStatistics);
    statsAction_->setObjectName(QStringLiteral("MStats"));
    graphsAction_ = MAnalysis->addAction(QStringLiteral("&Graphs..."), this, &Ruvex::openGraphs);
    graphsAction_->setObjectName(QStringLiteral("MGraphs"));

    // The marks of a fill-up that did not fill the tank, or that follows one
    // nobody wrote down: the economy is worked out over the spans they make.
    QMenu* fillUpMenu = menuBar()->addMenu(QStringLiteral("F&ill-up"));
    fillUpMenu->setObjectName(QStringLiteral("MFillUp"));
    partialAction_ =
        fillUpMenu->addAction(QStringLiteral("&Partial Fill-up"), this, &Ruvex::markPartialFillUp);
    partialAction_->setObjectName(QStringLiteral("MPartial"));
    partialAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    missedAction_ = fillUpMenu->addAction(QStringLiteral("&Missed Fill-up Before This"), this,
                                          &Ruvex::markMissedFillUp);
    missedAction_->setObjectName(QStringLiteral("MMissed"));
    missedAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    // Both start disabled. updateFillUpEntries is called when the menu opens, when the current
    // cell or the data changes, and after SetWindow has loaded a table.
    for (QAction* a : {partialAction_, missedAction_}) {
        a->setCheckable(true);
        a->setEnabled(false);
    }
    connect(fillUpMenu, &QMenu::aboutToShow, this, &Ruvex::updateFillUpEntries);

    QMenu* MHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    MHelp->setObjectName(QStringLiteral("MHelp"));
    // The entry opens the contents; F1, shown beside it, opens the section of
    // whichever window it is pressed in, modal ones included.
    viewHelpAction_ = MHelp->addAction(QStringLiteral("&Ruvex Help"), this, &Ruvex::openHelp);
    viewHelpAction_->setObjectName(QStringLiteral("MVHelp"));
    // Shown beside the entry and given to a screen reader as its key, not
    // as part of its name; it works only while the menu has the keyboard.
    viewHelpAction_->setShortcut(QKeySequence(Qt::Key_F1));
    // With the default window-wide context this entry would claim F1 itself and compete with
    // helpKey_, which opens the section instead of the contents.
    viewHelpAction_->setShortcutContext(Qt::WidgetShortcut);
    helpKey_ = new HelpKey([this](const QString& section) { openHelpAt(section); }, this);
    aboutAction_ = MHelp->addAction(QStringLiteral("&About"), this, &Ruvex::showAbout);
    aboutAction_->setObjectName(QStringLiteral("MAbout"));

    // Save is offered on the keyboard as everywhere else.
    auto* saveShortcut = new QAction(this);
    saveShortcut->setObjectName(QStringLiteral("SaveShortcut"));
    saveShortcut->setShortcut(QKeySequence::Save);
    connect(saveShortcut, &QAction::triggered, this, &Ruvex::save);
    // The action stands in no menu, and a shortcut works only for an action that belongs to some
    // widget, so the window takes it.
    addAction(saveShortcut);
}

// The command buttons and the category buttons from the keyboard: an entry
// for each command, and Ctrl+1 to Ctrl+8, Ctrl+PgDown and Ctrl+PgUp for the
// categories, which work from inside the table as well.
void Ruvex::buildTableMenu()
{
    tableMenu_ = menuBar()->addMenu(QStringLiteral("&Table"));
    tableMenu_->setObjectName(QStringLiteral("MTable"));
    // Entry i - 1 belongs to command button i: "&Sort..." is entry 0 and presses button 1. Button
    // 0, Save, has no entry in this menu.
    const std::array<const char*, 4> entries{"&Sort...", "&Recalculate", "&Fill...", "&Delete Row"};
    for (int i = 1; i <= 4; ++i) {
        QAction* a =
            tableMenu_->addAction(QString::fromLatin1(entries[static_cast<size_t>(i - 1)]));
        a->setObjectName(QStringLiteral("MCommand(%1)").arg(i));
        // The button is looked up when the entry is triggered, since the buttons do not exist yet
        // while the menus are built. The entry's own enabled state is refreshed only as the menu
        // opens, so the button is asked again here; click() would ignore a disabled button but not
        // a hidden one.
        connect(a, &QAction::triggered, this, [this, i] {
            QPushButton* b = commandButton_[static_cast<size_t>(i)];
            if (b->isEnabled() && b->isVisibleTo(this))
                b->click();
        });
        commandEntries_[static_cast<size_t>(i)] = a;
    }
    tableMenu_->addSeparator();
    for (int i = 1; i <= 8; ++i) {
        // The text stays empty until buildControls has made the button and nameCategoryEntry
        // copies its caption.
        QAction* a = tableMenu_->addAction(QString());
        a->setObjectName(QStringLiteral("MCategory(%1)").arg(i));
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + i)));
        connect(a, &QAction::triggered, this, [this, i] { chooseCategoryByKey(i); });
        categoryEntries_[static_cast<size_t>(i)] = a;
    }
    QAction* next = tableMenu_->addAction(QStringLiteral("&Next Category"));
    next->setObjectName(QStringLiteral("MNextCategory"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [this] {
        // Goes round at the end: 3 leads to 4, 8 leads to 1, and with no category chosen it starts
        // at 1.
        chooseCategoryByKey(state_.CurrentCategory >= 1 && state_.CurrentCategory < 8
                                ? state_.CurrentCategory + 1
                                : 1);
    });
    QAction* previous = tableMenu_->addAction(QStringLiteral("&Previous Category"));
    previous->setObjectName(QStringLiteral("MPreviousCategory"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, [this] {
        // The mirror of the entry above: 3 leads to 2, 1 leads to 8, and a category outside 1 to 8
        // also gives 8.
        chooseCategoryByKey(state_.CurrentCategory > 1 && state_.CurrentCategory <= 8
                                ? state_.CurrentCategory - 1
                                : 8);
    });
    // Slots 1 to 8 are the categories, so the free ends 0 and 9 take these two. SetWindowFeatures
    // can then enable or disable all ten in one loop.
    categoryEntries_[0] = next;
    categoryEntries_[9] = previous;
    connect(tableMenu_, &QMenu::aboutToShow, this, [this] {
        for (int i = 1; i <= 4; ++i) {
            QPushButton* b = commandButton_[static_cast<size_t>(i)];
            commandEntries_[static_cast<size_t>(i)]->setEnabled(b->isEnabled() &&
                                                                b->isVisibleTo(this));
        }
    });
}

// Copies the button's caption into the menu entry, so the button has to have its text first. The
// digit is the mnemonic: category 4 with the caption "A & B" becomes "&4 A && B", shown as "4 A &
// B".
void Ruvex::nameCategoryEntry(int category)
{
    QString name = categoryButton_[static_cast<size_t>(category)]->text();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The name is joined on after arg has run, so a percent sign and digit in a title are not
    // taken for a placeholder.
    categoryEntries_[static_cast<size_t>(category)]->setText(QStringLiteral("&%1 ").arg(category) +
                                                             name);
}

void Ruvex::chooseCategoryByKey(int category)
{
    // isHidden looks at the holder's own flag, so this holds even while the window itself is not
    // shown yet. Otherwise the click takes the same path as the mouse, including the reset of the
    // pressed-in state afterwards.
    if (topButtonHolder_->isHidden())
        return;
    categoryButton_[static_cast<size_t>(category)]->click();
}

void Ruvex::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    topButtonHolder_ = new QFrame(central);
    topButtonHolder_->setObjectName(QStringLiteral("TopButtonHolder"));
    topButtonHolder_->setFrameShape(QFrame::Panel);
    topButtonHolder_->setFrameShadow(QFrame::Raised);
    topButtonHolder_->setAccessibleName(QStringLiteral("Categories"));
    auto* top = new QHBoxLayout(topButtonHolder_);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(2);
    // The buttons' colours are their palettes and the chosen one is pressed
    // in (checked): a category switch repaints two buttons and restyles none.
    QFont bold = topButtonHolder_->font();
    bold.setBold(true);
    // Set on the holder because the buttons made below inherit its font.
    topButtonHolder_->setFont(bold);
    for (int i = 1; i <= 8; ++i) {
        auto* b = new PanelButton(Categories::defaultName(i), topButtonHolder_);
        b->setObjectName(QStringLiteral("TopButton(%1)").arg(i));
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(40);
        // An ignored width hint together with the equal stretch below gives all eight buttons the
        // same width, however long their captions are.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setToolTip(topButtonTip(i, Units::Conversion()));
        b->setCheckable(true);
        Accessibility::markOneOfMany(b);
        // A click toggles the button; whether it is pressed in is the chosen
        // category's alone, whatever the click led to.
        connect(b, &QPushButton::clicked, this, [this, i] {
            chooseCategory(i);
            categoryButton_[static_cast<size_t>(i)]->setChecked(topInset_[static_cast<size_t>(i)]);
        });
        top->addWidget(b, 1);
        categoryButton_[static_cast<size_t>(i)] = b;
        // Reads the caption through categoryButton_, so it has to come after the button is stored.
        // In the same way the two colours below have to be set before paintTopButton compares
        // them.
        nameCategoryEntry(i);
        topBackground_[static_cast<size_t>(i)] = FixedColours::LightGrey;
        topText_[static_cast<size_t>(i)] = Qt::black;
        paintTopButton(i);
    }
    layout->addWidget(topButtonHolder_);

    guidance_ = new GuidancePanel(central);
    guidance_->setAction(QStringLiteral("Open the &Vehicle List..."),
                         QStringLiteral("Add a vehicle or choose one (File, Vehicle List...)"),
                         [this] { openVehicleList(); });
    layout->addWidget(guidance_, 1);

    // Nine is also the upper bound of the column loops in KeepColumnWidths and ConfigureColumns; a
    // category with fewer columns hides the rest.
    table_ = new DataGrid(9, central);
    table_->setObjectName(QStringLiteral("Table1"));
    cells_ = std::make_unique<MainTable>(state_, *table_);
    // A row just typed, deleted or loaded may hold a fill-up or no longer.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Ruvex::updateFillUpEntries);
    connect(table_->model(), &QAbstractItemModel::dataChanged, this, &Ruvex::updateFillUpEntries);
    table_->setHandler(cells_.get());
    layout->addWidget(table_, 1);

    buttonHolder_ = new QFrame(central);
    buttonHolder_->setObjectName(QStringLiteral("ButtonHolder"));
    buttonHolder_->setFrameShape(QFrame::Panel);
    buttonHolder_->setFrameShadow(QFrame::Raised);
    auto* bottom = new QHBoxLayout(buttonHolder_);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->setSpacing(2);
    const std::array<const char*, 5> captions{"Save", "Sort...", "Recalculate", "Fill...",
                                              "Delete Row"};
    const std::array<const char*, 5> tips{
        "Save this table, the settings and the column widths (Ctrl+S)",
        "Put the rows of this table in order by one of its columns",
        "Work out the fuel figures and the maintenance warning again from the rows on screen",
        "Spread a total cost, such as a yearly premium, over one row per month",
        "Delete the highlighted row"};
    // The index ties caption, tip and click handler together, and other code relies on it:
    // buildTableMenu presses 1 to 4, and MarkCategory switches 2 (Recalculate) and 3 (Fill). A
    // change of order has to be made in all of them.
    for (int i = 0; i <= 4; ++i) {
        auto* b =
            new PanelButton(QString::fromLatin1(captions[static_cast<size_t>(i)]), buttonHolder_);
        b->setObjectName(QStringLiteral("BButton(%1)").arg(i));
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setToolTip(QString::fromLatin1(tips[static_cast<size_t>(i)]));
        bottom->addWidget(b, 1);
        commandButton_[static_cast<size_t>(i)] = b;
    }
    connect(commandButton_[0], &QPushButton::clicked, this, &Ruvex::save);
    connect(commandButton_[1], &QPushButton::clicked, this, &Ruvex::openSorter);
    connect(commandButton_[2], &QPushButton::clicked, this, &Ruvex::recalculate);
    connect(commandButton_[3], &QPushButton::clicked, this, &Ruvex::openFiller);
    connect(commandButton_[4], &QPushButton::clicked, this, &Ruvex::deleteRow);
    layout->addWidget(buttonHolder_);
    // Without a table (vehicle only) the category buttons stay at the top.
    layout->addStretch(0);

    setCentralWidget(central);
    // Tab leads from the table to Save and then along the command buttons from left to right.
    setTabOrder(table_, commandButton_[0]);
    for (int i = 0; i < 4; ++i)
        setTabOrder(commandButton_[static_cast<size_t>(i)],
                    commandButton_[static_cast<size_t>(i) + 1]);
}

// Brings the whole window into line with the settings and CurrentCategory. A usable base name and
// a category from 1 to 8 load and show the table; a usable name alone shows the category buttons
// and guidance; without a usable name only the menus and guidance remain. CurrentCategory has to
// be set before the call.
void Ruvex::SetWindow()
{
    // Until the settings have been applied the window's state says nothing
    // about the vehicle, so no guidance either (the About window opens first).
    windowSet_ = true;
    const Settings& s = state_.settings;
    ContinuingSteps each(state_, QStringLiteral("Error setting window"));
    const int category = state_.CurrentCategory;
    const bool vehicle = usableBaseName(s[Slot::FileBaseName]);
    if (vehicle && category >= 1 && category <= 8) {
        BusyPointer busy(state_);
        each(2, [&] { table_->setAttributeMode(category == 2 ? 2 : 1); });
        each(3, [&] {
            table_->setAccessibleName(s[Slot::categoryTitle(category)] + QStringLiteral(" table"));
            SetWindowFeatures(QStringLiteral("Ruvex: ") + s[Slot::categoryTitle(category)] +
                                  QStringLiteral(" For ") + s[Slot::VehicleName],
                              true, true, true, true, true);
        });
        each(4, [&] {
            LoadCategory(state_, category);
            // Starts at the first cell, which is where the cursor stays for an empty category.
            table_->setCurrentColumn(1);
            table_->setCurrentRow(1);
            // Moves on to the row after the last one filled, ready for a new entry: with 12 rows
            // loaded into a table of 100, the cursor goes to row 13.
            if (state_.CategoryRowCount > 0 && state_.CategoryRowCount < table_->rowCount() - 1)
                table_->setCurrentRow(state_.CategoryRowCount + 1);
            table_->redisplay();
        });
        busy.release();
        each(5, [&] {
            // chooseCategory has marked its button already, but other callers come here without
            // it, so the button is marked again from CurrentCategory.
            ConfigureColumns();
            MarkCategory(state_.CurrentCategory);
        });
        updateFillUpEntries();
        // Whatever brought the table here (start-up, a category button, a
        // window that closed), typing goes on in it.
        focusTable();
    } else if (vehicle) {
        each(6, [&] {
            SetWindowFeatures(QStringLiteral("Ruvex: ") + s[Slot::VehicleName], false, true, false,
                              false, false);
            // With no category from 1 to 8 this sets only the tip of the first button and returns.
            ConfigureColumns();
        });
    } else {
        each(7, [&] {
            // These three values describe a vehicle's records, so what a previous vehicle left is
            // replaced when none is open.
            state_.settings[Slot::HighestReading].clear();
            state_.settings[Slot::EarliestOpenDate].clear();
            state_.settings[Slot::LowestOpenReading] = QStringLiteral("999999");
            SetWindowFeatures(QStringLiteral("Ruvex"), false, false, false, false, false);
        });
    }
}

void Ruvex::focusTable()
{
    // isHidden is false for a table that is merely waiting for its window to be shown, so the
    // focus can be asked for before the first show.
    if (!table_->isHidden())
        table_->setFocus(Qt::OtherFocusReason);
}

// SetWindow uses it in three combinations: everything on for a table, only categoriesShown for a
// vehicle without a category, and everything off without a vehicle.
void Ruvex::SetWindowFeatures(const QString& caption, bool tableShown, bool categoriesShown,
                              bool entry1Available, bool entry2Available, bool commandsShown)
{
    try {
        setWindowTitle(caption);
        table_->setVisible(tableShown);
        topButtonHolder_->setVisible(categoriesShown);
        // Printing needs a table on the screen and the statistics a vehicle and
        // a category to come back to: both follow the full state.
        printAction_->setEnabled(entry1Available);
        exportCsvAction_->setEnabled(entry1Available);
        importCsvAction_->setEnabled(entry1Available);
        statsAction_->setEnabled(entry2Available);
        buttonHolder_->setVisible(commandsShown);
        // A disabled action's shortcut does not fire, so Ctrl+1 to Ctrl+8, Ctrl+PgDown and
        // Ctrl+PgUp go quiet together with the buttons.
        for (QAction* a : categoryEntries_)
            a->setEnabled(categoriesShown);
        tableMenu_->menuAction()->setVisible(categoriesShown);
        // Has to follow the table's setVisible above, because helpSection, called from there,
        // picks the section by whether the table is hidden.
        showGuidance(!tableShown, categoriesShown);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error setting window features"), f, 1, 0, 0);
    }
}

// Where the window would otherwise stand empty, it says what to do next: choose a
// vehicle, or a category of the vehicle chosen.
void Ruvex::showGuidance(bool shown, bool categoriesShown)
{
    guidance_->setVisible(shown && windowSet_);
    HelpSection::set(this, helpSection());
    // Its rich text takes a full layout: laid out only when it shows (not,
    // above all, behind the table at start-up).
    if (!shown || !windowSet_)
        return;
    if (categoriesShown) {
        // The caption goes into rich text, so it is escaped; a "<" in a title would otherwise be
        // read as markup.
        guidance_->setText(
            QStringLiteral(
                "Choose a category with the buttons above to see its table.<br><br>"
                "<b>%1</b> holds the fill-ups; the other buttons hold maintenance, repairs "
                "and the other costs.<br><br>Press F1 for help.")
                .arg(categoryButton_[1]->text().toHtmlEscaped()));
        guidance_->setActionVisible(false);
    } else {
        // Settings that open no vehicle do not mean the list is empty.
        VehicleTable list;
        // The tests run from left to right and stop at the first that fails, so the list is loaded
        // only if its file exists and searched only if the load returned 0. In every other case
        // the text for an empty list is shown.
        if (FileExists(QString::fromLatin1(VehicleListFiles::ListName)) &&
            LoadVehicleList(state_, list) == 0 && VehicleList::holdsVehicles(list))
            guidance_->setText(QStringLiteral(
                "No vehicle is open.<br><br>"
                "<b>Vehicle List...</b> in the <b>File</b> menu (Ctrl+V) chooses one of your "
                "vehicles or adds another.<br><br>Press F1 for help."));
        else
            guidance_->setText(QStringLiteral(
                "There is no vehicle yet.<br><br>"
                "<b>Vehicle List...</b> in the <b>File</b> menu (Ctrl+V) adds a vehicle or "
                "chooses one.<br><br>Press F1 for help."));
        guidance_->setActionVisible(true);
    }
}

// A hidden table gives "start" whatever the category is; with the table on show, 1 and 2 have
// sections of their own and the others share one.
QString Ruvex::helpSection() const
{
    if (table_->isHidden())
        return QStringLiteral("start");
    switch (state_.CurrentCategory) {
    case 1:
        return QStringLiteral("fuel");
    case 2:
        return QStringLiteral("maint");
    default:
        return QStringLiteral("other");
    }
}

// Stores the widths on screen under CurrentCategory, rounded to whole units, so 12.6 is kept as
// 13. It has to run while CurrentCategory still names the table on show; otherwise the widths land
// in another category.
void Ruvex::KeepColumnWidths()
{
    const int category = state_.CurrentCategory;
    if (category < 1 || category > 8)
        return;
    // Declared outside the try so that the report can name the column at which the loop stopped.
    // MarkCategory and ConfigureColumns do the same with their counters.
    int c = 1;
    try {
        for (c = 1; c <= 9; ++c)
            state_.ColumnWidths(category, c) = qRound(table_->columnWidthUnits(c));
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error saving column widths to memory"), f, 1, category,
                           c);
    }
}

// Returns the answer of askChangeWarning, or 0 once a failure has been reported. chooseCategory
// stops only on AnswerNo.
int Ruvex::ChangeWarning()
{
    int step = 1;
    try {
        return askChangeWarning(state_, *table_, step);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error with change warning"), f, step, 0, 0);
    }
    return 0;
}

void Ruvex::chooseCategory(int i)
{
    // The lambda reads CurrentCategory when it is called, not here, so it gives the old category
    // up to step 7 and the new one after it.
    ContinuingSteps each(state_, QStringLiteral("Error setting table"), [&] {
        return std::pair{i, state_.CurrentCategory};
    });
    state_.FetchStopped = false;
    // Clicking the chosen category again changes nothing. The click has toggled the button all the
    // same, and the handler in buildControls sets it back from topInset_.
    if (i == state_.CurrentCategory)
        return;
    // A No leaves the category, the table and the marks as they were; nothing has been changed up
    // to this point.
    if (ChangeWarning() == MessageBox::AnswerNo)
        return;
    // Leaving the maintenance table may have changed what is due, so the warning is worked out
    // again unless WarningOff is 1. This needs the old category and therefore comes before step 7.
    each(4, [&] {
        if (state_.settings.value(Slot::WarningOff) != 1 && state_.CurrentCategory == 2) {
            MaintenanceWarning::LoadWarningData(state_);
            updateMaintenanceWarning();
        }
    });
    // The new button is marked and the events are run before the table is loaded, so the press can
    // show without waiting for the load.
    each(5, [&] {
        MarkCategory(i);
        hooks_.processEvents();
    });
    // Steps 6 to 8 depend on their order: the widths are kept under the old category, then the
    // number changes, then SetWindow loads by the new one.
    each(6, [&] { KeepColumnWidths(); });
    each(7, [&] { state_.CurrentCategory = i; });
    each(8, [&] { SetWindow(); });
}

// Releases all eight buttons and then presses in the one given; a category outside 1 to 8 leaves
// none pressed. A button in a warning colour keeps its background and text in both passes, so a
// red maintenance button stays red when chosen and only its bevel changes.
void Ruvex::MarkCategory(int category)
{
    int i = 0;
    try {
        for (i = 1; i <= 8; ++i) {
            const auto k = static_cast<size_t>(i);
            topInset_[k] = false;
            if (!isWarningBackground(topBackground_[k])) {
                topBackground_[k] = FixedColours::LightGrey;
                topText_[k] = Qt::black;
            }
            paintTopButton(i);
        }
        // The loop has left i at 9; from here on a report should name the chosen category.
        i = category;
        if (category >= 1 && category <= 8) {
            const auto k = static_cast<size_t>(category);
            if (!isWarningBackground(topBackground_[k])) {
                topBackground_[k] = MaintenanceWarning::accentColour(state_);
                topText_[k] = Qt::white;
            }
            topInset_[k] = true;
            paintTopButton(category);
        }
        // Recalculate is offered for categories 1 and 2 and Fill for 4 to 8, so category 3 has
        // neither. The menu entries follow these states when the Table menu opens.
        commandButton_[2]->setEnabled(category == 1 || category == 2);
        commandButton_[3]->setEnabled(category >= 4 && category <= 8);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error with buttons during category switch"), f, 1,
                           category, i);
    }
}

// Gives the table the captions, masks, widths and number of columns of CurrentCategory. The widths
// come from state_.ColumnWidths, so widths dragged on screen are lost here unless KeepColumnWidths
// ran first.
void Ruvex::ConfigureColumns()
{
    const Units::Conversion units = Units::Conversion::of(state_.settings);
    // Comes before the range check, so the tip follows the units even when no category is chosen.
    categoryButton_[1]->setToolTip(topButtonTip(1, units));
    const int category = state_.CurrentCategory;
    if (category < 1 || category > 8)
        return;
    int c = 1;
    try {
        const bool hour = state_.settings.isHour();
        const int count = Categories::columnCount(category);
        for (c = 1; c <= 9; ++c) {
            table_->setColumnCaption(c, Units::caption(category, c, units));
            table_->setColumnMask(c, Categories::mask(category, c, hour));
            table_->setColumnWidthUnits(c, state_.ColumnWidths(category, c));
        }
        // All nine columns are set up first and only then shown or hidden: with a count of 6,
        // columns 1 to 6 show and 7 to 9 are hidden.
        for (c = 1; c <= 9; ++c)
            table_->setColumnVisible(c, c <= count);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error setting column configuration"), f, 1, c, category);
    }
}

void Ruvex::applyUnits()
{
    // The widths were kept before Setup opened; the rows stay as they are:
    // only what the captions and cells show changes.
    ConfigureColumns();
    table_->redisplay();
}

// Carries the stored colours and pressed-in state of button i to the widget. Code that changes
// topBackground_, topText_ or topInset_ has to call it for the change to show.
void Ruvex::paintTopButton(int i)
{
    const auto k = static_cast<size_t>(i);
    QPushButton* b = categoryButton_[k];
    QPalette p = b->palette();
    // p is a copy of the palette; it is set again only when a colour differs, which spares an
    // unchanged button the palette change and its repaint.
    if (p.color(QPalette::Button) != topBackground_[k] ||
        p.color(QPalette::ButtonText) != topText_[k]) {
        p.setColor(QPalette::Button, topBackground_[k]);
        p.setColor(QPalette::ButtonText, topText_[k]);
        b->setPalette(p);
    }
    // setChecked does not emit clicked, so this cannot start chooseCategory again.
    b->setChecked(topInset_[k]);
}

// Recolours only when the update returns 0; after any other result the button and the light keep
// their last colours.
void Ruvex::updateMaintenanceWarning()
{
    if (MaintenanceWarning::UpdateMaintenanceWarning(state_) == 0)
        applyWarningColours();
}

// Colours button 2, the maintenance category, and the warning light from the same state. During
// chooseCategory's step 4 category 2 is still current, so the button is coloured as the chosen
// one; MarkCategory then turns it grey in step 5 unless it shows a warning.
void Ruvex::applyWarningColours()
{
    using namespace MaintenanceWarning;
    const State s = shownState(state_);
    const Colours button = buttonColours(s, state_.CurrentCategory == 2, accentColour(state_));
    topBackground_[2] = button.background;
    topText_[2] = button.text;
    paintTopButton(2);
    paintWarningLight();
}

void Ruvex::paintWarningLight()
{
    // The light is optional: until setWarningLight has been given one, only the button shows the
    // warning.
    if (!warningLight_)
        return;
    using namespace MaintenanceWarning;
    const Colours c = lightColours(shownState(state_));
    warningLight_->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(c.background.name(), c.text.name()));
}

// Keeps the pointer without painting; the light gets its colours at the next paintWarningLight.
// Passing null ends the painting, which is needed before a light goes away.
void Ruvex::setWarningLight(QWidget* light)
{
    warningLight_ = light;
}

// The caption lasts until the next SetWindowFeatures, which writes the title anew.
void Ruvex::setMainCaption(const QString& caption)
{
    setWindowTitle(caption);
}

// The button takes the title first because nameCategoryEntry reads it back from there. The
// category has to be 1 to 8, as slot 0 holds no button.
void Ruvex::setCategoryTitle(int category, const QString& title)
{
    categoryButton_.at(static_cast<size_t>(category))->setText(title);
    nameCategoryEntry(category);
}

// Answers from the marks, not from CurrentCategory. The two differ for a while in chooseCategory,
// which marks the new button in step 5 and changes the number in step 7. 0 means that none is
// pressed in.
int Ruvex::selectedCategoryButton() const
{
    for (int i = 1; i <= 8; ++i)
        if (topInset_[static_cast<size_t>(i)])
            return i;
    return 0;
}

QColor Ruvex::categoryButtonBackground(int category) const
{
    return topBackground_.at(static_cast<size_t>(category));
}

// The text colour stays as it is. A background other than the two warning colours lasts only until
// the next MarkCategory, which replaces it with grey or the accent colour.
void Ruvex::setCategoryButtonBackground(int category, const QColor& colour)
{
    topBackground_.at(static_cast<size_t>(category)) = colour;
    paintTopButton(category);
}

// Reading the first accent colour is enough, since setTableTextColours gives both the same value.
QColor Ruvex::tableTextColour() const
{
    return table_->accentColour(1);
}

void Ruvex::setTableTextColours(const QColor& colour)
{
    table_->setAccentColours(colour, colour);
}

bool Ruvex::tableColumnsResizable() const
{
    return table_->columnsResizable();
}

void Ruvex::setTableColumnsResizable(bool resizable)
{
    table_->setColumnsResizable(resizable);
}

QFont Ruvex::tableFont() const
{
    return table_->tableFont();
}

void Ruvex::setTableFont(const QFont& font)
{
    table_->setTableFont(font);
}

// Counts the rows of the grid, filled or not; the filled ones are in state_.CategoryRowCount, and
// SetWindow compares the two to place the cursor.
int Ruvex::tableRowCount() const
{
    return table_->rowCount();
}

void Ruvex::setTableRowCount(int rows)
{
    table_->setRowCount(rows);
}

} // namespace mainapp
