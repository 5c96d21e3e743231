/*
 * Builds the graph selection window, fills it from the shared GraphState and starts the build. The
 * chosen kind is written to the state as soon as a button is toggled, whereas the range stays in
 * the four text boxes until the create button passes it to graphs::createGraph. That call reports
 * progress through hooks and may change the range texts, which are then put back in the boxes. Key
 * presses in those boxes go through an event filter first, so unwanted characters never reach
 * them.
 */
#include "graphs/choosegraph/ChooseGraph.h"

#include "components/FixedColours.h"
#include "components/GuiHooks.h"
#include "components/grid/DataGrid.h"
#include "data/CaughtFailure.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "graphs/builders/CreateGraph.h"
#include "graphs/logic/GraphRange.h"
#include "graphs/logic/GraphState.h"
#include "graphs/logic/GraphUnits.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace graphs {

namespace {
// Button ids, which are also the values of GraphKind. Kinds 0 to 4 take their captions from
// GraphUnits, 5 to 12 are the yearly costs of categories 1 to 8, and these two come last.
constexpr int AllEight = 14;
constexpr int Timeline = 13;

// Black or white, whichever reads better on the user's colour: by how bright
// the eye sees it, so pure blue (HSL lightness one half) takes white.
QColor textOn(const QColor& background)
{
    // qGray weighs red, green and blue 11, 16 and 5 parts in 32. Pure yellow gives 215 and takes
    // black text, pure green gives 127 and takes white.
    return qGray(background.rgb()) < 140 ? Qt::white : Qt::black;
}

// A category name typed by the user shown as a caption: an "&" in it is a
// character, not a mnemonic.
QString caption(const QString& name)
{
    // "Oil & Gas" becomes "Oil && Gas", which Qt shows with one "&". Left single, it would vanish
    // and turn the next character into a shortcut.
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

// The controls must exist before the defaults are set, because setDefaults writes into the widgets
// buildControls creates. Each has its own try, so the report says which of the two failed.
ChooseGraph::ChooseGraph(GraphState& state, GraphSettings& chart,
                         std::function<void(bool shown)> showGraph, QWidget* mainWindow)
    : ModalWindow(mainWindow), state_(state), chart_(chart), showGraph_(std::move(showGraph)),
      ui_(std::make_unique<GuiHooks>())
{
    try {
        buildControls();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error loading graph selection form"), caughtFailure(), 1,
                           state_.GraphKind, 0);
    }
    try {
        setDefaults();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting graphs selection form defaults"),
                           caughtFailure(), 1, state_.GraphKind, 0);
    }
}

// Defined here and not in the header, where GuiHooks is only declared: the unique_ptr needs the
// complete type to delete it.
ChooseGraph::~ChooseGraph() = default;

void ChooseGraph::buildControls()
{
    setObjectName(QStringLiteral("ChooseGraph"));
    setWindowTitle(QStringLiteral("Graph Selection"));
    setHelpSection(QStringLiteral("graph-choose"));

    vehicleName_ = new QLabel(this);
    vehicleName_->setObjectName(QStringLiteral("VNLabel"));
    vehicleName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vehicleName_->setAlignment(Qt::AlignCenter);
    vehicleName_->setAutoFillBackground(true);
    vehicleName_->setMinimumHeight(vehicleName_->fontMetrics().height() * 2);
    QFont bold = vehicleName_->font();
    bold.setBold(true);
    vehicleName_->setFont(bold);

    // The radio buttons end up in three different boxes, and Qt makes buttons exclude each other
    // by themselves only within one parent. This group keeps a single choice across all three.
    kinds_ = new QButtonGroup(this);
    for (int k = 0; k < KindCount; ++k) {
        graphOption_[k] = new QRadioButton(this);
        graphOption_[k]->setObjectName(QStringLiteral("G(%1)").arg(k));
        kinds_->addButton(graphOption_[k], k);
    }
    // A change of choice toggles two buttons, the one switched off and the one switched on; only
    // the second may set the kind. The signal also comes when setDefaults checks a button, so a
    // GraphKind out of range is replaced in the state at that moment.
    connect(kinds_, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (checked)
            state_.GraphKind = kind;
    });

    // Adding a button to the box's layout also makes the box its parent. The order of the list is
    // the order from top to bottom.
    auto group = [this](const QString& title, const char* name, std::initializer_list<int> kinds) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(box);
        for (int k : kinds)
            column->addWidget(graphOption_[k]);
        column->addStretch(1);
        return box;
    };
    fuelLabel_ = group(QString(), "FuelLabel", {0, 1, 2});
    QGroupBox* other = group(QStringLiteral("Other Graphs"), "OtherLabel", {3, 4, Timeline});
    QGroupBox* perYear =
        group(QStringLiteral("Cost Per Year"), "CostPerYearLabel", {5, 6, 7, 8, 9, 10, 11, 12});
    // "All Eight" beside the eight categories, in a second column.
    perYear->layout()->addWidget(graphOption_[AllEight]);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(fuelLabel_);
    leftColumn->addWidget(other);
    auto* groups = new QHBoxLayout;
    groups->addLayout(leftColumn, 1);
    groups->addWidget(perYear, 1);

    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        // Sends the box's events through eventFilter, where key presses can be dropped before the
        // box sees them.
        b->installEventFilter(this);
        return b;
    };
    startDateBox_ = box("SDBox");
    endDateBox_ = box("EDBox");
    startMileBox_ = box("SMBox");
    endMileBox_ = box("EMBox");
    auto label = [this](const char* name, const QString& caption, QLineEdit* buddy) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        // The shortcut letter in a label's text moves the focus to its buddy, so each of the four
        // boxes can be reached from the keyboard.
        l->setBuddy(buddy);
        return l;
    };
    QLabel* label1 = label("Label1", QStringLiteral("&Start Date:"), startDateBox_);
    QLabel* label2 = label("Label2", QStringLiteral("&End Date:"), endDateBox_);
    startMileLabel_ = label("Label3", QStringLiteral("S&tart Mile:"), startMileBox_);
    endMileLabel_ = label("Label4", QStringLiteral("E&nd Mile:"), endMileBox_);
    auto* range = new QGridLayout;
    range->addWidget(label1, 0, 0);
    range->addWidget(startDateBox_, 0, 1);
    range->addWidget(startMileLabel_, 0, 2);
    range->addWidget(startMileBox_, 0, 3);
    range->addWidget(label2, 1, 0);
    range->addWidget(endDateBox_, 1, 1);
    range->addWidget(endMileLabel_, 1, 2);
    range->addWidget(endMileBox_, 1, 3);
    range->setColumnStretch(1, 1);
    range->setColumnStretch(3, 1);

    createGraphButton_ = new QPushButton(QStringLiteral("Create &Graph"), this);
    createGraphButton_->setObjectName(QStringLiteral("CreateGraphButton"));
    // Enter in one of the boxes presses this button. Close gives up autoDefault below, so it does
    // not take over as the default when it has the focus.
    createGraphButton_->setDefault(true);
    closeButton_ = new QPushButton(QStringLiteral("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setAutoDefault(false);
    connect(createGraphButton_, &QPushButton::clicked, this, [this] { createGraph(); });
    // Closing does not undo the choice of graph kind, which is already in the state; edits to the
    // range boxes are lost.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(createGraphButton_);
    buttons->addWidget(closeButton_);

    calculatingNote_ = new QFrame(this);
    calculatingNote_->setObjectName(QStringLiteral("CalculateNote"));
    calculatingNote_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* note = new QHBoxLayout(calculatingNote_);
    auto* noteText = new QLabel(QStringLiteral("Creating Graph..."), calculatingNote_);
    noteText->setObjectName(QStringLiteral("CalculateNoteText"));
    meter_ = new QProgressBar(calculatingNote_);
    meter_->setObjectName(QStringLiteral("PercentFinished"));
    // The builders report their progress as percentages, such as 10 after the start and 90 near
    // the end.
    meter_->setRange(0, 100);
    meter_->setAccessibleName(QStringLiteral("Creating Graph..."));
    note->addWidget(noteText);
    note->addWidget(meter_, 1);
    // Hidden but keeping its room, so the window does not jump while it builds.
    QSizePolicy keep = calculatingNote_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    calculatingNote_->setSizePolicy(keep);
    calculatingNote_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vehicleName_);
    layout->addLayout(groups, 1);
    layout->addLayout(range);
    layout->addWidget(calculatingNote_);
    layout->addLayout(buttons);

    // The Tab key follows the layout on screen and not the order of creation, so Timeline comes
    // right after kind 4. setTabOrder links two widgets at a time, hence the one before is
    // remembered.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             graphOption_[0],  graphOption_[1],    graphOption_[2],
             graphOption_[3],  graphOption_[4],    graphOption_[Timeline],
             graphOption_[5],  graphOption_[6],    graphOption_[7],
             graphOption_[8],  graphOption_[9],    graphOption_[10],
             graphOption_[11], graphOption_[12],   graphOption_[AllEight],
             startDateBox_,    endDateBox_,        startMileBox_,
             endMileBox_,      createGraphButton_, closeButton_}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void ChooseGraph::setDefaults()
{
    const Settings& settings = state_.settings;

    // A blank slot is tested apart from the number, so that it keeps the standard colours instead
    // of being read as a colour number.
    if (const auto colour = FixedColours::fromNumber(Text::value(settings[Slot::TableColour]));
        colour && !settings[Slot::TableColour].trimmed().isEmpty()) {
        QPalette p = vehicleName_->palette();
        p.setColor(QPalette::Window, *colour);
        p.setColor(QPalette::WindowText, textOn(*colour));
        vehicleName_->setPalette(p);
        meter_->setStyleSheet(QStringLiteral("QProgressBar { text-align: center; } "
                                             "QProgressBar::chunk { background-color: %1; }")
                                  .arg(colour->name()));
    }

    // The kind indexes graphOption_, so a value outside 0 to 14 falls back to the first button.
    const int kind = state_.GraphKind >= 0 && state_.GraphKind < KindCount ? state_.GraphKind : 0;
    graphOption_[kind]->setChecked(true);

    const QDate today = state_.today();
    // Text that is not a date leaves the box empty instead of showing something the user would
    // have to clear first.
    auto dateText = [&today](const QString& text) {
        const QDate d = Text::parseDate(text, today);
        return d.isValid() ? Text::formatDate(d, QStringLiteral("mm/dd/yyyy")) : QString();
    };
    const Units::Conversion units = GraphUnits::of(settings);
    // LastRange holds the start date, end date, start reading and end reading in that order. The
    // readings pass through the unit conversion, the dates do not.
    startDateBox_->setText(dateText(state_.LastRange[0]));
    endDateBox_->setText(dateText(state_.LastRange[1]));
    startMileBox_->setText(GraphUnits::boxText(units, state_.LastRange[2]));
    endMileBox_->setText(GraphUnits::boxText(units, state_.LastRange[3]));

    vehicleName_->setText(settings[Slot::VehicleName]);
    vehicleName_->setAccessibleName(settings[Slot::VehicleName]);
    fuelLabel_->setTitle(caption(settings[Slot::categoryTitle(1)]));
    // Category 1 is button 5 and category 8 is button 12.
    for (int c = 1; c <= 8; ++c)
        graphOption_[c + 4]->setText(caption(settings[Slot::categoryTitle(c)]));
    graphOption_[Timeline]->setText(caption(settings[Slot::categoryTitle(3)]) +
                                    QStringLiteral(" Timeline"));
    graphOption_[AllEight]->setText(QStringLiteral("All Eight"));
    for (int k = 0; k < 5; ++k)
        graphOption_[k]->setText(GraphUnits::kindCaption(units, k));
    // Replaces the "Mile" captions from buildControls with ones that suit the vehicle's units; the
    // buddies set there stay.
    startMileLabel_->setText(GraphUnits::startLabel(units));
    endMileLabel_->setText(GraphUnits::endLabel(units));
}

// Both a result other than 0 and an exception leave the window open and return false. The
// difference is in the boxes: after an exception they keep what the user typed, because the
// copying back is skipped.
bool ChooseGraph::createGraph()
{
    try {
        GraphRange boxes{startDateBox_->text(), endDateBox_->text(), startMileBox_->text(),
                         endMileBox_->text()};
        CreateGraphHooks hooks;
        hooks.ui = ui_.get();
        hooks.showGraph = showGraph_;
        hooks.showCalculateNote = [this](bool on) { calculatingNote_->setVisible(on); };
        hooks.progressTo = [this](int p) { meter_->setValue(p); };
        // The namespace must be written out, since the plain name would find this member function.
        // boxes is passed to be changed as well as read.
        const int result = graphs::createGraph(state_, chart_, boxes, hooks);
        // Copied back whatever the result, so after a refusal the user goes on from the texts as
        // the call left them.
        startDateBox_->setText(boxes.startDate);
        endDateBox_->setText(boxes.endDate);
        startMileBox_->setText(boxes.startValue);
        endMileBox_->setText(boxes.endValue);
        if (result == 0) {
            accept();
            return true;
        }
    } catch (...) {
        state_.ReportError(QStringLiteral("Graph creation error"), caughtFailure(), 1,
                           state_.GraphKind, 0);
    }
    return false;
}

// Returning true drops the event. Everything except key presses in the four range boxes goes on to
// ModalWindow.
bool ChooseGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* box : {startDateBox_, endDateBox_, startMileBox_, endMileBox_}) {
            if (watched == box)
                return filterKey(box, static_cast<QKeyEvent*>(event));
        }
    }
    return ModalWindow::eventFilter(watched, event);
}

// Returns true to drop the key. dateBoxKey and valueBoxKey answer 0 for a character to refuse; any
// other answer lets the original event through unchanged.
bool ChooseGraph::filterKey(QLineEdit* box, QKeyEvent* event)
{
    // Keys without a character (arrows, Delete) and shortcuts pass.
    const QString typed = event->text();
    // Backspace and Enter do carry a character (codes 8 and 13), so they do not leave here and are
    // decided by the key functions below.
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const int code = typed.at(0).unicode();
    try {
        const bool date = box == startDateBox_ || box == endDateBox_;
        return (date ? dateBoxKey(code) : valueBoxKey(code)) == 0;
    } catch (...) {
        const QString message =
            box == startDateBox_
                ? QStringLiteral("Error filtering graph selection starting date input")
            : box == endDateBox_
                ? QStringLiteral("Error filtering graph selection ending date input")
            : box == startMileBox_
                ? QStringLiteral("Error filtering graph selection starting mi|hr input")
                : QStringLiteral("Error filtering graph selection ending mi|hr input");
        state_.ReportError(message, caughtFailure(), 1, code, 0);
        // When the check itself fails the key is dropped, so an unchecked character does not get
        // into the box.
        return true;
    }
}

} // namespace graphs
