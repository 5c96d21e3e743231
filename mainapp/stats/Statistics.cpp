#include "mainapp/stats/Statistics.h"

#include "components/FixedColours.h"
#include "components/dialogs/CommonDialogs.h"
#include "components/print/QPrinterSurface.h"
#include "components/widgets/Accessibility.h"
#include "components/widgets/FilteredTextBox.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/csv/CsvWriter.h"
#include "mainapp/logic/ReportedHandler.h"
#include "mainapp/print/PrintTable.h"
#include "mainapp/stats/StatisticsCsv.h"
#include "mainapp/stats/StatsPicture.h"
#include "mainapp/stats/StatsTableArea.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace mainapp {

namespace {
using R = StatisticsResults;

constexpr int ShownYears = 7;
const QString Calculate = QStringLiteral("Calculate");
const QString Recalculate = QStringLiteral("Recalculate");

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A user's text shown on a button or check box, where "&" would mark a key.
QString literal(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A caption as it reads, without the mark of its key.
QString plain(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

QLabel* valueLabel(QWidget* parent, const char* name, const QString& accessible)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(accessible);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(80);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

Statistics::Statistics(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs,
                       QPrinter* printer)
    : ModalWindow(mainWindow), state_(state), dialogs_(dialogs), printer_(printer), calc_(state)
{
    setObjectName(QStringLiteral("Statistics"));
    setHelpSection(QStringLiteral("statistics"));
    setSizeGripEnabled(true);
    buildControls();
    openWindow();
}

Statistics::~Statistics() = default;

void Statistics::buildRange(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    const std::array<const char*, 9> captions{"",
                                              "Start &Date:",
                                              "&End Date:",
                                              "Start &Mile:",
                                              "End M&ile:",
                                              "",
                                              "Avg. Miles Per Year:",
                                              "Avg. Miles Per Month:",
                                              "Avg. Miles Per Week:"};
    for (int i : {1, 2, 3, 4, 6, 7, 8}) {
        auto* label = new QLabel(QLatin1String(captions[static_cast<size_t>(i)]), parent);
        label->setObjectName(arrayName("TopLabel", i));
        TopLabel[static_cast<size_t>(i)] = label;
    }
    for (int i = 1; i <= 4; ++i) {
        auto* box = new FilteredTextBox(parent);
        box->setObjectName(arrayName("TextBox", i));
        box->setFilter([this, i](int code) { return filterKey(i, code); });
        box->setMinimumWidth(90);
        TopLabel[static_cast<size_t>(i)]->setBuddy(box);
        TextBox[static_cast<size_t>(i)] = box;
    }
    TMoLabel = new QLabel(QStringLiteral("Total Months:"), parent);
    TMoLabel->setObjectName(QStringLiteral("TMoLabel"));
    TMo = valueLabel(parent, "TMo", QStringLiteral("Total Months"));
    TMiLabel = new QLabel(QStringLiteral("Total Miles:"), parent);
    TMiLabel->setObjectName(QStringLiteral("TMiLabel"));
    TMi = valueLabel(parent, "TMi", QStringLiteral("Total Miles"));
    AY = valueLabel(parent, "AY", QStringLiteral("Avg. Miles Per Year"));
    AM = valueLabel(parent, "AM", QStringLiteral("Avg. Miles Per Month"));
    AW = valueLabel(parent, "AW", QStringLiteral("Avg. Miles Per Week"));

    grid->addWidget(TopLabel[1], 0, 0);
    grid->addWidget(TextBox[1], 0, 1);
    grid->addWidget(TopLabel[2], 1, 0);
    grid->addWidget(TextBox[2], 1, 1);
    grid->addWidget(TopLabel[3], 0, 2);
    grid->addWidget(TextBox[3], 0, 3);
    grid->addWidget(TopLabel[4], 1, 2);
    grid->addWidget(TextBox[4], 1, 3);
    grid->addWidget(TMoLabel, 0, 4);
    grid->addWidget(TMo, 0, 5);
    grid->addWidget(TMiLabel, 1, 4);
    grid->addWidget(TMi, 1, 5);
    grid->addWidget(TopLabel[6], 0, 6);
    grid->addWidget(AY, 0, 7);
    grid->addWidget(TopLabel[7], 1, 6);
    grid->addWidget(AM, 1, 7);
    grid->addWidget(TopLabel[8], 2, 6);
    grid->addWidget(AW, 2, 7);
    grid->setColumnStretch(8, 1);
    // The column of buttons beside the range is the taller: the range keeps
    // to the top.
    grid->setRowStretch(3, 1);
}

void Statistics::buildTables()
{
    area_ = new StatsTableArea(this);
    area_->setObjectName(QStringLiteral("TableArea"));

    HeadPanel = new QLabel(QStringLiteral("Summary"), area_);
    HeadPanel->setObjectName(QStringLiteral("HeadPanel"));
    HeadPanel->setFrameShape(QFrame::Panel);
    HeadPanel->setFrameShadow(QFrame::Raised);
    HeadPanel->setAlignment(Qt::AlignCenter);
    QFont headFont = HeadPanel->font();
    headFont.setBold(true);
    headFont.setPointSizeF(headFont.pointSizeF() * 1.15);
    HeadPanel->setFont(headFont);
    HeadPanel->setMinimumHeight(HeadPanel->sizeHint().height() + 10);

    AHOBs = new QFrame(area_);
    AHOBs->setObjectName(QStringLiteral("AHOBs"));
    auto* choice = new QHBoxLayout(AHOBs);
    choice->setContentsMargins(4, 0, 4, 0);
    AHOB[1] = new QRadioButton(QStringLiteral("Cos&t"), AHOBs);
    AHOB[1]->setObjectName(QStringLiteral("AHOB(1)"));
    AHOB[1]->setChecked(true);
    AHOB[0] = new QRadioButton(QStringLiteral("&Qty."), AHOBs);
    AHOB[0]->setObjectName(QStringLiteral("AHOB(0)"));
    choice->addWidget(AHOB[1]);
    choice->addWidget(AHOB[0]);
    auto* choiceGroup = new QButtonGroup(AHOBs);
    choiceGroup->addButton(AHOB[1], 1);
    choiceGroup->addButton(AHOB[0], 0);
    connect(choiceGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            chooseHistoryType();
    });

    OS = new StatsPicture(StatsPicture::Kind::Summary, area_);
    OS->setObjectName(QStringLiteral("OS"));
    OS->setAccessibleName(QStringLiteral("Summary table"));
    AH = new StatsPicture(StatsPicture::Kind::History, area_);
    AH->setObjectName(QStringLiteral("AH"));
    AH->setAccessibleName(QStringLiteral("Annual history table"));
    AHScroll = new QScrollBar(Qt::Horizontal, area_);
    AHScroll->setObjectName(QStringLiteral("AHScroll"));
    AHScroll->setAccessibleName(QStringLiteral("Years shown"));
    // Reached by Tab like the other controls, so the arrow keys can move
    // through the years without a mouse.
    AHScroll->setFocusPolicy(Qt::StrongFocus);
    // Position p shows year columns p + 1 to p + 7, never beyond column 50.
    AHScroll->setRange(0, R::HistoryColumns - ShownYears);
    AHScroll->setPageStep(ShownYears);
    AHScroll->setSingleStep(1);
    connect(AHScroll, &QScrollBar::valueChanged, this, [this](int p) { scrollHistory(p); });

    QList<QWidget*> rowLabels;
    for (int k = 1; k <= 8; ++k) {
        auto* box = new QCheckBox(area_);
        box->setObjectName(arrayName("SACB", k));
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this, [this, k] { includeCategory(k); });
        SACB[static_cast<size_t>(k)] = box;
        rowLabels << box;
    }
    TotalLabel = new QLabel(QStringLiteral("Totals:"), area_);
    TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
    QFont bold = TotalLabel->font();
    bold.setBold(true);
    TotalLabel->setFont(bold);
    rowLabels << TotalLabel;

    area_->setHead(HeadPanel, AHOBs);
    area_->setRowLabels(rowLabels);
    area_->setPictures(OS, AH, AHScroll);

    buildFuelPanel();
    area_->setCover(GasPanel);

    CalculateNote = new QFrame(area_);
    CalculateNote->setObjectName(QStringLiteral("CalculateNote"));
    CalculateNote->setFrameShape(QFrame::Panel);
    CalculateNote->setFrameShadow(QFrame::Raised);
    CalculateNote->setAutoFillBackground(true);
    auto* note = new QVBoxLayout(CalculateNote);
    auto* noteText = new QLabel(QStringLiteral("Calculating..."), CalculateNote);
    noteText->setAlignment(Qt::AlignCenter);
    noteText->setFont(bold);
    PercentFinished = new QProgressBar(CalculateNote);
    PercentFinished->setObjectName(QStringLiteral("PercentFinished"));
    PercentFinished->setAccessibleName(QStringLiteral("Calculating"));
    PercentFinished->setRange(0, 100);
    note->addWidget(noteText);
    note->addWidget(PercentFinished);
    CalculateNote->hide();
    area_->setNote(CalculateNote);
}

void Statistics::buildFuelPanel()
{
    GasPanel = new QGroupBox(area_);
    GasPanel->setObjectName(QStringLiteral("GasPanel"));
    GasPanel->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(GasPanel);
    auto* panel = new QHBoxLayout;
    outer->addLayout(panel);
    // The figures keep to the top of a tall window.
    outer->addStretch(1);

    const auto label = [](QWidget* parent, int index, const QString& caption) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(arrayName("GasLabel", index));
        return l;
    };
    const std::array<const char*, 14> names{"",
                                            "Total gallons",
                                            "Average gallons per year",
                                            "Average gallons per month",
                                            "Average gallons per week",
                                            "Average miles per gallon",
                                            "Highest miles per gallon",
                                            "Lowest miles per gallon",
                                            "Average cost per mile",
                                            "Highest cost per mile",
                                            "Lowest cost per mile",
                                            "Average cost per gallon",
                                            "Highest cost per gallon",
                                            "Lowest cost per gallon"};
    const auto figure = [&](QWidget* parent, int index) {
        auto* l = valueLabel(parent, "", QLatin1String(names[static_cast<size_t>(index)]));
        l->setObjectName(arrayName("GS", index));
        GS[static_cast<size_t>(index)] = l;
        return l;
    };

    Frame1 = new QGroupBox(QStringLiteral("Gallons Used"), GasPanel);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* gallons = new QGridLayout(Frame1);
    const std::array<const char*, 4> gallonCaptions{"Total:", "Avg./Year",
                                                    "Avg./Month:", "Avg./Week:"};
    for (int i = 0; i < 4; ++i) {
        GasLabel[static_cast<size_t>(i)] =
            label(Frame1, i, QLatin1String(gallonCaptions[static_cast<size_t>(i)]));
        gallons->addWidget(GasLabel[static_cast<size_t>(i)], i, 0);
        gallons->addWidget(figure(Frame1, i + 1), i, 1);
    }

    Frame2 = new QGroupBox(QStringLiteral("Tank Stats"), GasPanel);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* tank = new QVBoxLayout(Frame2);
    GasHolder = new QFrame(Frame2);
    GasHolder->setObjectName(QStringLiteral("GasHolder"));
    auto* holder = new QGridLayout(GasHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    const std::array<const char*, 3> heads{"Avg.", "High", "Low"};
    for (int c = 0; c < 3; ++c) {
        QLabel* head = label(GasHolder, 7 + c, QLatin1String(heads[static_cast<size_t>(c)]));
        head->setAlignment(Qt::AlignCenter);
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        GasLabel[7 + static_cast<size_t>(c)] = head;
        holder->addWidget(head, 0, c + 1);
    }
    const std::array<const char*, 3> rows{
        "Miles Per Gallon:", "Cost Per Mile:", "Cost Per Gallon:"};
    for (int r = 0; r < 3; ++r) {
        QLabel* l = label(GasHolder, 4 + r, QLatin1String(rows[static_cast<size_t>(r)]));
        GasLabel[4 + static_cast<size_t>(r)] = l;
        holder->addWidget(l, r + 1, 0);
        for (int c = 0; c < 3; ++c)
            holder->addWidget(figure(GasHolder, 5 + 3 * r + c), r + 1, c + 1);
    }
    tank->addWidget(GasHolder);
    tank->addStretch(1);

    panel->addWidget(Frame1, 2);
    panel->addWidget(Frame2, 3);
    GasPanel->hide();
}

void Statistics::buildControls()
{
    auto* top = new QWidget(this);
    buildRange(top);

    ReCalcButton = new QPushButton(QStringLiteral("&Calculate"), this);
    ReCalcButton->setObjectName(QStringLiteral("ReCalcButton"));
    ReCalcButton->setDefault(true);
    PrintButton = new QPushButton(QStringLiteral("&Print..."), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setAutoDefault(false);
    ExportButton = new QPushButton(QStringLiteral("E&xport CSV..."), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->setAccessibleName(QStringLiteral("Export CSV"));
    ExportButton->setAutoDefault(false);
    // There is nothing to write before a calculation.
    ExportButton->setEnabled(false);
    CloseButton = new QPushButton(QStringLiteral("C&lose"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    connect(ReCalcButton, &QPushButton::clicked, this, [this] { calculate(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { print(); });
    connect(ExportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        ReportedHandler::run(state_, QStringLiteral("Error closing statistics"),
                             [&](int&) { reject(); });
    });

    auto* displays = new QHBoxLayout;
    mainGroup_ = new QButtonGroup(this);
    const std::array<const char*, 4> captions{"", "&Summary", "&Annual History", ""};
    for (int i = 1; i <= 3; ++i) {
        auto* b = new QRadioButton(QLatin1String(captions[static_cast<size_t>(i)]), this);
        b->setObjectName(arrayName("MainOB", i));
        mainGroup_->addButton(b, i);
        displays->addWidget(b);
        MainOB[static_cast<size_t>(i)] = b;
    }
    MainOB[1]->setChecked(true);
    displays->addStretch(1);
    connect(mainGroup_, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (on)
            switchDisplay(i);
    });

    buildTables();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ReCalcButton);
    buttons->addWidget(PrintButton);
    buttons->addWidget(ExportButton);
    buttons->addWidget(CloseButton);
    buttons->addStretch(1);
    auto* head = new QHBoxLayout;
    head->addWidget(top, 1);
    head->addSpacing(12);
    head->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(displays);
    layout->addWidget(area_, 1);

    // The annual history's own controls come up with its display.
    AHOBs->hide();
    AH->hide();
    AHScroll->hide();

    QList<QWidget*> order{TextBox[1],  TextBox[2],   TextBox[3],  TextBox[4], ReCalcButton,
                          PrintButton, ExportButton, CloseButton, MainOB[1],  MainOB[2],
                          MainOB[3],   AHOB[1],      AHOB[0],     AHScroll};
    for (int k = 1; k <= 8; ++k)
        order << SACB[static_cast<size_t>(k)];
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    TextBox[1]->setFocus();
}

void Statistics::openWindow()
{
    // Placing the window comes with showing it.
    ReportedHandler::run(state_, QStringLiteral("Error loading statistics form"), [&](int& step) {
        step = 2;
        SetStatisticsDefaults();
    });
}

void Statistics::SetStatisticsDefaults()
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting statistics defaults"), [&](int& step) {
            Settings& s = state_.settings;
            const QColor colour =
                FixedColours::fromNumber(s.value(Slot::TableColour)).value_or(Qt::black);
            for (int i = 1; i <= 4; ++i) {
                QPalette p = GS[static_cast<size_t>(i)]->palette();
                p.setColor(QPalette::WindowText, colour);
                GS[static_cast<size_t>(i)]->setPalette(p);
            }
            QPalette bar = PercentFinished->palette();
            bar.setColor(QPalette::Highlight, colour);
            PercentFinished->setPalette(bar);

            step = 2;
            setWindowTitle(QStringLiteral("Statistics: ") + s[Slot::VehicleName]);

            step = 3;
            const QDate today = state_.today();
            const QDate start = Text::parseDate(s[Slot::StartDate], today);
            TextBox[1]->setUnfilteredText(start.isValid() ? Text::shortDate(start) : QString());
            TextBox[2]->setUnfilteredText(Text::shortDate(today));
            TextBox[3]->setUnfilteredText(
                Text::isNumeric(s[Slot::StartReading]) ? s[Slot::StartReading] : QString());
            TextBox[4]->setUnfilteredText(
                s.value(Slot::HighestReading) > 0 ? s[Slot::HighestReading] : QString());

            step = 4;
            const QString fuel = s[Slot::categoryTitle(1)];
            GasPanel->setTitle(literal(fuel));
            MainOB[3]->setText(literal(fuel));

            step = 5;
            for (int k = 1; k <= 8; ++k)
                SACB[static_cast<size_t>(k)]->setText(literal(s[Slot::categoryTitle(k)]));

            step = 6;
            calc_.range.hour = s.isHour();
            if (calc_.range.hour) {
                TopLabel[3]->setText(QStringLiteral("Start &Hour:"));
                TopLabel[4]->setText(QStringLiteral("End H&our:"));
                TMiLabel->setText(QStringLiteral("Total Hours:"));
                TopLabel[6]->setText(QStringLiteral("Avg. Hours Per Year:"));
                TopLabel[7]->setText(QStringLiteral("Avg. Hours Per Month:"));
                TopLabel[8]->setText(QStringLiteral("Avg. Hours Per Week:"));
                GasLabel[4]->setText(QStringLiteral("Gallons Per Hour:"));
                GasLabel[5]->setText(QStringLiteral("Cost Per Hour:"));
                TMi->setAccessibleName(QStringLiteral("Total Hours"));
                AY->setAccessibleName(QStringLiteral("Avg. Hours Per Year"));
                AM->setAccessibleName(QStringLiteral("Avg. Hours Per Month"));
                AW->setAccessibleName(QStringLiteral("Avg. Hours Per Week"));
                const std::array<const char*, 6> names{
                    "Average gallons per hour", "Highest gallons per hour",
                    "Lowest gallons per hour",  "Average cost per hour",
                    "Highest cost per hour",    "Lowest cost per hour"};
                for (size_t i = 0; i < names.size(); ++i)
                    GS[5 + i]->setAccessibleName(QLatin1String(names[i]));
            }
            area_->place();
        });
}

int Statistics::filterKey(int box, int code)
{
    int result = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error filtering statistics input"),
        [&](int&) { result = box <= 2 ? StatsKeys::dateKey(code) : StatsKeys::readingKey(code); },
        [&] {
            return std::pair{box, code};
        });
    return result;
}

bool Statistics::calculated() const
{
    return plain(ReCalcButton->text()) == Recalculate;
}

void Statistics::setRecalcCaption(bool done)
{
    ReCalcButton->setText(done ? QStringLiteral("Re&calculate") : QStringLiteral("&Calculate"));
}

void Statistics::enableExport()
{
    // The fuel figures are no table: only the summary and the history go out.
    ExportButton->setEnabled(figures_ && !MainOB[3]->isChecked());
}

void Statistics::readRange()
{
    for (size_t i = 1; i <= 4; ++i)
        calc_.range.TextBox[i] = TextBox[i]->text();
}

void Statistics::showRange()
{
    const StatsRange& r = calc_.range;
    for (size_t i = 1; i <= 4; ++i)
        if (TextBox[i]->text() != r.TextBox[i])
            TextBox[i]->setUnfilteredText(r.TextBox[i]);
    Accessibility::showFigure(TMo, r.TMo);
    Accessibility::showFigure(TMi, r.TMi);
    Accessibility::showFigure(AY, r.AY);
    Accessibility::showFigure(AM, r.AM);
    Accessibility::showFigure(AW, r.AW);
}

void Statistics::showFuelFigures()
{
    for (size_t i = 1; i <= R::FuelFigures; ++i)
        Accessibility::showFigure(GS[i], calc_.results.GS[i]);
}

void Statistics::calculate()
{
    readRange();
    StatisticsCalc::Progress progress;
    progress.begin = [this] {
        showRange();
        CalculateNote->show();
        CalculateNote->raise();
    };
    progress.meter = [this](int percent) { SetMeter(percent); };
    progress.display = [this] {
        showFuelFigures();
        DisplayStatistics();
    };
    progress.end = [this] {
        CalculateNote->hide();
        setRecalcCaption(true);
    };
    figures_ = calc_.CalculateStatistics(progress);
    enableExport();
    CalculateNote->hide();
    showRange();
}

void Statistics::SetMeter(int percent)
{
    ReportedHandler::runPlain(
        state_,
        [percent](const Failure& f, int) {
            return QStringLiteral("Error setting statistics calculation completion meter: ") +
                   f.text + QStringLiteral(", ") + QString::number(percent);
        },
        [&](int&) {
            PercentFinished->setValue(std::clamp(percent, 0, 100));
            // The window waits on the calculation: the note shows its
            // progress at once.
            CalculateNote->repaint();
        });
}

void Statistics::DisplayStatistics()
{
    ReportedHandler::run(state_, QStringLiteral("Error displaying statistics"), [&](int& step) {
        if (MainOB[3]->isChecked())
            return;
        const int o = AHOB[0]->isChecked() ? R::CountOffset : 0;
        const int s = AHScroll->value();
        StatsPicture::Drawing history;
        StatsPicture::Drawing summary;
        history.tableColour = summary.tableColour =
            FixedColours::fromNumber(state_.settings.value(Slot::TableColour)).value_or(Qt::black);
        history.included = summary.included = calc_.included;
        for (int k = 1; k <= 8; ++k)
            history.rowHeadings << plain(SACB[static_cast<size_t>(k)]->text());
        history.rowHeadings << plain(TotalLabel->text());
        summary.rowHeadings = history.rowHeadings;
        step = 2;
        const StatsTable& ah = calc_.results.AnnualHistory;
        for (int j = 1; j <= ShownYears; ++j)
            history.headings << ah.text(R::YearRow, j + s);
        for (int i = 1; i <= R::TotalsRow; ++i) {
            QStringList row;
            for (int j = 1; j <= ShownYears; ++j)
                row << ah.text(i + o, j + s);
            history.rows << row;
        }
        step = 3;
        const StatsTable& os = calc_.results.SummaryTable;
        for (int j = 1; j <= R::SummaryColumns; ++j)
            summary.headings << os.text(R::HeadingsRow, j);
        for (int i = 1; i <= R::TotalsRow; ++i) {
            QStringList row;
            for (int j = 1; j <= R::SummaryColumns; ++j)
                row << os.text(i, j);
            summary.rows << row;
        }
        AH->draw(history);
        OS->draw(summary);
    });
}

void Statistics::switchDisplay(int index)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error switching statistics displays"),
        [&](int& step) {
            if (index == 1 || index == 2) {
                BusyPointer busy(state_);
                const bool history = index == 2;
                AHOBs->setVisible(history);
                HeadPanel->setText(history ? QStringLiteral("Annual History")
                                           : QStringLiteral("Summary"));
                HeadPanel->show();
                GasPanel->hide();
                AHScroll->setVisible(history);
                AH->setVisible(history);
                OS->setVisible(!history);
            } else {
                GasPanel->show();
                GasPanel->raise();
                HeadPanel->hide();
            }
            enableExport();
            step = 4;
            if (calculated())
                DisplayStatistics();
        },
        [&] {
            return std::pair{index, 0};
        });
}

void Statistics::chooseHistoryType()
{
    ReportedHandler::run(state_, QStringLiteral("Error selecting annual history type"), [&](int&) {
        if (!calculated())
            return;
        BusyPointer busy(state_);
        DisplayStatistics();
    });
}

void Statistics::scrollHistory(int position)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error scrolling statistics annual history"),
        [&](int&) {
            if (calculated())
                DisplayStatistics();
            else if (position != 0)
                AHScroll->setValue(0);
        },
        [&] {
            return std::pair{position, 0};
        });
}

void Statistics::includeCategory(int category)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting statistics line eliminator"),
        [&](int& step) {
            calc_.included[static_cast<size_t>(category)] =
                SACB[static_cast<size_t>(category)]->isChecked();
            if (!calculated())
                return;
            BusyPointer busy(state_);
            step = 2;
            calc_.ComputeSummaryTable(1);
            step = 3;
            calc_.ComputeAnnualHistory(1);
            step = 4;
            DisplayStatistics();
        },
        [&] {
            return std::pair{category, 0};
        });
}

StatisticsPrintout Statistics::printout() const
{
    StatisticsPrintout p;
    for (size_t i = 1; i <= 4; ++i)
        p.TopLabel[i] = plain(TopLabel[i]->text());
    p.TMoLabel = TMoLabel->text();
    p.TMiLabel = TMiLabel->text();
    for (size_t k = 1; k <= 8; ++k)
        p.categoryTitle[k] = plain(SACB[k]->text());
    p.fuelTitle = plain(GasPanel->title());
    p.economyLabel = GasLabel[4]->text();
    p.perMileLabel = GasLabel[5]->text();
    p.quantities = AHOB[0]->isChecked();
    p.firstYear = AHScroll->value();
    p.included = calc_.included;
    return p;
}

void Statistics::print()
{
    QPrinter* printer = printer_;
    const bool ready =
        ReportedHandler::run(state_, QStringLiteral("Error preparing to print"), [&](int& step) {
            if (!calculated()) {
                state_.report.show(QStringLiteral("Statistics must be calculated before printing"),
                                   0);
                printer = nullptr;
                return;
            }
            step = 2;
            if (!printer) {
                ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer = printer_ = ownPrinter_.get();
            }
            PreparePrinter(*printer,
                           QStringLiteral("Statistics for ") + state_.settings[Slot::VehicleName]);
            // A cancelled set-up prints nothing and says nothing.
            if (!dialogs_.setUpPrinter(this, *printer))
                printer = nullptr;
        });
    if (!ready || !printer)
        return;
    std::unique_ptr<QPrinterSurface> own;
    PrintSurface* surface = surfaceFor_ ? surfaceFor_(*printer) : nullptr;
    if (!surface) {
        own = std::make_unique<QPrinterSurface>(*printer);
        surface = own.get();
    }
    const StatisticsPrintout p = printout();
    StatisticsReport(state_, *surface, calc_.range, calc_.results, p).PrintStatistics();
}

QString Statistics::exportCsv()
{
    const bool history = MainOB[2]->isChecked();
    int step = 1;
    int reached = 0;
    try {
        if (!figures_ || MainOB[3]->isChecked())
            return {};
        const QString suggested = QDir::current().filePath(
            state_.settings[Slot::FileBaseName] +
            (history ? QStringLiteral("-History.csv") : QStringLiteral("-Summary.csv")));
        const std::optional<QString> chosen = dialogs_.saveFileName(
            this, QStringLiteral("Export CSV"), suggested, CsvSaveFilter, true);
        if (!chosen)
            return {};
        step = 2;
        const StatisticsPrintout shown = printout();
        const QList<QStringList> records =
            history ? StatisticsCsv::HistoryRecords(calc_.results, shown)
                    : StatisticsCsv::SummaryRecords(calc_.results, shown);
        step = 3;
        BusyPointer busy(state_);
        WriteCsvFile(*chosen, records, reached);
        return *chosen;
    } catch (...) {
        state_.ReportError(QStringLiteral("Error exporting CSV file"), caughtFailure(), step,
                           history ? 2 : 1, reached);
    }
    return {};
}

void Statistics::done(int result)
{
    ReportedHandler::runPlain(
        state_,
        [](const Failure& f, int step) {
            return QStringLiteral("Error unloading statistics form: ") + f.text +
                   QStringLiteral(", ") + QString::number(step);
        },
        [&](int&) {
            calc_.results.clear();
            ModalWindow::done(result);
        });
}

} // namespace mainapp
