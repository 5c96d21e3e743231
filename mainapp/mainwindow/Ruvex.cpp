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

bool isWarningBackground(const QColor& c)
{
    return c == FixedColours::DueRed || c == FixedColours::ApproachingYellow;
}

QString topButtonTip(int category)
{
    switch (category) {
    case 1:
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

Ruvex::Ruvex(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state)
{
    setObjectName(QStringLiteral("Ruvex"));
    setWindowTitle(QStringLiteral("Ruvex"));
    Accessibility::install();
    buildMenus();
    buildControls();
    hooks_.setTable(Table1);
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
        iconLoaded_ = true;
        QTimer::singleShot(0, this,
                           [this] { setWindowIcon(QIcon(QStringLiteral(":/images/ruvex.png"))); });
    }
}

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
    Table1->setHandler(nullptr);
    state_.resetUi();
}

void Ruvex::buildMenus()
{
    QMenu* MFile = menuBar()->addMenu(QStringLiteral("&File"));
    MFile->setObjectName(QStringLiteral("MFile"));
    MOpen = MFile->addAction(QStringLiteral("&Vehicle List..."), this, &Ruvex::openVehicleList);
    MOpen->setObjectName(QStringLiteral("MOpen"));
    MOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MFile->addSeparator()->setObjectName(QStringLiteral("MSep1"));
    MSetup = MFile->addAction(QStringLiteral("Set&up..."), this, &Ruvex::openSetup);
    MSetup->setObjectName(QStringLiteral("MSetup"));
    MPrint = MFile->addAction(QStringLiteral("&Print..."), this, &Ruvex::printTable);
    MPrint->setObjectName(QStringLiteral("MPrint"));
    MExportCsv = MFile->addAction(QStringLiteral("&Export CSV..."), this, &Ruvex::exportCsv);
    MExportCsv->setObjectName(QStringLiteral("MExportCsv"));
    MImportCsv = MFile->addAction(QStringLiteral("&Import CSV..."), this, &Ruvex::importCsv);
    MImportCsv->setObjectName(QStringLiteral("MImportCsv"));
    MFile->addSeparator()->setObjectName(QStringLiteral("MSep3"));
    MExit = MFile->addAction(QStringLiteral("E&xit"), this, &Ruvex::exitProgram);
    MExit->setObjectName(QStringLiteral("MExit"));

    buildTableMenu();

    QMenu* MAnalysis = menuBar()->addMenu(QStringLiteral("&Analyze"));
    MAnalysis->setObjectName(QStringLiteral("MAnalysis"));
    MStats = MAnalysis->addAction(QStringLiteral("&Statistics..."), this, &Ruvex::openStatistics);
    MStats->setObjectName(QStringLiteral("MStats"));
    MGraphs = MAnalysis->addAction(QStringLiteral("&Graphs..."), this, &Ruvex::openGraphs);
    MGraphs->setObjectName(QStringLiteral("MGraphs"));

    // The marks of a fill-up that did not fill the tank, or that follows one
    // nobody wrote down: the economy is worked out over the spans they make.
    QMenu* fillUpMenu = menuBar()->addMenu(QStringLiteral("F&ill-up"));
    fillUpMenu->setObjectName(QStringLiteral("MFillUp"));
    MPartial =
        fillUpMenu->addAction(QStringLiteral("&Partial Fill-up"), this, &Ruvex::markPartialFillUp);
    MPartial->setObjectName(QStringLiteral("MPartial"));
    MPartial->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    MMissed = fillUpMenu->addAction(QStringLiteral("&Missed Fill-up Before This"), this,
                                 &Ruvex::markMissedFillUp);
    MMissed->setObjectName(QStringLiteral("MMissed"));
    MMissed->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    for (QAction* a : {MPartial, MMissed}) {
        a->setCheckable(true);
        a->setEnabled(false);
    }
    connect(fillUpMenu, &QMenu::aboutToShow, this, &Ruvex::updateFillUpEntries);

    QMenu* MHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    MHelp->setObjectName(QStringLiteral("MHelp"));
    // The entry opens the contents; F1, shown beside it, opens the section of
    // whichever window it is pressed in, modal ones included.
    MVHelp = MHelp->addAction(QStringLiteral("&Ruvex Help"), this, &Ruvex::openHelp);
    MVHelp->setObjectName(QStringLiteral("MVHelp"));
    // Shown beside the entry and given to a screen reader as its key, not
    // as part of its name; it works only while the menu has the keyboard.
    MVHelp->setShortcut(QKeySequence(Qt::Key_F1));
    MVHelp->setShortcutContext(Qt::WidgetShortcut);
    helpKey_ = new HelpKey([this](const QString& section) { openHelpAt(section); }, this);
    MAbout = MHelp->addAction(QStringLiteral("&About"), this, &Ruvex::showAbout);
    MAbout->setObjectName(QStringLiteral("MAbout"));

    // Save is offered on the keyboard as everywhere else.
    auto* saveShortcut = new QAction(this);
    saveShortcut->setObjectName(QStringLiteral("SaveShortcut"));
    saveShortcut->setShortcut(QKeySequence::Save);
    connect(saveShortcut, &QAction::triggered, this, &Ruvex::save);
    addAction(saveShortcut);
}

// The command buttons and the category buttons from the keyboard: an entry
// for each command, and Ctrl+1 to Ctrl+8, Ctrl+PgDown and Ctrl+PgUp for the
// categories, which work from inside the table as well.
void Ruvex::buildTableMenu()
{
    MTable = menuBar()->addMenu(QStringLiteral("&Table"));
    MTable->setObjectName(QStringLiteral("MTable"));
    const std::array<const char*, 4> entries{"&Sort...", "&Recalculate", "&Fill...", "&Delete Row"};
    for (int i = 1; i <= 4; ++i) {
        QAction* a = MTable->addAction(QString::fromLatin1(entries[static_cast<size_t>(i - 1)]));
        a->setObjectName(QStringLiteral("MCommand(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] {
            QPushButton* b = BButton[static_cast<size_t>(i)];
            if (b->isEnabled() && b->isVisibleTo(this))
                b->click();
        });
        commandEntries_[static_cast<size_t>(i)] = a;
    }
    MTable->addSeparator();
    for (int i = 1; i <= 8; ++i) {
        QAction* a = MTable->addAction(QString());
        a->setObjectName(QStringLiteral("MCategory(%1)").arg(i));
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + i)));
        connect(a, &QAction::triggered, this, [this, i] { chooseCategoryByKey(i); });
        categoryEntries_[static_cast<size_t>(i)] = a;
    }
    QAction* next = MTable->addAction(QStringLiteral("&Next Category"));
    next->setObjectName(QStringLiteral("MNextCategory"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [this] {
        chooseCategoryByKey(state_.CurrentCategory >= 1 && state_.CurrentCategory < 8
                                ? state_.CurrentCategory + 1
                                : 1);
    });
    QAction* previous = MTable->addAction(QStringLiteral("&Previous Category"));
    previous->setObjectName(QStringLiteral("MPreviousCategory"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, [this] {
        chooseCategoryByKey(state_.CurrentCategory > 1 && state_.CurrentCategory <= 8
                                ? state_.CurrentCategory - 1
                                : 8);
    });
    categoryEntries_[0] = next;
    categoryEntries_[9] = previous;
    connect(MTable, &QMenu::aboutToShow, this, [this] {
        for (int i = 1; i <= 4; ++i) {
            QPushButton* b = BButton[static_cast<size_t>(i)];
            commandEntries_[static_cast<size_t>(i)]->setEnabled(b->isEnabled() &&
                                                                b->isVisibleTo(this));
        }
    });
}

void Ruvex::nameCategoryEntry(int category)
{
    QString name = TopButton[static_cast<size_t>(category)]->text();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    categoryEntries_[static_cast<size_t>(category)]->setText(QStringLiteral("&%1 ").arg(category) +
                                                             name);
}

void Ruvex::chooseCategoryByKey(int category)
{
    if (TopButtonHolder->isHidden())
        return;
    TopButton[static_cast<size_t>(category)]->click();
}

void Ruvex::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    TopButtonHolder = new QFrame(central);
    TopButtonHolder->setObjectName(QStringLiteral("TopButtonHolder"));
    TopButtonHolder->setFrameShape(QFrame::Panel);
    TopButtonHolder->setFrameShadow(QFrame::Raised);
    TopButtonHolder->setAccessibleName(QStringLiteral("Categories"));
    auto* top = new QHBoxLayout(TopButtonHolder);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(2);
    // The buttons' colours are their palettes and the chosen one is pressed
    // in (checked): a category switch repaints two buttons and restyles none.
    QFont bold = TopButtonHolder->font();
    bold.setBold(true);
    TopButtonHolder->setFont(bold);
    for (int i = 1; i <= 8; ++i) {
        auto* b = new PanelButton(Categories::defaultName(i), TopButtonHolder);
        b->setObjectName(QStringLiteral("TopButton(%1)").arg(i));
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(40);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setToolTip(topButtonTip(i));
        b->setCheckable(true);
        Accessibility::markOneOfMany(b);
        // A click toggles the button; whether it is pressed in is the chosen
        // category's alone, whatever the click led to.
        connect(b, &QPushButton::clicked, this, [this, i] {
            chooseCategory(i);
            TopButton[static_cast<size_t>(i)]->setChecked(topInset_[static_cast<size_t>(i)]);
        });
        top->addWidget(b, 1);
        TopButton[static_cast<size_t>(i)] = b;
        nameCategoryEntry(i);
        topBackground_[static_cast<size_t>(i)] = FixedColours::LightGrey;
        topText_[static_cast<size_t>(i)] = Qt::black;
        paintTopButton(i);
    }
    layout->addWidget(TopButtonHolder);

    guidance_ = new GuidancePanel(central);
    guidance_->setAction(QStringLiteral("Open the &Vehicle List..."),
                         QStringLiteral("Add a vehicle or choose one (File, Vehicle List...)"),
                         [this] { openVehicleList(); });
    layout->addWidget(guidance_, 1);

    Table1 = new DataGrid(9, central);
    Table1->setObjectName(QStringLiteral("Table1"));
    cells_ = std::make_unique<MainTable>(state_, *Table1);
    // A row just typed, deleted or loaded may hold a fill-up or no longer.
    connect(Table1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Ruvex::updateFillUpEntries);
    connect(Table1->model(), &QAbstractItemModel::dataChanged, this, &Ruvex::updateFillUpEntries);
    Table1->setHandler(cells_.get());
    layout->addWidget(Table1, 1);

    ButtonHolder = new QFrame(central);
    ButtonHolder->setObjectName(QStringLiteral("ButtonHolder"));
    ButtonHolder->setFrameShape(QFrame::Panel);
    ButtonHolder->setFrameShadow(QFrame::Raised);
    auto* bottom = new QHBoxLayout(ButtonHolder);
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
    for (int i = 0; i <= 4; ++i) {
        auto* b =
            new PanelButton(QString::fromLatin1(captions[static_cast<size_t>(i)]), ButtonHolder);
        b->setObjectName(QStringLiteral("BButton(%1)").arg(i));
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setToolTip(QString::fromLatin1(tips[static_cast<size_t>(i)]));
        bottom->addWidget(b, 1);
        BButton[static_cast<size_t>(i)] = b;
    }
    connect(BButton[0], &QPushButton::clicked, this, &Ruvex::save);
    connect(BButton[1], &QPushButton::clicked, this, &Ruvex::openSorter);
    connect(BButton[2], &QPushButton::clicked, this, &Ruvex::recalculate);
    connect(BButton[3], &QPushButton::clicked, this, &Ruvex::openFiller);
    connect(BButton[4], &QPushButton::clicked, this, &Ruvex::deleteRow);
    layout->addWidget(ButtonHolder);
    // Without a table (vehicle only) the category buttons stay at the top.
    layout->addStretch(0);

    setCentralWidget(central);
    setTabOrder(Table1, BButton[0]);
    for (int i = 0; i < 4; ++i)
        setTabOrder(BButton[static_cast<size_t>(i)], BButton[static_cast<size_t>(i) + 1]);
}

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
        each(2, [&] { Table1->setAttributeMode(category == 2 ? 2 : 1); });
        each(3, [&] {
            Table1->setAccessibleName(s[Slot::categoryTitle(category)] + QStringLiteral(" table"));
            SetWindowFeatures(QStringLiteral("Ruvex: ") + s[Slot::categoryTitle(category)] +
                                  QStringLiteral(" For ") + s[Slot::VehicleName],
                              true, true, true, true, true);
        });
        each(4, [&] {
            LoadCategory(state_, category);
            Table1->setCurrentColumn(1);
            Table1->setCurrentRow(1);
            if (state_.CategoryRowCount > 0 && state_.CategoryRowCount < Table1->rowCount() - 1)
                Table1->setCurrentRow(state_.CategoryRowCount + 1);
            Table1->redisplay();
        });
        busy.release();
        each(5, [&] {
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
            ConfigureColumns();
        });
    } else {
        each(7, [&] {
            state_.settings[Slot::HighestReading].clear();
            state_.settings[Slot::EarliestOpenDate].clear();
            state_.settings[Slot::LowestOpenReading] = QStringLiteral("999999");
            SetWindowFeatures(QStringLiteral("Ruvex"), false, false, false, false, false);
        });
    }
}

void Ruvex::focusTable()
{
    if (!Table1->isHidden())
        Table1->setFocus(Qt::OtherFocusReason);
}

void Ruvex::SetWindowFeatures(const QString& caption, bool tableShown, bool categoriesShown,
                              bool entry1Available, bool entry2Available, bool commandsShown)
{
    try {
        setWindowTitle(caption);
        Table1->setVisible(tableShown);
        TopButtonHolder->setVisible(categoriesShown);
        // Printing needs a table on the screen and the statistics a vehicle and
        // a category to come back to: both follow the full state.
        MPrint->setEnabled(entry1Available);
        MExportCsv->setEnabled(entry1Available);
        MImportCsv->setEnabled(entry1Available);
        MStats->setEnabled(entry2Available);
        ButtonHolder->setVisible(commandsShown);
        for (QAction* a : categoryEntries_)
            a->setEnabled(categoriesShown);
        MTable->menuAction()->setVisible(categoriesShown);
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
        guidance_->setText(
            QStringLiteral(
                "Choose a category with the buttons above to see its table.<br><br>"
                "<b>%1</b> holds the fill-ups; the other buttons hold maintenance, repairs "
                "and the other costs.<br><br>Press F1 for help.")
                .arg(TopButton[1]->text().toHtmlEscaped()));
        guidance_->setActionVisible(false);
    } else {
        // Settings that open no vehicle do not mean the list is empty.
        VehicleTable list;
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

QString Ruvex::helpSection() const
{
    if (Table1->isHidden())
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

void Ruvex::KeepColumnWidths()
{
    const int category = state_.CurrentCategory;
    if (category < 1 || category > 8)
        return;
    int c = 1;
    try {
        for (c = 1; c <= 9; ++c)
            state_.ColumnWidths(category, c) = qRound(Table1->columnWidthUnits(c));
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error saving column widths to memory"), f, 1, category,
                           c);
    }
}

int Ruvex::ChangeWarning()
{
    int step = 1;
    try {
        return askChangeWarning(state_, *Table1, step);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error with change warning"), f, step, 0, 0);
    }
    return 0;
}

void Ruvex::chooseCategory(int i)
{
    ContinuingSteps each(state_, QStringLiteral("Error setting table"), [&] {
        return std::pair{i, state_.CurrentCategory};
    });
    state_.FetchStopped = false;
    if (i == state_.CurrentCategory)
        return;
    if (ChangeWarning() == MessageBox::AnswerNo)
        return;
    each(4, [&] {
        if (state_.settings.value(Slot::WarningOff) != 1 && state_.CurrentCategory == 2) {
            MaintenanceWarning::LoadWarningData(state_);
            updateMaintenanceWarning();
        }
    });
    each(5, [&] {
        MarkCategory(i);
        hooks_.processEvents();
    });
    each(6, [&] { KeepColumnWidths(); });
    each(7, [&] { state_.CurrentCategory = i; });
    each(8, [&] { SetWindow(); });
}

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
        BButton[2]->setEnabled(category == 1 || category == 2);
        BButton[3]->setEnabled(category >= 4 && category <= 8);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error with buttons during category switch"), f, 1,
                           category, i);
    }
}

void Ruvex::ConfigureColumns()
{
    const int category = state_.CurrentCategory;
    if (category < 1 || category > 8)
        return;
    int c = 1;
    try {
        const bool hour = state_.settings.isHour();
        const int count = Categories::columnCount(category);
        for (c = 1; c <= 9; ++c) {
            Table1->setColumnCaption(c, Categories::caption(category, c, hour));
            Table1->setColumnMask(c, Categories::mask(category, c, hour));
            Table1->setColumnWidthUnits(c, state_.ColumnWidths(category, c));
        }
        for (c = 1; c <= 9; ++c)
            Table1->setColumnVisible(c, c <= count);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error setting column configuration"), f, 1, c, category);
    }
}

void Ruvex::paintTopButton(int i)
{
    const auto k = static_cast<size_t>(i);
    QPushButton* b = TopButton[k];
    QPalette p = b->palette();
    if (p.color(QPalette::Button) != topBackground_[k] ||
        p.color(QPalette::ButtonText) != topText_[k]) {
        p.setColor(QPalette::Button, topBackground_[k]);
        p.setColor(QPalette::ButtonText, topText_[k]);
        b->setPalette(p);
    }
    b->setChecked(topInset_[k]);
}

void Ruvex::updateMaintenanceWarning()
{
    if (MaintenanceWarning::UpdateMaintenanceWarning(state_) == 0)
        applyWarningColours();
}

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
    if (!warningLight_)
        return;
    using namespace MaintenanceWarning;
    const Colours c = lightColours(shownState(state_));
    warningLight_->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(c.background.name(), c.text.name()));
}

void Ruvex::setWarningLight(QWidget* light)
{
    warningLight_ = light;
}

void Ruvex::setMainCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void Ruvex::setCategoryTitle(int category, const QString& title)
{
    TopButton.at(static_cast<size_t>(category))->setText(title);
    nameCategoryEntry(category);
}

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

void Ruvex::setCategoryButtonBackground(int category, const QColor& colour)
{
    topBackground_.at(static_cast<size_t>(category)) = colour;
    paintTopButton(category);
}

QColor Ruvex::tableTextColour() const
{
    return Table1->accentColour(1);
}

void Ruvex::setTableTextColours(const QColor& colour)
{
    Table1->setAccentColours(colour, colour);
}

bool Ruvex::tableColumnsResizable() const
{
    return Table1->columnsResizable();
}

void Ruvex::setTableColumnsResizable(bool resizable)
{
    Table1->setColumnsResizable(resizable);
}

QFont Ruvex::tableFont() const
{
    return Table1->tableFont();
}

void Ruvex::setTableFont(const QFont& font)
{
    Table1->setTableFont(font);
}

int Ruvex::tableRowCount() const
{
    return Table1->rowCount();
}

void Ruvex::setTableRowCount(int rows)
{
    Table1->setRowCount(rows);
}

} // namespace mainapp
