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
// The captions of G(0) to G(4), for mile-based and for hour-based vehicles.
const std::array<const char*, 5> MileCaptions = {
    "Miles Per Gallon", "Cost Per Mile", "Cost per Gallon", "Total Expenses Pie", "Miles Per Year"};
const std::array<const char*, 5> HourCaptions = {
    "Gallons Per Hour", "Cost Per Hour", "Cost per Gallon", "Total Expenses Pie", "Hours Per Year"};
constexpr int AllEight = 14;
constexpr int Timeline = 13;

// Black or white, whichever reads better on the user's colour: by how bright
// the eye sees it, so pure blue (HSL lightness one half) takes white.
QColor textOn(const QColor& background)
{
    return qGray(background.rgb()) < 140 ? Qt::white : Qt::black;
}

// A category name typed by the user shown as a caption: an "&" in it is a
// character, not a mnemonic.
QString caption(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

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

ChooseGraph::~ChooseGraph() = default;

void ChooseGraph::buildControls()
{
    setObjectName(QStringLiteral("ChooseGraph"));
    setWindowTitle(QStringLiteral("Graph Selection"));
    setHelpSection(QStringLiteral("graph-choose"));

    VNLabel = new QLabel(this);
    VNLabel->setObjectName(QStringLiteral("VNLabel"));
    VNLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    VNLabel->setAlignment(Qt::AlignCenter);
    VNLabel->setAutoFillBackground(true);
    VNLabel->setMinimumHeight(VNLabel->fontMetrics().height() * 2);
    QFont bold = VNLabel->font();
    bold.setBold(true);
    VNLabel->setFont(bold);

    kinds_ = new QButtonGroup(this);
    for (int k = 0; k < KindCount; ++k) {
        G[k] = new QRadioButton(this);
        G[k]->setObjectName(QStringLiteral("G(%1)").arg(k));
        kinds_->addButton(G[k], k);
    }
    connect(kinds_, &QButtonGroup::idToggled, this, [this](int kind, bool checked) {
        if (checked)
            state_.GraphKind = kind;
    });

    auto group = [this](const QString& title, const char* name, std::initializer_list<int> kinds) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(box);
        for (int k : kinds)
            column->addWidget(G[k]);
        column->addStretch(1);
        return box;
    };
    FuelLabel = group(QString(), "FuelLabel", {0, 1, 2});
    QGroupBox* other = group(QStringLiteral("Other Graphs"), "OtherLabel", {3, 4, Timeline});
    QGroupBox* perYear =
        group(QStringLiteral("Cost Per Year"), "CostPerYearLabel", {5, 6, 7, 8, 9, 10, 11, 12});
    // "All Eight" beside the eight categories, in a second column.
    perYear->layout()->addWidget(G[AllEight]);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(FuelLabel);
    leftColumn->addWidget(other);
    auto* groups = new QHBoxLayout;
    groups->addLayout(leftColumn, 1);
    groups->addWidget(perYear, 1);

    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->installEventFilter(this);
        return b;
    };
    SDBox = box("SDBox");
    EDBox = box("EDBox");
    SMBox = box("SMBox");
    EMBox = box("EMBox");
    auto label = [this](const char* name, const QString& caption, QLineEdit* buddy) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    QLabel* label1 = label("Label1", QStringLiteral("&Start Date:"), SDBox);
    QLabel* label2 = label("Label2", QStringLiteral("&End Date:"), EDBox);
    Label3 = label("Label3", QStringLiteral("S&tart Mile:"), SMBox);
    Label4 = label("Label4", QStringLiteral("E&nd Mile:"), EMBox);
    auto* range = new QGridLayout;
    range->addWidget(label1, 0, 0);
    range->addWidget(SDBox, 0, 1);
    range->addWidget(Label3, 0, 2);
    range->addWidget(SMBox, 0, 3);
    range->addWidget(label2, 1, 0);
    range->addWidget(EDBox, 1, 1);
    range->addWidget(Label4, 1, 2);
    range->addWidget(EMBox, 1, 3);
    range->setColumnStretch(1, 1);
    range->setColumnStretch(3, 1);

    CreateGraphButton = new QPushButton(QStringLiteral("Create &Graph"), this);
    CreateGraphButton->setObjectName(QStringLiteral("CreateGraphButton"));
    CreateGraphButton->setDefault(true);
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    connect(CreateGraphButton, &QPushButton::clicked, this, [this] { createGraph(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CreateGraphButton);
    buttons->addWidget(CloseButton);

    CalculateNote = new QFrame(this);
    CalculateNote->setObjectName(QStringLiteral("CalculateNote"));
    CalculateNote->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* note = new QHBoxLayout(CalculateNote);
    auto* noteText = new QLabel(QStringLiteral("Creating Graph..."), CalculateNote);
    noteText->setObjectName(QStringLiteral("CalculateNoteText"));
    PercentFinished = new QProgressBar(CalculateNote);
    PercentFinished->setObjectName(QStringLiteral("PercentFinished"));
    PercentFinished->setRange(0, 100);
    PercentFinished->setAccessibleName(QStringLiteral("Creating Graph..."));
    note->addWidget(noteText);
    note->addWidget(PercentFinished, 1);
    // Hidden but keeping its room, so the window does not jump while it builds.
    QSizePolicy keep = CalculateNote->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    CalculateNote->setSizePolicy(keep);
    CalculateNote->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VNLabel);
    layout->addLayout(groups, 1);
    layout->addLayout(range);
    layout->addWidget(CalculateNote);
    layout->addLayout(buttons);

    QWidget* previous = nullptr;
    for (QWidget* w :
         std::initializer_list<QWidget*>{G[0],        G[1],  G[2],  G[3],  G[4],
                                         G[Timeline], G[5],  G[6],  G[7],  G[8],
                                         G[9],        G[10], G[11], G[12], G[AllEight],
                                         SDBox,       EDBox, SMBox, EMBox, CreateGraphButton,
                                         CloseButton}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void ChooseGraph::setDefaults()
{
    const Settings& settings = state_.settings;

    if (const auto colour = FixedColours::fromNumber(Text::value(settings[Slot::TableColour]));
        colour && !settings[Slot::TableColour].trimmed().isEmpty()) {
        QPalette p = VNLabel->palette();
        p.setColor(QPalette::Window, *colour);
        p.setColor(QPalette::WindowText, textOn(*colour));
        VNLabel->setPalette(p);
        PercentFinished->setStyleSheet(
            QStringLiteral("QProgressBar { text-align: center; } "
                           "QProgressBar::chunk { background-color: %1; }")
                .arg(colour->name()));
    }

    const int kind = state_.GraphKind >= 0 && state_.GraphKind < KindCount ? state_.GraphKind : 0;
    G[kind]->setChecked(true);

    const QDate today = state_.today();
    auto dateText = [&today](const QString& text) {
        const QDate d = Text::parseDate(text, today);
        return d.isValid() ? Text::formatDate(d, QStringLiteral("mm/dd/yyyy")) : QString();
    };
    auto valueText = [](const QString& text) {
        return Text::isNumeric(text)
                   ? Text::formatNumber(Text::value(text), QStringLiteral("#####0.0"))
                   : QString();
    };
    SDBox->setText(dateText(state_.LastRange[0]));
    EDBox->setText(dateText(state_.LastRange[1]));
    SMBox->setText(valueText(state_.LastRange[2]));
    EMBox->setText(valueText(state_.LastRange[3]));

    VNLabel->setText(settings[Slot::VehicleName]);
    VNLabel->setAccessibleName(settings[Slot::VehicleName]);
    FuelLabel->setTitle(caption(settings[Slot::categoryTitle(1)]));
    for (int c = 1; c <= 8; ++c)
        G[c + 4]->setText(caption(settings[Slot::categoryTitle(c)]));
    G[Timeline]->setText(caption(settings[Slot::categoryTitle(3)]) + QStringLiteral(" Timeline"));
    G[AllEight]->setText(QStringLiteral("All Eight"));
    const bool hours = settings.isHour();
    for (int k = 0; k < 5; ++k)
        G[k]->setText(QString::fromLatin1(hours ? HourCaptions[k] : MileCaptions[k]));
    if (hours) {
        Label3->setText(QStringLiteral("S&tart Hour"));
        Label4->setText(QStringLiteral("E&nd Hour"));
    }
}

bool ChooseGraph::createGraph()
{
    try {
        GraphRange boxes{SDBox->text(), EDBox->text(), SMBox->text(), EMBox->text()};
        CreateGraphHooks hooks;
        hooks.ui = ui_.get();
        hooks.showGraph = showGraph_;
        hooks.showCalculateNote = [this](bool on) { CalculateNote->setVisible(on); };
        hooks.progressTo = [this](int p) { PercentFinished->setValue(p); };
        const int result = graphs::createGraph(state_, chart_, boxes, hooks);
        SDBox->setText(boxes.startDate);
        EDBox->setText(boxes.endDate);
        SMBox->setText(boxes.startValue);
        EMBox->setText(boxes.endValue);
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

bool ChooseGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* box : {SDBox, EDBox, SMBox, EMBox}) {
            if (watched == box)
                return filterKey(box, static_cast<QKeyEvent*>(event));
        }
    }
    return ModalWindow::eventFilter(watched, event);
}

bool ChooseGraph::filterKey(QLineEdit* box, QKeyEvent* event)
{
    // Keys without a character (arrows, Delete) and shortcuts pass.
    const QString typed = event->text();
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const int code = typed.at(0).unicode();
    try {
        const bool date = box == SDBox || box == EDBox;
        return (date ? dateBoxKey(code) : valueBoxKey(code)) == 0;
    } catch (...) {
        const QString message =
            box == SDBox   ? QStringLiteral("Error filtering graph selection starting date input")
            : box == EDBox ? QStringLiteral("Error filtering graph selection ending date input")
            : box == SMBox ? QStringLiteral("Error filtering graph selection starting mi|hr input")
                           : QStringLiteral("Error filtering graph selection ending mi|hr input");
        state_.ReportError(message, caughtFailure(), 1, code, 0);
        return true;
    }
}

} // namespace graphs
