/*
 * Builds the modal statistics window and drives it: the range boxes feed calc_.range, a
 * calculation fills calc_.results, and the two table pictures and the fuel panel show what is in
 * there. calculate() copies the boxes in, runs the calculation with callbacks that show its
 * progress and results, then writes the range back to the boxes. The caption of the calculate
 * button doubles as state: until it reads "Recalculate", changing the display, the years or the
 * categories redraws no table, and printing is refused. Export goes by figures_, the value
 * returned by the calculation. Printing and export both take a snapshot of captions and choices
 * from printout(), so they follow what the window shows.
 */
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

// Year columns passed to the history picture at a time. The scroll bar's range and page step and
// the loops in DisplayStatistics() all use it, so at the last scroll position the seventh column
// drawn is exactly the table's last one.
constexpr int ShownYears = 7;
const QString Calculate = QStringLiteral("Calculate");
// calculated() compares the button's caption, without its key mark, with this text. It must match
// the caption given in setRecalcCaption() letter for letter, or the window would go on behaving as
// if nothing had been calculated.
const QString Recalculate = QStringLiteral("Recalculate");

// Gives the members of a numbered group of widgets their object names: "GS" and 5 make "GS(5)".
QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A user's text shown on a button or check box, where "&" would mark a key.
QString literal(const QString& text)
{
    // "Oil & Filter" becomes "Oil && Filter", which Qt draws with a single ampersand and no
    // underlined key. plain() turns it back for tables, printing and export.
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A caption as it reads, without the mark of its key.
QString plain(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark is dropped and the character after it is taken as it stands, so "Re&calculate"
        // gives "Recalculate" and "Oil && Filter" gives "Oil & Filter". An ampersand at the very
        // end marks nothing and is kept.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

// Makes the sunken, right-aligned box used for a computed figure. The accessible name is needed
// because the label's own text is just a number; mouse selection lets the user copy it.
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

// The printer may be null, in which case print() makes one when it is first needed.
Statistics::Statistics(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs,
                       QPrinter* printer)
    : ModalWindow(mainWindow), state_(state), dialogs_(dialogs), printer_(printer), calc_(state)
{
    setObjectName(QStringLiteral("Statistics"));
    setHelpSection(QStringLiteral("statistics"));
    setSizeGripEnabled(true);
    // The widgets must exist before openWindow(), which writes the defaults into them.
    buildControls();
    openWindow();
}

Statistics::~Statistics() = default;

// Lays out the range boxes and the totals beside them. Label i belongs to box i for 1 to 4, where
// 1 and 2 are dates and 3 and 4 are readings; labels 6 to 8 caption the three averages. Entries 0
// and 5 of rangeLabel_ get no widget here, so a loop over the labels must step round them.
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
        rangeLabel_[static_cast<size_t>(i)] = label;
    }
    for (int i = 1; i <= 4; ++i) {
        auto* box = new FilteredTextBox(parent);
        box->setObjectName(arrayName("TextBox", i));
        // The box number is captured by value because the loop variable is gone by the time a key
        // is typed. filterKey() needs the number to choose between the date and the reading rules.
        box->setFilter([this, i](int code) { return filterKey(i, code); });
        box->setMinimumWidth(90);
        // As the label's buddy, the box takes the focus when the key marked in the caption is
        // pressed.
        rangeLabel_[static_cast<size_t>(i)]->setBuddy(box);
        rangeBox_[static_cast<size_t>(i)] = box;
    }
    totalMonthsLabel_ = new QLabel(QStringLiteral("Total Months:"), parent);
    totalMonthsLabel_->setObjectName(QStringLiteral("TMoLabel"));
    totalMonths_ = valueLabel(parent, "TMo", QStringLiteral("Total Months"));
    totalMilesLabel_ = new QLabel(QStringLiteral("Total Miles:"), parent);
    totalMilesLabel_->setObjectName(QStringLiteral("TMiLabel"));
    totalMiles_ = valueLabel(parent, "TMi", QStringLiteral("Total Miles"));
    perYear_ = valueLabel(parent, "AY", QStringLiteral("Avg. Miles Per Year"));
    perMonth_ = valueLabel(parent, "AM", QStringLiteral("Avg. Miles Per Month"));
    perWeek_ = valueLabel(parent, "AW", QStringLiteral("Avg. Miles Per Week"));

    grid->addWidget(rangeLabel_[1], 0, 0);
    grid->addWidget(rangeBox_[1], 0, 1);
    grid->addWidget(rangeLabel_[2], 1, 0);
    grid->addWidget(rangeBox_[2], 1, 1);
    grid->addWidget(rangeLabel_[3], 0, 2);
    grid->addWidget(rangeBox_[3], 0, 3);
    grid->addWidget(rangeLabel_[4], 1, 2);
    grid->addWidget(rangeBox_[4], 1, 3);
    grid->addWidget(totalMonthsLabel_, 0, 4);
    grid->addWidget(totalMonths_, 0, 5);
    grid->addWidget(totalMilesLabel_, 1, 4);
    grid->addWidget(totalMiles_, 1, 5);
    grid->addWidget(rangeLabel_[6], 0, 6);
    grid->addWidget(perYear_, 0, 7);
    grid->addWidget(rangeLabel_[7], 1, 6);
    grid->addWidget(perMonth_, 1, 7);
    grid->addWidget(rangeLabel_[8], 2, 6);
    grid->addWidget(perWeek_, 2, 7);
    grid->setColumnStretch(8, 1);
    // The column of buttons beside the range is the taller: the range keeps
    // to the top.
    grid->setRowStretch(3, 1);
}

// Builds what lies under the display buttons: heading, cost or quantity choice, both pictures, the
// row check boxes, the fuel panel and the progress note. They are children of area_, which also
// receives them through its set calls so that it can arrange them.
void Statistics::buildTables()
{
    area_ = new StatsTableArea(this);
    area_->setObjectName(QStringLiteral("TableArea"));

    displayHeading_ = new QLabel(QStringLiteral("Summary"), area_);
    displayHeading_->setObjectName(QStringLiteral("HeadPanel"));
    displayHeading_->setFrameShape(QFrame::Panel);
    displayHeading_->setFrameShadow(QFrame::Raised);
    displayHeading_->setAlignment(Qt::AlignCenter);
    QFont headFont = displayHeading_->font();
    headFont.setBold(true);
    headFont.setPointSizeF(headFont.pointSizeF() * 1.15);
    displayHeading_->setFont(headFont);
    // Measured after the larger bold font is set, so that the height fits the enlarged text.
    displayHeading_->setMinimumHeight(displayHeading_->sizeHint().height() + 10);

    historyTypeFrame_ = new QFrame(area_);
    historyTypeFrame_->setObjectName(QStringLiteral("AHOBs"));
    auto* choice = new QHBoxLayout(historyTypeFrame_);
    choice->setContentsMargins(4, 0, 4, 0);
    // Index 1 is cost and index 0 is quantity. DisplayStatistics() and printout() test button 0 to
    // decide which figures are wanted, so the two must not be swapped.
    historyTypeButton_[1] = new QRadioButton(QStringLiteral("Cos&t"), historyTypeFrame_);
    historyTypeButton_[1]->setObjectName(QStringLiteral("AHOB(1)"));
    historyTypeButton_[1]->setChecked(true);
    historyTypeButton_[0] = new QRadioButton(QStringLiteral("&Qty."), historyTypeFrame_);
    historyTypeButton_[0]->setObjectName(QStringLiteral("AHOB(0)"));
    choice->addWidget(historyTypeButton_[1]);
    choice->addWidget(historyTypeButton_[0]);
    auto* choiceGroup = new QButtonGroup(historyTypeFrame_);
    choiceGroup->addButton(historyTypeButton_[1], 1);
    choiceGroup->addButton(historyTypeButton_[0], 0);
    // One choice toggles two buttons, one off and one on. Acting on the button that goes on
    // redraws the table once instead of twice.
    connect(choiceGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            chooseHistoryType();
    });

    summaryTable_ = new StatsPicture(StatsPicture::Kind::Summary, area_);
    summaryTable_->setObjectName(QStringLiteral("OS"));
    summaryTable_->setAccessibleName(QStringLiteral("Summary table"));
    historyTable_ = new StatsPicture(StatsPicture::Kind::History, area_);
    historyTable_->setObjectName(QStringLiteral("AH"));
    historyTable_->setAccessibleName(QStringLiteral("Annual history table"));
    historyScroll_ = new QScrollBar(Qt::Horizontal, area_);
    historyScroll_->setObjectName(QStringLiteral("AHScroll"));
    historyScroll_->setAccessibleName(QStringLiteral("Years shown"));
    // Reached by Tab like the other controls, so the arrow keys can move
    // through the years without a mouse.
    historyScroll_->setFocusPolicy(Qt::StrongFocus);
    // Position p shows year columns p + 1 to p + 7, never beyond column 50.
    historyScroll_->setRange(0, R::HistoryColumns - ShownYears);
    // A page is a full set of years: position 0 shows columns 1 to 7 and a page further, position
    // 7, shows 8 to 14, with no year skipped or repeated. Near the end the range cuts the move
    // short.
    historyScroll_->setPageStep(ShownYears);
    historyScroll_->setSingleStep(1);
    connect(historyScroll_, &QScrollBar::valueChanged, this, [this](int p) { scrollHistory(p); });

    // Eight categories and then the totals, the same order in which DisplayStatistics() fills the
    // row headings.
    QList<QWidget*> rowLabels;
    for (int k = 1; k <= 8; ++k) {
        auto* box = new QCheckBox(area_);
        box->setObjectName(arrayName("SACB", k));
        box->setChecked(true);
        // The clicked signal does not come from setChecked(), so setting a box in code starts no
        // recomputation. It also means that calc_.included is not written until a click, so it has
        // to start out agreeing with boxes that begin checked.
        connect(box, &QCheckBox::clicked, this, [this, k] { includeCategory(k); });
        includeBox_[static_cast<size_t>(k)] = box;
        rowLabels << box;
    }
    totalsLabel_ = new QLabel(QStringLiteral("Totals:"), area_);
    totalsLabel_->setObjectName(QStringLiteral("TotalLabel"));
    QFont bold = totalsLabel_->font();
    bold.setBold(true);
    totalsLabel_->setFont(bold);
    rowLabels << totalsLabel_;

    area_->setHead(displayHeading_, historyTypeFrame_);
    area_->setRowLabels(rowLabels);
    area_->setPictures(summaryTable_, historyTable_, historyScroll_);

    // Needs area_ as parent, and must run before setCover() because it creates fuelPanel_.
    buildFuelPanel();
    area_->setCover(fuelPanel_);

    calculatingNote_ = new QFrame(area_);
    calculatingNote_->setObjectName(QStringLiteral("CalculateNote"));
    calculatingNote_->setFrameShape(QFrame::Panel);
    calculatingNote_->setFrameShadow(QFrame::Raised);
    calculatingNote_->setAutoFillBackground(true);
    auto* note = new QVBoxLayout(calculatingNote_);
    auto* noteText = new QLabel(QStringLiteral("Calculating..."), calculatingNote_);
    noteText->setAlignment(Qt::AlignCenter);
    noteText->setFont(bold);
    meter_ = new QProgressBar(calculatingNote_);
    meter_->setObjectName(QStringLiteral("PercentFinished"));
    meter_->setAccessibleName(QStringLiteral("Calculating"));
    meter_->setRange(0, 100);
    note->addWidget(noteText);
    note->addWidget(meter_);
    calculatingNote_->hide();
    area_->setNote(calculatingNote_);
}

// Builds the fuel display under two numberings. fuelCaption_ counts from 0: 0 to 3 are the gallon
// rows, 4 to 6 the tank rows and 7 to 9 the tank column heads. fuelFigure_ counts from 1: 1 to 4
// are the gallon figures and 5 to 13 the tank figures, row by row. showUnits() and
// showFuelFigures() rely on both.
void Statistics::buildFuelPanel()
{
    fuelPanel_ = new QGroupBox(area_);
    fuelPanel_->setObjectName(QStringLiteral("GasPanel"));
    fuelPanel_->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(fuelPanel_);
    auto* panel = new QHBoxLayout;
    outer->addLayout(panel);
    // The figures keep to the top of a tall window.
    outer->addStretch(1);

    const auto label = [](QWidget* parent, int index, const QString& caption) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(arrayName("GasLabel", index));
        return l;
    };
    // Accessible names to start with; showUnits() replaces them once the units are known. Entry 0
    // is a filler, so that the index equals the figure's number.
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
    // Makes a figure and stores it under its number, the same number that showFuelFigures() uses
    // to look it up in the results.
    const auto figure = [&](QWidget* parent, int index) {
        auto* l = valueLabel(parent, "", QLatin1String(names[static_cast<size_t>(index)]));
        l->setObjectName(arrayName("GS", index));
        fuelFigure_[static_cast<size_t>(index)] = l;
        return l;
    };

    gallonsFrame_ = new QGroupBox(QStringLiteral("Gallons Used"), fuelPanel_);
    gallonsFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* gallons = new QGridLayout(gallonsFrame_);
    const std::array<const char*, 4> gallonCaptions{"Total:", "Avg./Year",
                                                    "Avg./Month:", "Avg./Week:"};
    for (int i = 0; i < 4; ++i) {
        fuelCaption_[static_cast<size_t>(i)] =
            label(gallonsFrame_, i, QLatin1String(gallonCaptions[static_cast<size_t>(i)]));
        gallons->addWidget(fuelCaption_[static_cast<size_t>(i)], i, 0);
        gallons->addWidget(figure(gallonsFrame_, i + 1), i, 1);
    }

    tankFrame_ = new QGroupBox(QStringLiteral("Tank Stats"), fuelPanel_);
    tankFrame_->setObjectName(QStringLiteral("Frame2"));
    auto* tank = new QVBoxLayout(tankFrame_);
    tankHolder_ = new QFrame(tankFrame_);
    tankHolder_->setObjectName(QStringLiteral("GasHolder"));
    auto* holder = new QGridLayout(tankHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    const std::array<const char*, 3> heads{"Avg.", "High", "Low"};
    for (int c = 0; c < 3; ++c) {
        QLabel* head = label(tankHolder_, 7 + c, QLatin1String(heads[static_cast<size_t>(c)]));
        head->setAlignment(Qt::AlignCenter);
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        fuelCaption_[7 + static_cast<size_t>(c)] = head;
        holder->addWidget(head, 0, c + 1);
    }
    const std::array<const char*, 3> rows{
        "Miles Per Gallon:", "Cost Per Mile:", "Cost Per Gallon:"};
    for (int r = 0; r < 3; ++r) {
        QLabel* l = label(tankHolder_, 4 + r, QLatin1String(rows[static_cast<size_t>(r)]));
        fuelCaption_[4 + static_cast<size_t>(r)] = l;
        holder->addWidget(l, r + 1, 0);
        // Figures run along the rows from 5. Row 1, column 2 gives 5 + 3 + 2 = 10, the lowest cost
        // per mile; the last cell, row 2 and column 2, gives 13.
        for (int c = 0; c < 3; ++c)
            holder->addWidget(figure(tankHolder_, 5 + 3 * r + c), r + 1, c + 1);
    }
    tank->addWidget(tankHolder_);
    tank->addStretch(1);

    panel->addWidget(gallonsFrame_, 2);
    panel->addWidget(tankFrame_, 3);
    fuelPanel_->hide();
}

// Creates the whole window and joins its signals. The display buttons come before buildTables(),
// and the tab order is set last because it refers to widgets from each of the building methods.
void Statistics::buildControls()
{
    auto* top = new QWidget(this);
    buildRange(top);

    calculateButton_ = new QPushButton(QStringLiteral("&Calculate"), this);
    calculateButton_->setObjectName(QStringLiteral("ReCalcButton"));
    // Enter in the window calculates. The other buttons give up auto-default, since otherwise
    // whichever had the focus would take over as the default button.
    calculateButton_->setDefault(true);
    printButton_ = new QPushButton(QStringLiteral("&Print..."), this);
    printButton_->setObjectName(QStringLiteral("PrintButton"));
    printButton_->setAutoDefault(false);
    exportButton_ = new QPushButton(QStringLiteral("E&xport CSV..."), this);
    exportButton_->setObjectName(QStringLiteral("ExportButton"));
    exportButton_->setAccessibleName(QStringLiteral("Export CSV"));
    exportButton_->setAutoDefault(false);
    // There is nothing to write before a calculation.
    exportButton_->setEnabled(false);
    closeButton_ = new QPushButton(QStringLiteral("C&lose"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setAutoDefault(false);
    connect(calculateButton_, &QPushButton::clicked, this, [this] { calculate(); });
    connect(printButton_, &QPushButton::clicked, this, [this] { print(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportCsv(); });
    // In Qt reject() goes on to done(), which clears the results before the window closes.
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        ReportedHandler::run(state_, QStringLiteral("Error closing statistics"),
                             [&](int&) { reject(); });
    });

    auto* displays = new QHBoxLayout;
    mainGroup_ = new QButtonGroup(this);
    // Indexed by the button's id, with entry 0 unused. The third button stays blank until
    // SetStatisticsDefaults() gives it the title of category 1.
    const std::array<const char*, 4> captions{"", "&Summary", "&Annual History", ""};
    for (int i = 1; i <= 3; ++i) {
        auto* b = new QRadioButton(QLatin1String(captions[static_cast<size_t>(i)]), this);
        b->setObjectName(arrayName("MainOB", i));
        mainGroup_->addButton(b, i);
        displays->addWidget(b);
        displayButton_[static_cast<size_t>(i)] = b;
    }
    // Checked before the signal is connected. Otherwise switchDisplay() would run at once and use
    // the heading, pictures and fuel panel, which buildTables() has not yet made.
    displayButton_[1]->setChecked(true);
    displays->addStretch(1);
    connect(mainGroup_, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (on)
            switchDisplay(i);
    });

    buildTables();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(calculateButton_);
    buttons->addWidget(printButton_);
    buttons->addWidget(exportButton_);
    buttons->addWidget(closeButton_);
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
    historyTypeFrame_->hide();
    historyTable_->hide();
    historyScroll_->hide();

    // Without this, Tab would follow the order in which the widgets were created. It goes through
    // the range, the buttons, the choice of display, the history's own controls and finally the
    // category boxes; the loop below links each neighbouring pair.
    QList<QWidget*> order{rangeBox_[1],          rangeBox_[2],      rangeBox_[3],
                          rangeBox_[4],          calculateButton_,  printButton_,
                          exportButton_,         closeButton_,      displayButton_[1],
                          displayButton_[2],     displayButton_[3], historyTypeButton_[1],
                          historyTypeButton_[0], historyScroll_};
    for (int k = 1; k <= 8; ++k)
        order << includeBox_[static_cast<size_t>(k)];
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    rangeBox_[1]->setFocus();
}

void Statistics::openWindow()
{
    // Placing the window comes with showing it.
    ReportedHandler::run(state_, QStringLiteral("Error loading statistics form"), [&](int& step) {
        step = 2;
        SetStatisticsDefaults();
    });
}

// Fills the window from the settings: colours, title, starting range, category titles and units.
// calc_.range gets its hour flag and units here, before its shownReading() is used to write the
// readings into the boxes.
void Statistics::SetStatisticsDefaults()
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting statistics defaults"), [&](int& step) {
            Settings& s = state_.settings;
            // Black stands in when the setting yields no colour; DisplayStatistics() falls back in
            // the same way for the tables.
            const QColor colour =
                FixedColours::fromNumber(s.value(Slot::TableColour)).value_or(Qt::black);
            // Figures 1 to 4, the gallons used, take the table colour. The tank figures keep the
            // normal text colour.
            for (int i = 1; i <= 4; ++i) {
                QPalette p = fuelFigure_[static_cast<size_t>(i)]->palette();
                p.setColor(QPalette::WindowText, colour);
                fuelFigure_[static_cast<size_t>(i)]->setPalette(p);
            }
            QPalette bar = meter_->palette();
            bar.setColor(QPalette::Highlight, colour);
            meter_->setPalette(bar);

            step = 2;
            setWindowTitle(QStringLiteral("Statistics: ") + s[Slot::VehicleName]);

            step = 3;
            StatsRange& range = calc_.range;
            range.hour = s.isHour();
            range.units = Units::Conversion::of(s);
            const QDate today = state_.today();
            // A start date that cannot be read leaves its box empty. The end date starts as today,
            // whatever the settings hold.
            const QDate start = Text::parseDate(s[Slot::StartDate], today);
            rangeBox_[1]->setUnfilteredText(start.isValid() ? Text::shortDate(start) : QString());
            rangeBox_[2]->setUnfilteredText(Text::shortDate(today));
            // The two readings are tested differently: a numeric start reading is shown even when
            // it is zero, while the highest reading must be above zero or its box stays empty.
            rangeBox_[3]->setUnfilteredText(Text::isNumeric(s[Slot::StartReading])
                                                ? range.shownReading(s[Slot::StartReading])
                                                : QString());
            rangeBox_[4]->setUnfilteredText(s.value(Slot::HighestReading) > 0
                                                ? range.shownReading(s[Slot::HighestReading])
                                                : QString());

            step = 4;
            // The title of category 1 names the fuel display, so the same text appears on the
            // panel, the third display button and the first row's check box. It comes from the
            // settings and goes through literal() in each place.
            const QString fuel = s[Slot::categoryTitle(1)];
            fuelPanel_->setTitle(literal(fuel));
            displayButton_[3]->setText(literal(fuel));

            step = 5;
            for (int k = 1; k <= 8; ++k)
                includeBox_[static_cast<size_t>(k)]->setText(literal(s[Slot::categoryTitle(k)]));

            step = 6;
            showUnits(range.units);
            // Comes last, when the row labels and captions have the texts they will be laid out
            // with.
            area_->place();
        });
}

// Replaces the mile and gallon wording given while building with that of the chosen units, both in
// the captions and in the names a screen reader speaks.
void Statistics::showUnits(const Units::Conversion& units)
{
    // "Mile", "Km" or "Hour"; "Miles", "Kilometres" or "Hours".
    const QString one = units.distanceSingular();
    const QString distance = units.distanceWord();
    rangeLabel_[3]->setText(QStringLiteral("Start &") + one + QStringLiteral(":"));
    // The key mark goes behind the first letter, so that this caption's key differs from that of
    // the start reading: "Start &Mile:" and "End M&ile:", or "Start &Hour:" and "End H&our:".
    rangeLabel_[4]->setText(QStringLiteral("End ") + one.left(1) + QStringLiteral("&") +
                            one.mid(1) + QStringLiteral(":"));
    // These three arrays run in parallel: entry i of each is the box, the caption and the wording
    // of one figure. A change of order in one needs the same change in the others.
    const std::array<QLabel*, 4> figures{totalMiles_, perYear_, perMonth_, perWeek_};
    const std::array<QLabel*, 4> captions{totalMilesLabel_, rangeLabel_[6], rangeLabel_[7],
                                          rangeLabel_[8]};
    const std::array<QString, 4> names{
        QStringLiteral("Total ") + distance,
        QStringLiteral("Avg. ") + distance + QStringLiteral(" Per Year"),
        QStringLiteral("Avg. ") + distance + QStringLiteral(" Per Month"),
        QStringLiteral("Avg. ") + distance + QStringLiteral(" Per Week")};
    for (size_t i = 0; i < names.size(); ++i) {
        captions[i]->setText(names[i] + QStringLiteral(":"));
        figures[i]->setAccessibleName(names[i]);
    }

    const QString volume = units.volumeWord();
    const QString perVolume = QStringLiteral("Cost Per ") + units.volumeSingular();
    const QString perDistance = QStringLiteral("Cost Per ") + one;
    gallonsFrame_->setTitle(volume + QStringLiteral(" Used"));
    // printout() reads captions 4 and 5 back from the labels, so this wording also goes to the
    // report and the export.
    fuelCaption_[4]->setText(units.economyPhrase() + QStringLiteral(":"));
    fuelCaption_[5]->setText(perDistance + QStringLiteral(":"));
    fuelCaption_[6]->setText(perVolume + QStringLiteral(":"));
    // The screen reader's names: "Total gallons", "Highest litres per
    // 100 km" and the like. In litres per 100 km the highest figure is the
    // fill-up of the most fuel for its distance.
    const QString v = volume.toLower();
    const std::array<QString, 13> figureNames{
        QStringLiteral("Total ") + v,
        QStringLiteral("Average ") + v + QStringLiteral(" per year"),
        QStringLiteral("Average ") + v + QStringLiteral(" per month"),
        QStringLiteral("Average ") + v + QStringLiteral(" per week"),
        QStringLiteral("Average ") + units.economyPhrase().toLower(),
        QStringLiteral("Highest ") + units.economyPhrase().toLower(),
        QStringLiteral("Lowest ") + units.economyPhrase().toLower(),
        QStringLiteral("Average ") + perDistance.toLower(),
        QStringLiteral("Highest ") + perDistance.toLower(),
        QStringLiteral("Lowest ") + perDistance.toLower(),
        QStringLiteral("Average ") + perVolume.toLower(),
        QStringLiteral("Highest ") + perVolume.toLower(),
        QStringLiteral("Lowest ") + perVolume.toLower()};
    // The list counts from 0 and the figures from 1: entry 0, the total, belongs to figure 1, and
    // entry 12 to figure 13.
    for (size_t i = 0; i < figureNames.size(); ++i)
        fuelFigure_[i + 1]->setAccessibleName(figureNames[i]);
}

// Applies the date rules to keys typed in boxes 1 and 2 and the reading rules to boxes 3 and 4.
// The result starts at 0, which is what the box gets if the rule fails before giving an answer.
int Statistics::filterKey(int box, int code)
{
    int result = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error filtering statistics input"),
        [&](int&) { result = box <= 2 ? StatsKeys::dateKey(code) : StatsKeys::readingKey(code); },
        [&] {
            // Gives the handler the box and the key code to go with an error.
            return std::pair{box, code};
        });
    return result;
}

// Takes the answer from the button's caption instead of a flag. A new wording or a translation of
// the caption would therefore change how the display, scroll, category and print handlers behave.
bool Statistics::calculated() const
{
    return plain(calculateButton_->text()) == Recalculate;
}

// Both captions mark the letter C, so the same key works before and after the first calculation.
void Statistics::setRecalcCaption(bool done)
{
    calculateButton_->setText(done ? QStringLiteral("Re&calculate") : QStringLiteral("&Calculate"));
}

// Export needs figures and a table on display. calculate() changes the first and switchDisplay()
// the second, so both call this afterwards.
void Statistics::enableExport()
{
    // The fuel figures are no table: only the summary and the history go out.
    exportButton_->setEnabled(figures_ && !displayButton_[3]->isChecked());
}

// Hands the texts over as typed, with no check here. Entry 0 of boxText is not used, in step with
// the numbering of the boxes.
void Statistics::readRange()
{
    for (size_t i = 1; i <= 4; ++i)
        calc_.range.boxText[i] = rangeBox_[i]->text();
}

// Copies the calculation's view of the range back into the window, including box texts that it has
// changed. A box that already agrees is left untouched.
void Statistics::showRange()
{
    const StatsRange& r = calc_.range;
    for (size_t i = 1; i <= 4; ++i)
        if (rangeBox_[i]->text() != r.boxText[i])
            rangeBox_[i]->setUnfilteredText(r.boxText[i]);
    Accessibility::showFigure(totalMonths_, r.totalMonths);
    Accessibility::showFigure(totalMiles_, r.totalMiles);
    Accessibility::showFigure(perYear_, r.perYear);
    Accessibility::showFigure(perMonth_, r.perMonth);
    Accessibility::showFigure(perWeek_, r.perWeek);
}

void Statistics::showFuelFigures()
{
    for (size_t i = 1; i <= R::FuelFigures; ++i)
        Accessibility::showFigure(fuelFigure_[i], calc_.results.fuelFigure[i]);
}

// Runs a calculation from start to finish. The range is read first because calc_ works from its
// own copy, not from the boxes.
void Statistics::calculate()
{
    readRange();
    // The calculation talks to the window through these four callbacks, which run while
    // CalculateStatistics() is still at work.
    StatisticsCalc::Progress progress;
    progress.begin = [this] {
        showRange();
        calculatingNote_->show();
        // The note shares its parent with the pictures and with the fuel panel, which
        // switchDisplay() raises, so it has to be lifted above them to be seen.
        calculatingNote_->raise();
    };
    progress.meter = [this](int percent) { SetMeter(percent); };
    // DisplayStatistics() is called directly, without asking calculated(): on a first calculation
    // the caption has not changed yet, and the check would leave the tables undrawn.
    progress.display = [this] {
        showFuelFigures();
        DisplayStatistics();
    };
    // The new caption is what opens the way for redrawing on later changes and for printing.
    progress.end = [this] {
        calculatingNote_->hide();
        setRecalcCaption(true);
    };
    // enableExport() reads figures_, so it must follow this assignment.
    figures_ = calc_.CalculateStatistics(progress);
    enableExport();
    // Hidden here as well, for a calculation that returns without calling the end callback.
    calculatingNote_->hide();
    // Shown once more because the totals and averages may have been worked out since the begin
    // callback ran.
    showRange();
}

// Moves the progress bar. An error message from here includes the percentage that was being set.
void Statistics::SetMeter(int percent)
{
    ReportedHandler::runPlain(
        state_,
        [percent](const Failure& f, int) {
            return QStringLiteral("Error setting statistics calculation completion meter: ") +
                   f.text + QStringLiteral(", ") + QString::number(percent);
        },
        [&](int&) {
            // QProgressBar ignores a value outside its range, so 101 would leave the bar where it
            // was; clamped, it shows 100.
            meter_->setValue(std::clamp(percent, 0, 100));
            // The window waits on the calculation: the note shows its
            // progress at once.
            calculatingNote_->repaint();
        });
}

// Copies the visible part of both results tables into drawings and gives them to the pictures. It
// computes nothing, so after a change in the included categories the tables in calc_.results must
// be recomputed first.
void Statistics::DisplayStatistics()
{
    ReportedHandler::run(state_, QStringLiteral("Error displaying statistics"), [&](int& step) {
        // The fuel panel covers the tables, so drawing them would be wasted. switchDisplay() calls
        // again when the user goes back to a table.
        if (displayButton_[3]->isChecked())
            return;
        // Costs and quantities share one history table, with the quantity rows CountOffset further
        // down. This offset is all that sets the two views apart.
        const int o = historyTypeButton_[0]->isChecked() ? R::CountOffset : 0;
        const int s = historyScroll_->value();
        StatsPicture::Drawing history;
        StatsPicture::Drawing summary;
        history.tableColour = summary.tableColour =
            FixedColours::fromNumber(state_.settings.value(Slot::TableColour)).value_or(Qt::black);
        history.included = summary.included = calc_.included;
        // The check boxes hold button text with doubled ampersands; the pictures get it as it
        // reads.
        for (int k = 1; k <= 8; ++k)
            history.rowHeadings << plain(includeBox_[static_cast<size_t>(k)]->text());
        history.rowHeadings << plain(totalsLabel_->text());
        summary.rowHeadings = history.rowHeadings;
        step = 2;
        const StatsTable& ah = calc_.results.AnnualHistory;
        // The years stand in one row for both views, so the scroll position is added here but not
        // the row offset.
        for (int j = 1; j <= ShownYears; ++j)
            history.headings << ah.text(R::YearRow, j + s);
        // With the scroll bar at 3, each row takes columns 4 to 10 of the table. The bar's maximum
        // is HistoryColumns less 7, so j + s cannot pass the last column.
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
        historyTable_->draw(history);
        summaryTable_->draw(summary);
    });
}

// Shows display 1, 2 or 3. The tables are redrawn if there has been a calculation; before that,
// just the widgets are switched.
void Statistics::switchDisplay(int index)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error switching statistics displays"),
        [&](int& step) {
            if (index == 1 || index == 2) {
                BusyPointer busy(state_);
                const bool history = index == 2;
                historyTypeFrame_->setVisible(history);
                displayHeading_->setText(history ? QStringLiteral("Annual History")
                                                 : QStringLiteral("Summary"));
                displayHeading_->show();
                fuelPanel_->hide();
                historyScroll_->setVisible(history);
                historyTable_->setVisible(history);
                summaryTable_->setVisible(!history);
            } else {
                // The panel is laid over the tables, which keep their state beneath it. The other
                // branch sets each history control again, so nothing needs to be remembered for
                // the way back.
                fuelPanel_->show();
                fuelPanel_->raise();
                displayHeading_->hide();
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
        // Nothing has to be computed again, because the table holds both costs and quantities; the
        // redraw reads the other set of rows.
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
            // Before a calculation there are no years to move through, so the bar jumps back to
            // the start. Moved to 5, it is set to 0, which emits valueChanged and enters this
            // handler again; with position 0 neither branch applies and the chain ends.
            if (calculated())
                DisplayStatistics();
            else if (position != 0)
                historyScroll_->setValue(0);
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
            // Stored even before a calculation, so that the choice is already in calc_ when the
            // first one runs.
            calc_.included[static_cast<size_t>(category)] =
                includeBox_[static_cast<size_t>(category)]->isChecked();
            if (!calculated())
                return;
            BusyPointer busy(state_);
            step = 2;
            // Both tables are recomputed although one at most is on view, since switching,
            // printing and export read them later without recomputing. The range boxes are not
            // read here, so edits to them wait for the next calculate().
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

// Collects what the report and the export need from the window's present state. Key marks are
// removed, because captions such as "Start &Date:" would otherwise go out with the ampersand.
StatisticsPrintout Statistics::printout() const
{
    StatisticsPrintout p;
    for (size_t i = 1; i <= 4; ++i)
        p.rangeLabel[i] = plain(rangeLabel_[i]->text());
    p.totalMonthsLabel = totalMonthsLabel_->text();
    p.totalMilesLabel = totalMilesLabel_->text();
    for (size_t k = 1; k <= 8; ++k)
        p.categoryTitle[k] = plain(includeBox_[k]->text());
    p.fuelTitle = plain(fuelPanel_->title());
    p.economyLabel = fuelCaption_[4]->text();
    p.perMileLabel = fuelCaption_[5]->text();
    p.quantities = historyTypeButton_[0]->isChecked();
    // A position counted from 0: a value of 3 means that the first year on view is in column 4.
    p.firstYear = historyScroll_->value();
    p.included = calc_.included;
    return p;
}

// Checks that there is something to print, lets the user set up the printer and then runs the
// report. It prints from calc_, so text typed into the boxes since the last calculation does not
// appear.
void Statistics::print()
{
    // This copy also serves as the go-ahead: it is set to null when printing is refused or
    // cancelled, while printer_ keeps its value for the next attempt.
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
                // Kept in a member and also stored in printer_, so a later print from this window
                // uses the same printer object instead of making another.
                ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer = printer_ = ownPrinter_.get();
            }
            preparePrinter(*printer,
                           QStringLiteral("Statistics for ") + state_.settings[Slot::VehicleName]);
            // A cancelled set-up prints nothing and says nothing.
            if (!dialogs_.setUpPrinter(this, *printer))
                printer = nullptr;
        });
    if (!ready || !printer)
        return;
    std::unique_ptr<QPrinterSurface> own;
    // surfaceFor_ can supply a surface to draw on. If it is not set or gives null, one is made
    // here; own is declared outside the block so that the surface lives until the report is
    // finished.
    PrintSurface* surface = surfaceFor_ ? surfaceFor_(*printer) : nullptr;
    if (!surface) {
        own = std::make_unique<QPrinterSurface>(*printer);
        surface = own.get();
    }
    const StatisticsPrintout p = printout();
    StatisticsReport(state_, *surface, calc_.range, calc_.results, p).PrintStatistics();
}

// Writes the table on display to a file the user chooses. Returns the file's name, or an empty
// string when there was nothing to export, the user cancelled or the writing failed.
QString Statistics::exportCsv()
{
    const bool history = displayButton_[2]->isChecked();
    // Declared outside the try block because the catch block reports them: step tells how far the
    // export got, and reached is handed to writeCsvFile() first.
    int step = 1;
    int reached = 0;
    try {
        // The same condition as in enableExport(), tested again so that a call that does not come
        // from the button is covered too.
        if (!figures_ || displayButton_[3]->isChecked())
            return {};
        // Suggests a name in the current directory: a base name of "Car" gives "Car-History.csv"
        // or "Car-Summary.csv", so the two tables do not propose the same file.
        const QString suggested = QDir::current().filePath(
            state_.settings[Slot::FileBaseName] +
            (history ? QStringLiteral("-History.csv") : QStringLiteral("-Summary.csv")));
        const std::optional<QString> chosen = dialogs_.saveFileName(
            this, QStringLiteral("Export CSV"), suggested, CsvSaveFilter, true);
        if (!chosen)
            return {};
        // The captions and choices are taken after the dialog closes, then turned into records
        // before the file is written.
        step = 2;
        const StatisticsPrintout shown = printout();
        const QList<QStringList> records =
            history ? StatisticsCsv::historyRecords(calc_.results, shown)
                    : StatisticsCsv::summaryRecords(calc_.results, shown);
        step = 3;
        BusyPointer busy(state_);
        writeCsvFile(*chosen, records, reached);
        return *chosen;
    } catch (...) {
        // The 2 or 1 matches the number of the display button, history or summary.
        state_.ReportError(QStringLiteral("Error exporting CSV file"), caughtFailure(), step,
                           history ? 2 : 1, reached);
    }
    return {};
}

// In Qt accept() and reject() both pass through done(), so clearing the results here covers either
// way of closing.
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
