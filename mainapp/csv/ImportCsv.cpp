#include "mainapp/csv/ImportCsv.h"

#include "components/dialogs/CommonDialogs.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"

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
constexpr int TopOffsetTwips = 600;
// The skipped rows listed one by one; a hostile file may have thousands.
constexpr int ListedSkips = 500;
const QString CsvFilter = QStringLiteral("CSV files (*.csv *.txt);;All files (*)");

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
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

QString unitLabel(const QString& caption, UnitSource source)
{
    return source == UnitSource::Assumed ? caption + QStringLiteral(" (assumed):")
                                         : caption + QLatin1Char(':');
}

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

ImportCsv::ImportCsv(AppState& state, QWidget* mainWindow, FillUpFile file, const QString& fileName,
                     int tableRows)
    : ModalWindow(mainWindow, TopOffsetTwips), state_(state), file_(std::move(file)),
      tableRows_(tableRows)
{
    buildControls(fileName);
    refresh();
}

void ImportCsv::buildControls(const QString& fileName)
{
    setObjectName(QStringLiteral("ImportCsv"));
    setWindowTitle(QStringLiteral("Import CSV: ") + fileName);
    setHelpSection(QStringLiteral("csv"));

    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setWordWrap(true);
    ColumnsLabel = new QLabel(this);
    ColumnsLabel->setObjectName(QStringLiteral("ColumnsLabel"));
    ColumnsLabel->setWordWrap(true);

    DistanceBox = new QComboBox(this);
    DistanceBox->setObjectName(QStringLiteral("DistanceBox"));
    DistanceBox->setAccessibleName(QStringLiteral("Units of the readings"));
    DistanceBox->setToolTip(QStringLiteral("What the file's readings count: miles, kilometres "
                                           "or engine hours"));
    for (auto d : {FillUpColumns::Distances::Miles, FillUpColumns::Distances::Kilometres,
                   FillUpColumns::Distances::Hours})
        DistanceBox->addItem(FillUpImport::distanceName(d), static_cast<int>(d));
    DistanceBox->setCurrentIndex(static_cast<int>(FillUpImport::fileDistances(file_, state_)));
    VolumeBox = new QComboBox(this);
    VolumeBox->setObjectName(QStringLiteral("VolumeBox"));
    VolumeBox->setAccessibleName(QStringLiteral("Units of the fuel"));
    VolumeBox->setToolTip(QStringLiteral("What the file's fuel amounts are in: US gallons, "
                                         "imperial gallons or litres"));
    for (auto v : {FillUpColumns::Volumes::UsGallons, FillUpColumns::Volumes::ImperialGallons,
                   FillUpColumns::Volumes::Litres})
        VolumeBox->addItem(FillUpImport::volumeName(v), static_cast<int>(v));
    VolumeBox->setCurrentIndex(static_cast<int>(FillUpImport::fileVolumes(file_)));
    connect(DistanceBox, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(VolumeBox, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    auto* units = new QGroupBox(QStringLiteral("Units of the file"), this);
    units->setObjectName(QStringLiteral("UnitsFrame"));
    auto* unitGrid = new QGridLayout(units);
    auto* distanceLabel = new QLabel(
        unitLabel(QStringLiteral("R&eadings"), FillUpImport::distanceSource(file_)), units);
    distanceLabel->setBuddy(DistanceBox);
    auto* volumeLabel =
        new QLabel(unitLabel(QStringLiteral("&Fuel"), FillUpImport::volumeSource(file_)), units);
    volumeLabel->setBuddy(VolumeBox);
    QStringList stated;
    for (const QString& by : {file_.distancesStatedBy, file_.volumesStatedBy})
        if (!by.isEmpty())
            stated.append(by);
    UnitsStatedLabel =
        new QLabel(stated.isEmpty() ? QString()
                                    : QStringLiteral("Stated by the file: ") +
                                          stated.join(QStringLiteral("; ")) + QLatin1Char('.'),
                   units);
    UnitsStatedLabel->setObjectName(QStringLiteral("UnitsStatedLabel"));
    UnitsStatedLabel->setWordWrap(true);
    UnitsStatedLabel->setVisible(!stated.isEmpty());

    // Only where no date of the file settles the order of day and month.
    DateOrderBox = new QComboBox(units);
    DateOrderBox->setObjectName(QStringLiteral("DateOrderBox"));
    DateOrderBox->setAccessibleName(QStringLiteral("Order of day and month in the file's dates"));
    DateOrderBox->setToolTip(QStringLiteral("No date of the file has a day above 12: say whether "
                                            "its dates give the day or the month first"));
    DateOrderLabel = new QLabel(QStringLiteral("&Dates (assumed):"), units);
    DateOrderLabel->setBuddy(DateOrderBox);
    connect(DateOrderBox, &QComboBox::activated, this, [this] {
        dateChoice_ = static_cast<FillUpValues::DateOrder>(DateOrderBox->currentData().toInt());
        refresh();
    });
    ConversionLabel = new QLabel(units);
    ConversionLabel->setObjectName(QStringLiteral("ConversionLabel"));
    ConversionLabel->setWordWrap(true);
    unitGrid->addWidget(distanceLabel, 0, 0);
    unitGrid->addWidget(DistanceBox, 0, 1);
    unitGrid->addWidget(volumeLabel, 0, 2);
    unitGrid->addWidget(VolumeBox, 0, 3);
    unitGrid->setColumnStretch(4, 1);
    unitGrid->addWidget(UnitsStatedLabel, 1, 0, 1, 5);
    unitGrid->addWidget(ConversionLabel, 2, 0, 1, 5);
    unitGrid->addWidget(DateOrderLabel, 3, 0);
    unitGrid->addWidget(DateOrderBox, 3, 1, 1, 4);

    // Shown only when the file has such rows.
    BackwardsBox = new QComboBox(this);
    BackwardsBox->setObjectName(QStringLiteral("BackwardsBox"));
    BackwardsBox->setAccessibleName(QStringLiteral("Rows whose reading goes backwards"));
    BackwardsBox->setToolTip(QStringLiteral("Import a row whose reading lies below the one "
                                            "before it with its start left empty, or skip it"));
    BackwardsBox->addItem(QStringLiteral("Import them with the start reading empty"),
                          static_cast<int>(ImportChoices::Backwards::LeaveStartEmpty));
    BackwardsBox->addItem(QStringLiteral("Skip them"),
                          static_cast<int>(ImportChoices::Backwards::Skip));
    BackwardsLabel = new QLabel(QStringLiteral("Readings that go &backwards:"), this);
    BackwardsLabel->setBuddy(BackwardsBox);
    KeepDuplicatesCheck =
        new QCheckBox(QStringLiteral("&Keep the rows that are already in the table"), this);
    KeepDuplicatesCheck->setObjectName(QStringLiteral("KeepDuplicatesCheck"));
    KeepDuplicatesCheck->setAccessibleName(
        QStringLiteral("Import the rows that are already in the table again"));
    KeepDuplicatesCheck->setToolTip(QStringLiteral("Rows with the date and readings (or date, "
                                                   "fuel and price) of a row of the table are "
                                                   "left out unless this is checked"));
    connect(BackwardsBox, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(KeepDuplicatesCheck, &QCheckBox::toggled, this, [this] { refresh(); });
    auto* choicesRow = new QHBoxLayout;
    choicesRow->addWidget(BackwardsLabel);
    choicesRow->addWidget(BackwardsBox);
    choicesRow->addWidget(KeepDuplicatesCheck);
    choicesRow->addStretch(1);

    const bool hour = state_.settings.isHour();
    PreviewTable = new QTableWidget(0, 8, this);
    PreviewTable->setObjectName(QStringLiteral("PreviewTable"));
    PreviewTable->setAccessibleName(QStringLiteral("Rows as they will be stored"));
    PreviewTable->setToolTip(QStringLiteral("The first rows of the file as the fuel table will "
                                            "hold them, converted to its units"));
    QStringList captions{QStringLiteral("Line")};
    for (int c = 1; c <= 6; ++c)
        captions.append(Categories::caption(Categories::Fuel, c, hour));
    captions.append(QStringLiteral("Remarks"));
    PreviewTable->setHorizontalHeaderLabels(captions);
    PreviewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreviewTable->verticalHeader()->hide();
    PreviewTable->horizontalHeader()->setStretchLastSection(true);
    auto* previewLabel =
        new QLabel(QStringLiteral("&Preview of the first rows and every flagged one, as they "
                                  "will be stored:"),
                   this);
    previewLabel->setBuddy(PreviewTable);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    SkippedList = new QListWidget(this);
    SkippedList->setObjectName(QStringLiteral("SkippedList"));
    SkippedList->setAccessibleName(QStringLiteral("Rows skipped"));
    SkippedList->setToolTip(QStringLiteral("Lines of the file that hold no fill-up, with the "
                                           "reason each is left out"));
    auto* skippedLabel = new QLabel(QStringLiteral("Rows &skipped:"), this);
    skippedLabel->setBuddy(SkippedList);

    ImportButton = new QPushButton(QStringLiteral("&Import"), this);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    ImportButton->setDefault(true);
    ImportButton->setToolTip(QStringLiteral("Add the fill-ups to the fuel table after its last "
                                            "row (saved with Save)"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    CancelButton->setToolTip(QStringLiteral("Close without importing anything"));
    connect(ImportButton, &QPushButton::clicked, this, [this] { importRows(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ImportButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileLabel);
    layout->addWidget(ColumnsLabel);
    layout->addWidget(units);
    layout->addLayout(choicesRow);
    layout->addWidget(previewLabel);
    layout->addWidget(PreviewTable, 3);
    layout->addWidget(SummaryLabel);
    layout->addWidget(skippedLabel);
    layout->addWidget(SkippedList, 1);
    layout->addLayout(buttons);

    setTabOrder(DistanceBox, VolumeBox);
    setTabOrder(VolumeBox, DateOrderBox);
    setTabOrder(DateOrderBox, BackwardsBox);
    setTabOrder(BackwardsBox, KeepDuplicatesCheck);
    setTabOrder(KeepDuplicatesCheck, PreviewTable);
    setTabOrder(PreviewTable, SkippedList);
    setTabOrder(SkippedList, ImportButton);
    setTabOrder(ImportButton, CancelButton);
    resize(820, 600);
}

ImportChoices ImportCsv::choices() const
{
    ImportChoices c;
    c.distances = static_cast<FillUpColumns::Distances>(DistanceBox->currentData().toInt());
    c.volumes = static_cast<FillUpColumns::Volumes>(VolumeBox->currentData().toInt());
    c.dateOrder = dateChoice_;
    c.backwards = static_cast<ImportChoices::Backwards>(BackwardsBox->currentData().toInt());
    c.keepDuplicates = KeepDuplicatesCheck->isChecked();
    return c;
}

void ImportCsv::refresh()
{
    plan_ = FillUpImport::planImport(file_, state_, tableRows_, choices());

    QStringList about;
    if (!plan_.layout.isEmpty())
        about.append(QStringLiteral("Layout: %1.").arg(plan_.layout));
    if (!file_.encoding.isEmpty())
        about.append(QStringLiteral("Encoding: %1, fields separated by %2.")
                         .arg(file_.encoding, delimiterName(file_.delimiter)));
    if (file_.headerLine > 0)
        about.append(QStringLiteral("Header on line %1.").arg(file_.headerLine));
    const QString order = dateOrderName(plan_.dateOrder);
    if (plan_.error.isEmpty() && !order.isEmpty()) {
        if (plan_.dateOrderAssumed)
            about.append(QStringLiteral("Dates: %1 is assumed (no day above 12 settles the "
                                        "order): check the dates below.")
                             .arg(order));
        else
            about.append(QStringLiteral("Dates: %1.").arg(order));
    }
    FileLabel->setText(about.join(QStringLiteral("  ")));
    ColumnsLabel->setText(plan_.columnsFound.isEmpty()
                              ? QString()
                              : QStringLiteral("Columns: ") +
                                    plan_.columnsFound.join(QStringLiteral(";  ")));
    ConversionLabel->setText(FillUpImport::conversionText(plan_.distances, plan_.volumes));

    {
        const QSignalBlocker blocker(DateOrderBox);
        DateOrderBox->clear();
        DateOrderBox->addItem(QStringLiteral("Month first (m/d/yyyy): ") + plan_.monthFirstDates,
                              static_cast<int>(FillUpValues::DateOrder::MonthFirst));
        DateOrderBox->addItem(QStringLiteral("Day first (d/m/yyyy): ") + plan_.dayFirstDates,
                              static_cast<int>(FillUpValues::DateOrder::DayFirst));
        DateOrderBox->setCurrentIndex(plan_.dateOrder == FillUpValues::DateOrder::DayFirst ? 1 : 0);
    }
    DateOrderLabel->setVisible(plan_.dateOrderAssumed);
    DateOrderBox->setVisible(plan_.dateOrderAssumed);
    BackwardsLabel->setVisible(plan_.backwards > 0);
    BackwardsBox->setVisible(plan_.backwards > 0);
    KeepDuplicatesCheck->setVisible(plan_.duplicates > 0);

    // The first rows, and every flagged row after them.
    QList<const FillUpRow*> shownRows;
    for (qsizetype i = 0; i < plan_.rows.size() && shownRows.size() < ListedSkips; ++i)
        if (i < PreviewRows || !plan_.rows.at(i).remark.isEmpty())
            shownRows.append(&plan_.rows.at(i));
    PreviewTable->setRowCount(static_cast<int>(shownRows.size()));
    for (int i = 0; i < shownRows.size(); ++i) {
        const FillUpRow& row = *shownRows.at(i);
        PreviewTable->setItem(i, 0, new QTableWidgetItem(QString::number(row.line)));
        for (int c = 0; c < 6; ++c)
            PreviewTable->setItem(i, c + 1,
                                  new QTableWidgetItem(row.fields.at(static_cast<size_t>(c))));
        PreviewTable->setItem(i, 7, new QTableWidgetItem(row.remark));
    }
    PreviewTable->resizeColumnsToContents();

    QString summary;
    if (!plan_.error.isEmpty()) {
        summary = plan_.error;
    } else {
        const int total = static_cast<int>(std::count_if(
            plan_.rows.cbegin(), plan_.rows.cend(), [](const FillUpRow& r) { return r.included; }));
        summary =
            QStringLiteral("%1 can be imported, %2 %3 skipped.")
                .arg(counted(total, "fill-up", "fill-ups"),
                     counted(plan_.skipped.size(), "row", "rows"),
                     plan_.skipped.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        if (plan_.fitting == 1)
            summary += QStringLiteral("  1 fits in the table, as row %1.").arg(plan_.firstRow);
        else if (plan_.fitting > 1)
            summary += QStringLiteral("  %1 fit in the table, as rows %2 to %3, in date order.")
                           .arg(plan_.fitting)
                           .arg(plan_.firstRow)
                           .arg(plan_.firstRow + plan_.fitting - 1);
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
        if (plan_.duplicates > 0)
            summary += QStringLiteral("  %1 already in the table%2.")
                           .arg(plan_.duplicates == 1
                                    ? QStringLiteral("1 row is")
                                    : QStringLiteral("%1 rows are").arg(plan_.duplicates),
                                KeepDuplicatesCheck->isChecked() ? QStringLiteral(", kept")
                                                                 : QStringLiteral(", left out"));
        if (plan_.withoutDistance > 0)
            summary += QStringLiteral("  %1 without both readings: no distance, economy or "
                                      "cost per mile.")
                           .arg(counted(plan_.withoutDistance, "row", "rows"));
    }
    if (file_.truncated)
        summary += QStringLiteral("  Only the first %1 lines of the file were read.")
                       .arg(CsvReader::MaxRecords);
    SummaryLabel->setText(summary);

    SkippedList->clear();
    const int listed = std::min(static_cast<int>(plan_.skipped.size()), ListedSkips);
    for (int i = 0; i < listed; ++i)
        SkippedList->addItem(QStringLiteral("Line %1: %2")
                                 .arg(plan_.skipped.at(i).line)
                                 .arg(plan_.skipped.at(i).reason));
    if (plan_.skipped.size() > listed)
        SkippedList->addItem(QStringLiteral("... and %1 more").arg(plan_.skipped.size() - listed));
    ImportButton->setEnabled(plan_.error.isEmpty() && plan_.fitting > 0);
}

int ImportCsv::importRows()
{
    try {
        BusyPointer busy(state_);
        appended_ = FillUpImport::applyImport(plan_, state_);
        if (appended_ > 0)
            state_.ui->tableSetCurrentRow(plan_.firstRow);
        accept();
        return appended_;
    } catch (...) {
        state_.ReportError(QStringLiteral("Error importing CSV file"), caughtFailure(), 3,
                           plan_.firstRow, plan_.fitting);
    }
    return 0;
}

int showCsvImport(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs, int tableRows,
                  const DialogRunner& runner)
{
    int step = 1;
    try {
        const std::optional<QString> path = dialogs.openFileName(
            mainWindow, QStringLiteral("Import CSV"), QDir::currentPath(), CsvFilter);
        if (!path)
            return 0;
        step = 2;
        FillUpFile file;
        {
            BusyPointer busy(state);
            file = FillUpImport::readFillUpFile(*path);
        }
        step = 3;
        ImportCsv window(state, mainWindow, std::move(file), QFileInfo(*path).fileName(),
                         tableRows);
        runModal(runner, window);
        return window.appended();
    } catch (...) {
        state.ReportError(QStringLiteral("Error importing CSV file"), caughtFailure(), step, 0, 0);
    }
    return 0;
}

} // namespace mainapp
