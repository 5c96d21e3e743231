#include "mainapp/csv/ImportCsv.h"

#include "components/dialogs/CommonDialogs.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"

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

    const FillUpColumns columns(file_.header);
    DistanceBox = new QComboBox(this);
    DistanceBox->setObjectName(QStringLiteral("DistanceBox"));
    DistanceBox->setAccessibleName(QStringLiteral("Units of the readings"));
    DistanceBox->setToolTip(QStringLiteral("What the file's readings count: miles, kilometres "
                                           "or engine hours"));
    for (auto d : {FillUpColumns::Distances::Miles, FillUpColumns::Distances::Kilometres,
                   FillUpColumns::Distances::Hours})
        DistanceBox->addItem(FillUpImport::distanceName(d), static_cast<int>(d));
    DistanceBox->setCurrentIndex(static_cast<int>(FillUpImport::fileDistances(columns, state_)));
    VolumeBox = new QComboBox(this);
    VolumeBox->setObjectName(QStringLiteral("VolumeBox"));
    VolumeBox->setAccessibleName(QStringLiteral("Units of the fuel"));
    VolumeBox->setToolTip(QStringLiteral("What the file's fuel amounts are in: US gallons, "
                                         "imperial gallons or litres"));
    for (auto v : {FillUpColumns::Volumes::UsGallons, FillUpColumns::Volumes::ImperialGallons,
                   FillUpColumns::Volumes::Litres})
        VolumeBox->addItem(FillUpImport::volumeName(v), static_cast<int>(v));
    VolumeBox->setCurrentIndex(static_cast<int>(columns.volumes()));
    connect(DistanceBox, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(VolumeBox, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    auto* units = new QGroupBox(QStringLiteral("Units of the file"), this);
    units->setObjectName(QStringLiteral("UnitsFrame"));
    auto* unitGrid = new QGridLayout(units);
    auto* distanceLabel =
        new QLabel(columns.distancesNamed() ? QStringLiteral("R&eadings:")
                                            : QStringLiteral("R&eadings (assumed):"),
                   units);
    distanceLabel->setBuddy(DistanceBox);
    auto* volumeLabel = new QLabel(columns.volumesNamed() ? QStringLiteral("&Fuel:")
                                                          : QStringLiteral("&Fuel (assumed):"),
                                   units);
    volumeLabel->setBuddy(VolumeBox);
    ConversionLabel = new QLabel(units);
    ConversionLabel->setObjectName(QStringLiteral("ConversionLabel"));
    ConversionLabel->setWordWrap(true);
    unitGrid->addWidget(distanceLabel, 0, 0);
    unitGrid->addWidget(DistanceBox, 0, 1);
    unitGrid->addWidget(volumeLabel, 0, 2);
    unitGrid->addWidget(VolumeBox, 0, 3);
    unitGrid->setColumnStretch(4, 1);
    unitGrid->addWidget(ConversionLabel, 1, 0, 1, 5);

    const bool hour = state_.settings.isHour();
    PreviewTable = new QTableWidget(0, 7, this);
    PreviewTable->setObjectName(QStringLiteral("PreviewTable"));
    PreviewTable->setAccessibleName(QStringLiteral("Rows as they will be stored"));
    PreviewTable->setToolTip(QStringLiteral("The first rows of the file as the fuel table will "
                                            "hold them, converted to its units"));
    QStringList captions{QStringLiteral("Line")};
    for (int c = 1; c <= 6; ++c)
        captions.append(Categories::caption(Categories::Fuel, c, hour));
    PreviewTable->setHorizontalHeaderLabels(captions);
    PreviewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreviewTable->verticalHeader()->hide();
    PreviewTable->horizontalHeader()->setStretchLastSection(true);
    auto* previewLabel =
        new QLabel(QStringLiteral("&Preview of the first rows as they will be stored:"), this);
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
    layout->addWidget(previewLabel);
    layout->addWidget(PreviewTable, 3);
    layout->addWidget(SummaryLabel);
    layout->addWidget(skippedLabel);
    layout->addWidget(SkippedList, 1);
    layout->addLayout(buttons);

    setTabOrder(DistanceBox, VolumeBox);
    setTabOrder(VolumeBox, PreviewTable);
    setTabOrder(PreviewTable, SkippedList);
    setTabOrder(SkippedList, ImportButton);
    setTabOrder(ImportButton, CancelButton);
    resize(820, 600);
}

void ImportCsv::refresh()
{
    plan_ = FillUpImport::PlanImport(
        file_, state_, tableRows_,
        static_cast<FillUpColumns::Distances>(DistanceBox->currentData().toInt()),
        static_cast<FillUpColumns::Volumes>(VolumeBox->currentData().toInt()));

    QString about =
        QStringLiteral("Layout: %1.  Encoding: %2, fields separated by %3.")
            .arg(plan_.layout.isEmpty() ? QStringLiteral("not recognised") : plan_.layout,
                 file_.encoding, delimiterName(file_.delimiter));
    if (file_.headerLine > 0)
        about += QStringLiteral("  Header on line %1.").arg(file_.headerLine);
    if (!dateOrderName(plan_.dateOrder).isEmpty())
        about += QStringLiteral("  Dates: %1.").arg(dateOrderName(plan_.dateOrder));
    FileLabel->setText(about);
    ColumnsLabel->setText(plan_.columnsFound.isEmpty()
                              ? QString()
                              : QStringLiteral("Columns: ") +
                                    plan_.columnsFound.join(QStringLiteral(";  ")));
    ConversionLabel->setText(FillUpImport::conversionText(plan_.distances, plan_.volumes));

    const int shownRows = std::min(static_cast<int>(plan_.rows.size()), PreviewRows);
    PreviewTable->setRowCount(shownRows);
    for (int i = 0; i < shownRows; ++i) {
        const FillUpRow& row = plan_.rows.at(i);
        PreviewTable->setItem(i, 0, new QTableWidgetItem(QString::number(row.line)));
        for (int c = 0; c < 6; ++c)
            PreviewTable->setItem(i, c + 1,
                                  new QTableWidgetItem(row.fields.at(static_cast<size_t>(c))));
    }
    PreviewTable->resizeColumnsToContents();

    QString summary;
    if (!plan_.error.isEmpty()) {
        summary = plan_.error;
    } else {
        const int total = static_cast<int>(plan_.rows.size());
        summary = QStringLiteral("%1 fill-ups can be imported, %2 rows are skipped.")
                      .arg(total)
                      .arg(plan_.skipped.size());
        if (plan_.fitting > 0)
            summary += QStringLiteral("  %1 fit in the table, as rows %2 to %3, in date order.")
                           .arg(plan_.fitting)
                           .arg(plan_.firstRow)
                           .arg(plan_.firstRow + plan_.fitting - 1);
        if (plan_.fitting < total)
            summary += QStringLiteral("  %1 do not fit (the table has %2 rows) and are left out.")
                           .arg(total - plan_.fitting)
                           .arg(std::min(tableRows_, CategoryTable::Rows));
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
        appended_ = FillUpImport::ApplyImport(plan_, state_);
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

int ShowCsvImport(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs, int tableRows,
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
            file = FillUpImport::ReadFillUpFile(*path);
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
