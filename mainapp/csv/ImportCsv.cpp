/*
 * Shows a fill-up file before it is imported and appends its rows to the fuel table on request.
 * showCsvImport() asks for the path, reads the file and runs the window; the window holds the file
 * unchanged and a plan made from it. A change to a units box, the date order, the backwards choice
 * or the duplicates check leads to refresh(), which makes the plan anew from choices() and
 * rewrites the labels, preview and lists from it. importRows() then applies the plan made last, so
 * what is stored follows what the preview was built from. The number of rows added travels back
 * through appended().
 */
#include "mainapp/csv/ImportCsv.h"

#include "components/dialogs/CommonDialogs.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "data/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mainapp {

namespace {
// In twips, 1440 to the inch, so 600 comes to 40 pixels at 96 dpi.
constexpr int TopOffsetTwips = 600;
// The skipped rows listed one by one; a hostile file may have thousands.
constexpr int ListedSkips = 500;
// Qt separates the filters by two semicolons; the first one is preselected when the dialog opens.
const QString CsvFilter = QStringLiteral("CSV files (*.csv *.txt);;All files (*)");

// A character other than a semicolon or a tab is reported as commas, so a new delimiter needs its
// own case here.
QString delimiterName(QChar c)
{
    if (c == QLatin1Char(';'))
        return QStringLiteral("semicolons");
    if (c == QLatin1Char('\t'))
        return QStringLiteral("tabs");
    return QStringLiteral("commas");
}

// "1 row", "2 rows".
QString counted(qsizetype n, const char* one, const char* many)
{
    // Just 1 takes the singular: 0 gives "0 rows", 1 gives "1 row". The words are read as Latin-1,
    // so they must stay within it.
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

// A field as the fuel table will show it, in the units the user reads.
QString shownField(const Units::Conversion& units, int column, const QString& field)
{
    // A column without a quantity has nothing to convert and its text passes through as it stands.
    const std::optional<Units::Quantity> quantity = Units::quantityOf(Categories::Fuel, column);
    if (!quantity)
        return field;
    // The decimals come from the column's own mask, which depends on the hour setting, so the
    // preview is rounded as that mask asks.
    return units.shownText(
        *quantity, field,
        Units::decimalsOf(Categories::mask(Categories::Fuel, column, units.hour())));
}

// The mark "(assumed)" tells the user that the file did not settle this unit. An ampersand in the
// caption survives and becomes the label's shortcut: "&Fuel" turns into "&Fuel (assumed):".
QString unitLabel(const QString& caption, UnitSource source)
{
    return source == UnitSource::Assumed ? caption + QStringLiteral(" (assumed):")
                                         : caption + QLatin1Char(':');
}

// The empty text for NotNeeded is a signal to refresh(), which then writes no sentence about
// dates. MonthFirst leaves the switch for the last return, which also catches a number outside the
// enum.
QString dateOrderName(FillUpValues::DateOrder order)
{
    switch (order) {
    case FillUpValues::DateOrder::DayFirst:
        return QStringLiteral("day first (d/m/yyyy)");
    case FillUpValues::DateOrder::Unclear:
        return QStringLiteral("unclear (both orders appear)");
    case FillUpValues::DateOrder::NotNeeded:
        return QString();
    case FillUpValues::DateOrder::MonthFirst:
        break;
    }
    return QStringLiteral("month first (m/d/yyyy)");
}
} // namespace

// The window takes over the file, so later plans need no second read from disk. The controls must
// exist before refresh() runs, because it reads the choices from them and writes the plan into
// them.
ImportCsv::ImportCsv(AppState& state, QWidget* mainWindow, FillUpFile file, const QString& fileName,
                     int tableRows)
    : ModalWindow(mainWindow, TopOffsetTwips), state_(state), file_(std::move(file)),
      tableRows_(tableRows)
{
    buildControls(fileName);
    refresh();
}

// Builds the controls once and gives them their starting values. Signals that lead to refresh()
// are connected after the boxes concerned are filled: refresh() touches controls made further
// down, whose pointers are still null at that point.
void ImportCsv::buildControls(const QString& fileName)
{
    setObjectName(QStringLiteral("ImportCsv"));
    setWindowTitle(QStringLiteral("Import CSV: ") + fileName);
    setHelpSection(QStringLiteral("csv"));

    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("FileLabel"));
    fileLabel_->setWordWrap(true);
    columnsLabel_ = new QLabel(this);
    columnsLabel_->setObjectName(QStringLiteral("ColumnsLabel"));
    columnsLabel_->setWordWrap(true);

    distanceBox_ = new QComboBox(this);
    distanceBox_->setObjectName(QStringLiteral("DistanceBox"));
    distanceBox_->setAccessibleName(QStringLiteral("Units of the readings"));
    distanceBox_->setToolTip(QStringLiteral("What the file's readings count: miles, kilometres "
                                            "or engine hours"));
    for (auto d : {FillUpColumns::Distances::Miles, FillUpColumns::Distances::Kilometres,
                   FillUpColumns::Distances::Hours})
        distanceBox_->addItem(FillUpImport::distanceName(d), static_cast<int>(d));
    // The enum's number serves as the list index, so the items above must stay in the numeric
    // order of their enumerators. The same holds for the fuel box below.
    distanceBox_->setCurrentIndex(static_cast<int>(FillUpImport::fileDistances(file_, state_)));
    volumeBox_ = new QComboBox(this);
    volumeBox_->setObjectName(QStringLiteral("VolumeBox"));
    volumeBox_->setAccessibleName(QStringLiteral("Units of the fuel"));
    volumeBox_->setToolTip(QStringLiteral("What the file's fuel amounts are in: US gallons, "
                                          "imperial gallons or litres"));
    for (auto v : {FillUpColumns::Volumes::UsGallons, FillUpColumns::Volumes::ImperialGallons,
                   FillUpColumns::Volumes::Litres})
        volumeBox_->addItem(FillUpImport::volumeName(v), static_cast<int>(v));
    volumeBox_->setCurrentIndex(static_cast<int>(FillUpImport::fileVolumes(file_)));
    // Connected after the starting index is set, since filling a box already emits this signal
    // when its index goes from -1 to 0.
    connect(distanceBox_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(volumeBox_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    auto* units = new QGroupBox(QStringLiteral("Units of the file"), this);
    units->setObjectName(QStringLiteral("UnitsFrame"));
    auto* unitGrid = new QGridLayout(units);
    auto* distanceLabel = new QLabel(
        unitLabel(QStringLiteral("R&eadings"), FillUpImport::distanceSource(file_)), units);
    distanceLabel->setBuddy(distanceBox_);
    auto* volumeLabel =
        new QLabel(unitLabel(QStringLiteral("&Fuel"), FillUpImport::volumeSource(file_)), units);
    volumeLabel->setBuddy(volumeBox_);
    // Gathers the evidence for both units and passes over an empty one, so one statement stands
    // alone without a stray "; ". With neither, the label is hidden.
    QStringList stated;
    for (const QString& by : {file_.distancesStatedBy, file_.volumesStatedBy})
        if (!by.isEmpty())
            stated.append(by);
    unitsStatedLabel_ =
        new QLabel(stated.isEmpty() ? QString()
                                    : QStringLiteral("Stated by the file: ") +
                                          stated.join(QStringLiteral("; ")) + QLatin1Char('.'),
                   units);
    unitsStatedLabel_->setObjectName(QStringLiteral("UnitsStatedLabel"));
    unitsStatedLabel_->setWordWrap(true);
    unitsStatedLabel_->setVisible(!stated.isEmpty());

    // Only where no date of the file settles the order of day and month.
    dateOrderBox_ = new QComboBox(units);
    dateOrderBox_->setObjectName(QStringLiteral("DateOrderBox"));
    dateOrderBox_->setAccessibleName(QStringLiteral("Order of day and month in the file's dates"));
    dateOrderBox_->setToolTip(QStringLiteral("No date of the file has a day above 12: say whether "
                                             "its dates give the day or the month first"));
    dateOrderLabel_ = new QLabel(QStringLiteral("&Dates (assumed):"), units);
    dateOrderLabel_->setBuddy(dateOrderBox_);
    // The activated signal comes from the user's pick and not from setCurrentIndex(), so refilling
    // the box in refresh() can't turn the guess into a choice. It also comes when the item already
    // shown is picked, which lets the user confirm the guess.
    connect(dateOrderBox_, &QComboBox::activated, this, [this] {
        dateChoice_ = static_cast<FillUpValues::DateOrder>(dateOrderBox_->currentData().toInt());
        refresh();
    });
    conversionLabel_ = new QLabel(units);
    conversionLabel_->setObjectName(QStringLiteral("ConversionLabel"));
    conversionLabel_->setWordWrap(true);
    unitGrid->addWidget(distanceLabel, 0, 0);
    unitGrid->addWidget(distanceBox_, 0, 1);
    unitGrid->addWidget(volumeLabel, 0, 2);
    unitGrid->addWidget(volumeBox_, 0, 3);
    unitGrid->setColumnStretch(4, 1);
    unitGrid->addWidget(unitsStatedLabel_, 1, 0, 1, 5);
    unitGrid->addWidget(conversionLabel_, 2, 0, 1, 5);
    unitGrid->addWidget(dateOrderLabel_, 3, 0);
    unitGrid->addWidget(dateOrderBox_, 3, 1, 1, 4);

    // Shown only when the file has such rows.
    backwardsBox_ = new QComboBox(this);
    backwardsBox_->setObjectName(QStringLiteral("BackwardsBox"));
    backwardsBox_->setAccessibleName(QStringLiteral("Rows whose reading goes backwards"));
    backwardsBox_->setToolTip(QStringLiteral("Import a row whose reading lies below the one "
                                             "before it with its start left empty, or skip it"));
    // The first item added becomes the current one, so leaving the start empty is the default
    // until the user chooses otherwise.
    backwardsBox_->addItem(QStringLiteral("Import them with the start reading empty"),
                           static_cast<int>(ImportChoices::Backwards::LeaveStartEmpty));
    backwardsBox_->addItem(QStringLiteral("Skip them"),
                           static_cast<int>(ImportChoices::Backwards::Skip));
    backwardsLabel_ = new QLabel(QStringLiteral("Readings that go &backwards:"), this);
    backwardsLabel_->setBuddy(backwardsBox_);
    keepDuplicatesCheck_ =
        new QCheckBox(QStringLiteral("&Keep the rows that are already in the table"), this);
    keepDuplicatesCheck_->setObjectName(QStringLiteral("KeepDuplicatesCheck"));
    keepDuplicatesCheck_->setAccessibleName(
        QStringLiteral("Import the rows that are already in the table again"));
    keepDuplicatesCheck_->setToolTip(QStringLiteral("Rows with the date and readings (or date, "
                                                    "fuel and price) of a row of the table are "
                                                    "left out unless this is checked"));
    // This has to follow the two addItem() calls, as the first of them changes the index and would
    // start refresh() before the preview table exists.
    connect(backwardsBox_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(keepDuplicatesCheck_, &QCheckBox::toggled, this, [this] { refresh(); });
    auto* choicesRow = new QHBoxLayout;
    choicesRow->addWidget(backwardsLabel_);
    choicesRow->addWidget(backwardsBox_);
    choicesRow->addWidget(keepDuplicatesCheck_);
    choicesRow->addStretch(1);

    const Units::Conversion shownUnits = Units::Conversion::of(state_.settings);
    // Eight columns: the line number at 0, the six fuel fields at 1 to 6 and the remarks at 7.
    // refresh() fills the cells by these numbers, so both places must change together.
    previewTable_ = new QTableWidget(0, 8, this);
    previewTable_->setObjectName(QStringLiteral("PreviewTable"));
    previewTable_->setAccessibleName(QStringLiteral("Rows as they will be stored"));
    previewTable_->setToolTip(QStringLiteral("The first rows of the file as the fuel table will "
                                             "hold them, converted to its units"));
    QStringList captions{QStringLiteral("Line")};
    // The preview column and the fuel table column share the same number here, which is why c
    // serves for both.
    for (int c = 1; c <= 6; ++c)
        captions.append(Units::caption(Categories::Fuel, c, shownUnits));
    captions.append(QStringLiteral("Remarks"));
    previewTable_->setHorizontalHeaderLabels(captions);
    previewTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewTable_->verticalHeader()->hide();
    previewTable_->horizontalHeader()->setStretchLastSection(true);
    auto* previewLabel =
        new QLabel(QStringLiteral("&Preview of the first rows and every flagged one, as they "
                                  "will be stored:"),
                   this);
    previewLabel->setBuddy(previewTable_);

    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("SummaryLabel"));
    summaryLabel_->setWordWrap(true);
    skippedList_ = new QListWidget(this);
    skippedList_->setObjectName(QStringLiteral("SkippedList"));
    skippedList_->setAccessibleName(QStringLiteral("Rows skipped"));
    skippedList_->setToolTip(QStringLiteral("Lines of the file that hold no fill-up, with the "
                                            "reason each is left out"));
    auto* skippedLabel = new QLabel(QStringLiteral("Rows &skipped:"), this);
    skippedLabel->setBuddy(skippedList_);

    importButton_ = new QPushButton(QStringLiteral("&Import"), this);
    importButton_->setObjectName(QStringLiteral("ImportButton"));
    importButton_->setDefault(true);
    importButton_->setToolTip(QStringLiteral("Add the fill-ups to the fuel table after its last "
                                             "row (saved with Save)"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    // Keeps Import the default button when the focus moves to Cancel.
    cancelButton_->setAutoDefault(false);
    cancelButton_->setToolTip(QStringLiteral("Close without importing anything"));
    // The count that importRows() returns is dropped here; the caller of the window reads it from
    // appended() instead.
    connect(importButton_, &QPushButton::clicked, this, [this] { importRows(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel_);
    layout->addWidget(columnsLabel_);
    layout->addWidget(units);
    layout->addLayout(choicesRow);
    layout->addWidget(previewLabel);
    // The stretch of 3 here against 1 for the skipped list gives the preview three quarters of the
    // spare height.
    layout->addWidget(previewTable_, 3);
    layout->addWidget(summaryLabel_);
    layout->addWidget(skippedLabel);
    layout->addWidget(skippedList_, 1);
    layout->addLayout(buttons);

    // Each call places its second widget after its first, so the calls form one chain and a new
    // control must be linked in at its place. The order follows the layout from top to bottom;
    // hidden controls are passed over by the Tab key.
    setTabOrder(distanceBox_, volumeBox_);
    setTabOrder(volumeBox_, dateOrderBox_);
    setTabOrder(dateOrderBox_, backwardsBox_);
    setTabOrder(backwardsBox_, keepDuplicatesCheck_);
    setTabOrder(keepDuplicatesCheck_, previewTable_);
    setTabOrder(previewTable_, skippedList_);
    setTabOrder(skippedList_, importButton_);
    setTabOrder(importButton_, cancelButton_);
    resize(820, 600);
}

// Reads the enumerators from the item data and not from the index, so the lists may be reordered
// without harm to this method. The date order is passed on as an optional that stays empty until
// the user picks one, which leaves the decision to planImport().
ImportChoices ImportCsv::choices() const
{
    ImportChoices c;
    c.distances = static_cast<FillUpColumns::Distances>(distanceBox_->currentData().toInt());
    c.volumes = static_cast<FillUpColumns::Volumes>(volumeBox_->currentData().toInt());
    c.dateOrder = dateChoice_;
    c.backwards = static_cast<ImportChoices::Backwards>(backwardsBox_->currentData().toInt());
    c.keepDuplicates = keepDuplicatesCheck_->isChecked();
    return c;
}

// Rebuilds the plan and then every part of the window that depends on it. It works from the whole
// file each time and keeps nothing of the former plan, so the order in which the user changes the
// choices does not matter.
void ImportCsv::refresh()
{
    // Must come first: all that follows reads the new plan. Replacing it also ends the life of the
    // former rows, so no pointer into them may be kept between calls.
    plan_ = FillUpImport::planImport(file_, state_, tableRows_, choices());

    QStringList about;
    if (!plan_.layout.isEmpty())
        about.append(QStringLiteral("Layout: %1.").arg(plan_.layout));
    if (!file_.encoding.isEmpty())
        about.append(QStringLiteral("Encoding: %1, fields separated by %2.")
                         .arg(file_.encoding, delimiterName(file_.delimiter)));
    // Lines count from 1, so a header line of 0 adds no sentence.
    if (file_.headerLine > 0)
        about.append(QStringLiteral("Header on line %1.").arg(file_.headerLine));
    const QString order = dateOrderName(plan_.dateOrder);
    // With an error in the plan the date order is left out, and so it is when dateOrderName()
    // gives an empty text.
    if (plan_.error.isEmpty() && !order.isEmpty()) {
        if (plan_.dateOrderAssumed)
            about.append(QStringLiteral("Dates: %1 is assumed (no day above 12 settles the "
                                        "order): check the dates below.")
                             .arg(order));
        else
            about.append(QStringLiteral("Dates: %1.").arg(order));
    }
    fileLabel_->setText(about.join(QStringLiteral("  ")));
    columnsLabel_->setText(plan_.columnsFound.isEmpty()
                               ? QString()
                               : QStringLiteral("Columns: ") +
                                     plan_.columnsFound.join(QStringLiteral(";  ")));
    conversionLabel_->setText(FillUpImport::conversionText(plan_.distances, plan_.volumes));

    {
        // Emptying and refilling the box moves its current index several times; the blocker holds
        // those signals back until the closing brace.
        const QSignalBlocker blocker(dateOrderBox_);
        dateOrderBox_->clear();
        dateOrderBox_->addItem(QStringLiteral("Month first (m/d/yyyy): ") + plan_.monthFirstDates,
                               static_cast<int>(FillUpValues::DateOrder::MonthFirst));
        dateOrderBox_->addItem(QStringLiteral("Day first (d/m/yyyy): ") + plan_.dayFirstDates,
                               static_cast<int>(FillUpValues::DateOrder::DayFirst));
        // Index 1 is the day-first item added second above. Unclear and NotNeeded fall to index 0,
        // month first.
        dateOrderBox_->setCurrentIndex(plan_.dateOrder == FillUpValues::DateOrder::DayFirst ? 1
                                                                                            : 0);
    }
    // Hiding a control does not reset it: choices() goes on reading the backwards box and the
    // duplicates check while they are out of sight.
    dateOrderLabel_->setVisible(plan_.dateOrderAssumed);
    dateOrderBox_->setVisible(plan_.dateOrderAssumed);
    backwardsLabel_->setVisible(plan_.backwards > 0);
    backwardsBox_->setVisible(plan_.backwards > 0);
    keepDuplicatesCheck_->setVisible(plan_.duplicates > 0);

    // The first rows, and every flagged row after them.
    QList<const FillUpRow*> shownRows;
    // The first 20 rows are taken whether flagged or not, later ones only with a remark, up to 500
    // in all. With 600 rows of which just the one at index 45 has a remark, 21 are shown. The list
    // holds pointers into plan_.rows, valid as long as the plan is not replaced, so they are used
    // within this call only.
    for (qsizetype i = 0; i < plan_.rows.size() && shownRows.size() < ListedSkips; ++i)
        if (i < PreviewRows || !plan_.rows.at(i).remark.isEmpty())
            shownRows.append(&plan_.rows.at(i));
    const Units::Conversion units = Units::Conversion::of(state_.settings);
    // Shrinking the table deletes the items of the rows cut off; setItem() below takes ownership
    // of each new item and deletes the one it replaces.
    previewTable_->setRowCount(static_cast<int>(shownRows.size()));
    for (int i = 0; i < shownRows.size(); ++i) {
        const FillUpRow& row = *shownRows.at(i);
        previewTable_->setItem(i, 0, new QTableWidgetItem(QString::number(row.line)));
        // Fields count from 0 and table columns from 1, so field 0 goes to column 1 and field 5 to
        // column 6.
        for (int c = 0; c < 6; ++c)
            previewTable_->setItem(i, c + 1,
                                   new QTableWidgetItem(shownField(
                                       units, c + 1, row.fields.at(static_cast<size_t>(c)))));
        previewTable_->setItem(i, 7, new QTableWidgetItem(row.remark));
    }
    previewTable_->resizeColumnsToContents();

    QString summary;
    // An error takes the place of all the counts, since they would describe a plan that can't be
    // imported.
    if (!plan_.error.isEmpty()) {
        summary = plan_.error;
    } else {
        // Counts the rows marked as included, not all rows of the plan: the others can still
        // appear in the preview with their remark. The fitting count is compared with this total
        // further down.
        const int total = static_cast<int>(std::count_if(
            plan_.rows.cbegin(), plan_.rows.cend(), [](const FillUpRow& r) { return r.included; }));
        summary =
            QStringLiteral("%1 can be imported, %2 %3 skipped.")
                .arg(counted(total, "fill-up", "fill-ups"),
                     counted(plan_.skipped.size(), "row", "rows"),
                     plan_.skipped.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        // The last row is firstRow + fitting - 1: five rows from row 12 on fill rows 12 to 16.
        // When nothing fits, neither sentence is added.
        if (plan_.fitting == 1)
            summary += QStringLiteral("  1 fits in the table, as row %1.").arg(plan_.firstRow);
        else if (plan_.fitting > 1)
            summary += QStringLiteral("  %1 fit in the table, as rows %2 to %3, in date order.")
                           .arg(plan_.fitting)
                           .arg(plan_.firstRow)
                           .arg(plan_.firstRow + plan_.fitting - 1);
        // With 30 rows to import and 25 that fit, this reads "5 do not fit" and "are left out"; a
        // difference of 1 gives "1 does not fit" and "is left out".
        if (plan_.fitting < total)
            summary +=
                QStringLiteral("  %1 not fit (the table has %2 rows) and %3 left out.")
                    .arg(total - plan_.fitting == 1
                             ? QStringLiteral("1 does")
                             : QStringLiteral("%1 do").arg(total - plan_.fitting))
                    .arg(std::min(tableRows_, CategoryTable::Rows))
                    .arg(total - plan_.fitting == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        if (plan_.backwards > 0)
            summary += QStringLiteral("  %1 a reading that goes backwards.")
                           .arg(plan_.backwards == 1
                                    ? QStringLiteral("1 row has")
                                    : QStringLiteral("%1 rows have").arg(plan_.backwards));
        // The ending follows the check box, which is the same value choices() gave to the plan at
        // the top of this call.
        if (plan_.duplicates > 0)
            summary += QStringLiteral("  %1 already in the table%2.")
                           .arg(plan_.duplicates == 1
                                    ? QStringLiteral("1 row is")
                                    : QStringLiteral("%1 rows are").arg(plan_.duplicates),
                                keepDuplicatesCheck_->isChecked() ? QStringLiteral(", kept")
                                                                  : QStringLiteral(", left out"));
        if (plan_.withoutDistance > 0)
            summary += QStringLiteral("  %1 without both readings: no distance, economy or "
                                      "cost per mile.")
                           .arg(counted(plan_.withoutDistance, "row", "rows"));
    }
    // Stands outside the branches above, so a file cut short is mentioned even after an error.
    if (file_.truncated)
        summary += QStringLiteral("  Only the first %1 lines of the file were read.")
                       .arg(CsvReader::MaxRecords);
    summaryLabel_->setText(summary);

    skippedList_->clear();
    // At most 500 lines are listed, and the rest becomes one closing line: 620 skipped rows give
    // 500 entries and "... and 120 more".
    const int listed = std::min(static_cast<int>(plan_.skipped.size()), ListedSkips);
    // The reason is filled in last, so a percent sign followed by a digit inside it is not taken
    // for a place marker.
    for (int i = 0; i < listed; ++i)
        skippedList_->addItem(QStringLiteral("Line %1: %2")
                                  .arg(plan_.skipped.at(i).line)
                                  .arg(plan_.skipped.at(i).reason));
    if (plan_.skipped.size() > listed)
        skippedList_->addItem(QStringLiteral("... and %1 more").arg(plan_.skipped.size() - listed));
    // This is what keeps importRows() from the user when the plan has an error or no row fits;
    // importRows() itself does not test for either.
    importButton_->setEnabled(plan_.error.isEmpty() && plan_.fitting > 0);
}

// Applies the plan as refresh() left it, then closes the window with accept(). On a failure the
// window stays open after the report and the result is 0.
int ImportCsv::importRows()
{
    try {
        BusyPointer busy(state_);
        appended_ = FillUpImport::applyImport(plan_, state_);
        // Moves the table to the first new row; with nothing appended the current row stays where
        // it was.
        if (appended_ > 0)
            state_.ui->tableSetCurrentRow(plan_.firstRow);
        accept();
        return appended_;
    } catch (...) {
        // The 3 matches the step showCsvImport() has reached while this window is open, so both
        // reports count alike. The plan's first row and fitting count go along as details.
        state_.ReportError(QStringLiteral("Error importing CSV file"), caughtFailure(), 3,
                           plan_.firstRow, plan_.fitting);
    }
    return 0;
}

// The step number goes into the report and tells where a failure arose: 1 choosing the file, 2
// reading it, 3 building or running the window. Failures are caught here, and the result is then
// 0.
int showCsvImport(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs, int tableRows,
                  const DialogRunner& runner)
{
    int step = 1;
    try {
        const std::optional<QString> path = dialogs.openFileName(
            mainWindow, QStringLiteral("Import CSV"), QDir::currentPath(), CsvFilter);
        // No path means no file was chosen, which ends the import quietly and without a report.
        if (!path)
            return 0;
        step = 2;
        // Declared outside the braces so that the file outlives the busy pointer, which must be
        // gone before the window opens and waits for the user.
        FillUpFile file;
        {
            BusyPointer busy(state);
            file = FillUpImport::readFillUpFile(*path);
        }
        step = 3;
        ImportCsv window(state, mainWindow, std::move(file), QFileInfo(*path).fileName(),
                         tableRows);
        // The dialog's own result is not needed: appended() is still 0 when the user cancels.
        runModal(runner, window);
        return window.appended();
    } catch (...) {
        state.ReportError(QStringLiteral("Error importing CSV file"), caughtFailure(), step, 0, 0);
    }
    return 0;
}

} // namespace mainapp
