#include "Ruvex.h"

#include "About.h"
#include "AppState.h"
#include "Categories.h"
#include "CategoryFile.h"
#include "ChooseVehicle.h"
#include "ContinuingSteps.h"
#include "FileExists.h"
#include "FixedColours.h"
#include "MaintenanceWarning.h"
#include "MessageBox.h"
#include "SettingsFile.h"
#include "SettingsSlots.h"
#include "TableCells.h"
#include "Text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool isWarningBackground(const QColor& c)
{
    return c == FixedColours::DueRed || c == FixedColours::ApproachingYellow;
}

int asCategory(double v)
{
    return (v >= 1 && v <= 8 && v == static_cast<int>(v)) ? static_cast<int>(v) : 0;
}

QString styleFor(const QColor& background, const QColor& text, bool inset)
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 2px %3 %4; "
                          "padding: 3px; font-weight: bold; }")
        .arg(background.name(), text.name(),
             inset ? QStringLiteral("inset") : QStringLiteral("outset"),
             background.darker(130).name());
}

} // namespace

Ruvex::Ruvex(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state)
{
    setObjectName(QStringLiteral("Ruvex"));
    setWindowTitle(QStringLiteral("Ruvex"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ruvex.png")));
    buildMenus();
    buildControls();
    hooks_.setTable(Table1);
    state_.ui = &hooks_;
    // Nothing but the menus until the settings say what there is to show.
    SetWindowFeatures(QStringLiteral("Ruvex"), false, false, false, false, false);
    resize(1000, 650);
}

Ruvex::~Ruvex()
{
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
    MSetup = MFile->addAction(QStringLiteral("Set&up..."));
    MSetup->setObjectName(QStringLiteral("MSetup"));
    MPrint = MFile->addAction(QStringLiteral("&Print..."));
    MPrint->setObjectName(QStringLiteral("MPrint"));
    MFile->addSeparator()->setObjectName(QStringLiteral("MSep3"));
    MExit = MFile->addAction(QStringLiteral("E&xit"), this, &Ruvex::exitProgram);
    MExit->setObjectName(QStringLiteral("MExit"));

    QMenu* MAnalysis = menuBar()->addMenu(QStringLiteral("&Analyze"));
    MAnalysis->setObjectName(QStringLiteral("MAnalysis"));
    MStats = MAnalysis->addAction(QStringLiteral("&Statistics..."));
    MStats->setObjectName(QStringLiteral("MStats"));
    MGraphs = MAnalysis->addAction(QStringLiteral("&Graphs..."), this, &Ruvex::openGraphs);
    MGraphs->setObjectName(QStringLiteral("MGraphs"));

    QMenu* MHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    MHelp->setObjectName(QStringLiteral("MHelp"));
    MVHelp = MHelp->addAction(QStringLiteral("&Ruvex Help"), this, &Ruvex::openHelp);
    MVHelp->setObjectName(QStringLiteral("MVHelp"));
    // F1 opens the help from every window of the program.
    MVHelp->setShortcut(QKeySequence(Qt::Key_F1));
    MVHelp->setShortcutContext(Qt::ApplicationShortcut);
    qApp->installEventFilter(this);
    MAbout = MHelp->addAction(QStringLiteral("&About"), this, &Ruvex::showAbout);
    MAbout->setObjectName(QStringLiteral("MAbout"));

    // Save is offered on the keyboard as everywhere else.
    auto* saveShortcut = new QAction(this);
    saveShortcut->setObjectName(QStringLiteral("SaveShortcut"));
    saveShortcut->setShortcut(QKeySequence::Save);
    connect(saveShortcut, &QAction::triggered, this, &Ruvex::save);
    addAction(saveShortcut);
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
    auto* top = new QHBoxLayout(TopButtonHolder);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(2);
    for (int i = 1; i <= 8; ++i) {
        auto* b = new QPushButton(Categories::defaultName(i), TopButtonHolder);
        b->setObjectName(QStringLiteral("TopButton(%1)").arg(i));
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(40);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, i] { chooseCategory(i); });
        top->addWidget(b, 1);
        TopButton[static_cast<size_t>(i)] = b;
        topBackground_[static_cast<size_t>(i)] = FixedColours::LightGrey;
        topText_[static_cast<size_t>(i)] = Qt::black;
        paintTopButton(i);
    }
    layout->addWidget(TopButtonHolder);

    Table1 = new DataGrid(9, central);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->setHandler(this);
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
    for (int i = 0; i <= 4; ++i) {
        auto* b =
            new QPushButton(QString::fromLatin1(captions[static_cast<size_t>(i)]), ButtonHolder);
        b->setObjectName(QStringLiteral("BButton(%1)").arg(i));
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        bottom->addWidget(b, 1);
        BButton[static_cast<size_t>(i)] = b;
    }
    connect(BButton[0], &QPushButton::clicked, this, &Ruvex::save);
    connect(BButton[2], &QPushButton::clicked, this, &Ruvex::recalculate);
    connect(BButton[4], &QPushButton::clicked, this, &Ruvex::deleteRow);
    layout->addWidget(ButtonHolder);
    // Without a table (vehicle only) the category buttons stay at the top.
    layout->addStretch(0);

    setCentralWidget(central);
    setTabOrder(Table1, BButton[0]);
    for (int i = 0; i < 4; ++i)
        setTabOrder(BButton[static_cast<size_t>(i)], BButton[static_cast<size_t>(i + 1)]);
}

void Ruvex::startUp()
{
    ContinuingSteps each(state_, QStringLiteral("Error starting Ruvex"));
    each(1, [&] {
        show();
        hooks_.processEvents();
    });
    each(2, [&] { LoadColumnWidths(state_); });
    each(3, [&] { LoadSettings(state_); });
    each(4, [&] {
        if (state_.settings.value(Slot::AboutOff) != 1) {
            About about(state_, this);
            about.setCloseCaption(QStringLiteral("Continue"));
            runDialog(about);
        }
    });
    each(5, [&] { ApplySettings(); });
    each(6, [&] { SetWindow(); });
    each(7, [&] {
        Table1->setColumnColourRequests(1, true);
        Table1->setColumnColourRequests(3, true);
    });
}

void Ruvex::ApplySettings()
{
    Settings& s = state_.settings;
    int i = 1;
    try {
        if (s.value(Slot::StartupVehicle) == 1) {
            s[Slot::FileBaseName] = s[Slot::FileBaseName].left(8);
            s[Slot::VehicleName] = s[Slot::VehicleName].left(50);
            if (s.value(Slot::StartReading) < 0 || s.value(Slot::StartReading) > 1000000)
                s[Slot::StartReading] = s[Slot::StartReading].left(10);
            if (!Text::isDate(s[Slot::StartDate], state_.today()) ||
                s[Slot::StartDate] == QLatin1String("0"))
                s[Slot::StartDate].clear();
            if (s[Slot::Unit] != QLatin1String("Mile") && s[Slot::Unit] != QLatin1String("Hour"))
                s[Slot::Unit] = QStringLiteral("Mile");
        } else {
            for (int slot : {Slot::FileBaseName, Slot::StartReading, Slot::StartDate, Slot::Unit,
                             Slot::VehicleName})
                s[slot].clear();
        }

        i = 2;
        const QColor accent = MaintenanceWarning::accentColour(state_);
        Table1->setAccentColours(accent, accent);

        i = 3;
        const double start = s.value(Slot::StartupCategory);
        if (start >= 1 && start <= 8) {
            state_.CurrentCategory = asCategory(start);
        } else if (start == 9) {
            if (const int last = asCategory(s.value(Slot::LastCategory))) {
                state_.CurrentCategory = last;
                MarkCategory(last);
            }
        } else if (start < 1 || start > 9) {
            state_.CurrentCategory = 0;
        }

        i = 4;
        if (s.value(Slot::WindowNormal) == 1)
            showNormal();
        else
            showMaximized();

        i = 5;
        for (int k = 1; k <= 8; ++k) {
            if (s[Slot::categoryTitle(k)].isEmpty() || s[Slot::categoryTitle(k)].size() > 25)
                s[Slot::categoryTitle(k)] = Categories::defaultName(k);
            TopButton[static_cast<size_t>(k)]->setText(s[Slot::categoryTitle(k)]);
        }

        i = 6;
        const double rows = s.value(Slot::TableRows);
        Table1->setRowCount(rows >= MinTableRows && rows <= CategoryTable::Rows
                                ? static_cast<int>(rows)
                                : CategoryTable::Rows);

        i = 7;
        Table1->setColumnsResizable(s.value(Slot::ColumnsFixed) != 1);

        // A font the system lacks is replaced by the closest one it has.
        i = 8;
        QFont font = Table1->tableFont();
        if (!s[Slot::TableFontName].isEmpty())
            font.setFamily(s[Slot::TableFontName]);
        const double size = s.value(Slot::TableFontSize);
        font.setPointSizeF(size >= 1 && size < 30 ? size : 9.6);
        font.setBold(s[Slot::TableFontBold] != QLatin1String("False"));
        Table1->setTableFont(font);

        i = 9;
        if (!s[Slot::VehicleName].isEmpty()) {
            MaintenanceWarning::LoadWarningData(state_);
            updateMaintenanceWarning();
        }

        i = 10;
        if (s.value(Slot::StartupVehicle) == 2) {
            ChooseVehicle list(state_, *this, this);
            runDialog(list);
        }

        i = 11;
        ConfigureColumns();
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error setting default setup preferences"), f, i, i, 0);
    }
}

void Ruvex::SetWindow()
{
    const Settings& s = state_.settings;
    ContinuingSteps each(state_, QStringLiteral("Error setting window"));
    const int category = state_.CurrentCategory;
    if (!s[Slot::FileBaseName].isEmpty() && category >= 1 && category <= 8) {
        BusyPointer busy(state_);
        each(2, [&] { Table1->setAttributeMode(category == 2 ? 2 : 1); });
        each(3, [&] {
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
    } else if (!s[Slot::FileBaseName].isEmpty()) {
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
        MStats->setEnabled(entry2Available);
        ButtonHolder->setVisible(commandsShown);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error setting window features"), f, 1, 0, 0);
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
    int answer = 0;
    int step = 1;
    try {
        if (Table1->editMode()) {
            Table1->setEditMode(false);
            hooks_.processEvents();
        }
        step = 2;
        if (state_.DataChanged == 1)
            answer = state_.report.show(
                QStringLiteral("Data has changed, but has not been saved.  Continue anyway?"),
                MessageBox::YesNoQuestion, QStringLiteral("Caution"));
        step = 3;
        if (answer == MessageBox::AnswerYes || answer == 0)
            state_.DataChanged = 0;
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error with change warning"), f, step, 0, 0);
        return 0;
    }
    return answer;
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
    TopButton[k]->setStyleSheet(styleFor(topBackground_[k], topText_[k], topInset_[k]));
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

void Ruvex::save()
{
    BusyPointer busy(state_);
    ContinuingSteps each(state_, QStringLiteral("Error saving data"));
    each.setBeforeReport([&] { busy.release(); });
    each(2, [&] {
        state_.settings[Slot::LastCategory] = Text::numberTextWithBlank(state_.CurrentCategory);
    });
    each(3, [&] { Table1->redisplay(); });
    each(4, [&] {
        if (state_.CurrentCategory == 1)
            MaintenanceWarning::FindHighestMile(state_);
        else if (state_.CurrentCategory == 2)
            MaintenanceWarning::FindNextScheduled(state_);
        if (state_.settings.value(Slot::WarningOff) != 1)
            updateMaintenanceWarning();
    });
    each(5, [&] { SaveSettings(state_); });
    each(6, [&] { KeepColumnWidths(); });
    each(7, [&] { SaveColumnWidths(state_); });
    each(8, [&] { SaveCategory(state_); });
}

void Ruvex::recalculate()
{
    if (state_.CurrentCategory > 2)
        return;
    ContinuingSteps each(state_, QStringLiteral("Error: Recalculate button.  "), [this] {
        return std::pair{state_.CurrentCategory, 0};
    });
    each(2, [&] { Table1->redisplay(); });
    each(3, [&] {
        if (state_.CurrentCategory == 1)
            MaintenanceWarning::FindHighestMile(state_);
        else if (state_.CurrentCategory == 2)
            MaintenanceWarning::FindNextScheduled(state_);
    });
    each(4, [&] {
        if (state_.settings.value(Slot::WarningOff) != 1)
            updateMaintenanceWarning();
    });
}

void Ruvex::deleteRow()
{
    const int row = Table1->currentRow();
    if (row < 1 || row > CategoryTable::Rows)
        return;
    int step = 2;
    try {
        Table1->setRowMarking(true);
        hooks_.processEvents();
        const int answer = state_.report.show(QStringLiteral("Delete the highlighted row?"),
                                              MessageBox::YesNoQuestion, QStringLiteral("Warning"));
        Table1->setRowMarking(false);
        if (answer == MessageBox::AnswerNo)
            return;
        step = 3;
        BusyPointer busy(state_);
        TableCells::DeleteRow(state_, row);
        step = 4;
        Table1->redisplay();
    } catch (const Failure& f) {
        Table1->setRowMarking(false);
        state_.DataChanged = 1;
        state_.ReportError(QStringLiteral("Error deleting row"), f, step, row, 0);
    }
}

void Ruvex::exitProgram()
{
    int answer = 0;
    try {
        answer = ChangeWarning();
        if (answer == MessageBox::AnswerNo)
            return;
        exiting_ = true;
        close();
    } catch (const Failure& f) {
        exiting_ = false;
        state_.ReportError(QStringLiteral("Error exiting Ruvex"), f, 1, answer, 0);
    }
}

void Ruvex::closeEvent(QCloseEvent* event)
{
    if (exiting_) {
        event->accept();
        return;
    }
    int answer = 0;
    try {
        answer = ChangeWarning();
        if (answer == MessageBox::AnswerNo) {
            event->ignore();
            Table1->redisplay();
            return;
        }
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error closing Ruvex"), f, 1, answer, 0);
    }
    event->accept();
}

bool Ruvex::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() != this) {
        openHelp();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Ruvex::openVehicleList()
{
    try {
        if (ChangeWarning() == MessageBox::AnswerNo)
            return;
        {
            ChooseVehicle list(state_, *this, this);
            runDialog(list);
        }
        SetWindow();
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error selecting Vehicle List"), f, 1, 0, 0);
    }
}

QString Ruvex::programDir() const
{
    return programDir_.isEmpty() ? QCoreApplication::applicationDirPath() : programDir_;
}

void Ruvex::openGraphs()
{
    const QString path = programDir() + QStringLiteral("/RUVEXG") + ProgramTitles::VersionTag;
    if (ChangeWarning() == MessageBox::AnswerNo)
        return;
    if (!FileExists(path)) {
        state_.report.show(QStringLiteral("Can't find Ruvex's graphing module: ") + path, 0,
                           state_.report.errorTitle());
        return;
    }
    BusyPointer busy(state_);
    try {
        SaveSettings(state_);
        if (!QProcess::startDetached(path, QStringList(), QDir::currentPath()))
            raiseFailure(FailureNumber::FileNotFound);
    } catch (const Failure& f) {
        busy.release();
        state_.ReportError(QStringLiteral("Error starting graphing module, ") + path, f, 5, 0, 0);
    }
}

void Ruvex::openHelp()
{
    const QString path = programDir() + QStringLiteral("/RUVEX") + ProgramTitles::VersionTag +
                         QStringLiteral(".html");
    bool existed = false;
    try {
        if (Table1->editMode()) {
            Table1->setEditMode(false);
            hooks_.processEvents();
        }
        existed = FileExists(path);
        if (!existed) {
            state_.report.show(QStringLiteral("Can't find Ruvex's help file: ") + path);
            return;
        }
        const QUrl url = QUrl::fromLocalFile(path);
        const bool opened = openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url);
        if (!opened)
            raiseFailure(FailureNumber::FileNotFound);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error selecting Ruvex's Help file"), f, 4,
                           existed ? -1 : 0, 0, 0, QStringLiteral("Try pressing `F1' instead."));
    }
}

void Ruvex::showAbout()
{
    try {
        About about(state_, this);
        runDialog(about);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error selecting 'About'"), f, 1, 0, 0);
    }
}

int Ruvex::runDialog(QDialog& dialog)
{
    return runDialog_ ? runDialog_(dialog) : dialog.exec();
}

QString Ruvex::cellValue(int row, int column)
{
    try {
        return TableCells::CellValue(state_, row, column);
    } catch (const Failure& f) {
        state_.ReportRequestFailure(QStringLiteral("Error inserting data into table"), f, 1, row,
                                    column);
    }
    return QString();
}

void Ruvex::cellCommitted(int row, int column, QString& text)
{
    try {
        const QString message = TableCells::CheckCell(state_, column, text);
        if (!message.isEmpty())
            state_.report.show(message);
    } catch (const Failure& f) {
        text.clear();
        state_.ReportError(QStringLiteral("Error testing format of input"), f, 1, row, column);
    }
}

void Ruvex::cellStored(int row, int column, const QString& text)
{
    try {
        TableCells::StoreCell(state_, row, column, text);
    } catch (const Failure& f) {
        if (state_.ReportError(QStringLiteral("Error saving table data to memory"), f, 1, row,
                               column, MessageBox::OkCancelQuestion) != MessageBox::AnswerOk)
            state_.FetchStopped = true;
    }
}

void Ruvex::cellChanged()
{
    state_.DataChanged = 1;
}

void Ruvex::keyPress(int& key, bool editing)
{
    const int code = key;
    try {
        const int row = Table1->currentRow();
        const int column = Table1->currentColumn();
        const TableCells::KeyResult r = TableCells::FilterKey(state_, row, column, editing, code);
        if (r.dataChanged)
            state_.DataChanged = 1;
        key = r.key;
        if (r.startEdit)
            Table1->setEditMode(true);
        if (r.setText)
            Table1->setCurrentText(column, r.text);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Keyboard filter error"), f, 1, state_.CurrentCategory,
                           code);
    }
}

void Ruvex::cellColour(int row, int column, QColor& text, QColor& background)
{
    MaintenanceWarning::cellColourRequest(state_, row, column, text, background);
}
