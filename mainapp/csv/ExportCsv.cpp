/*
 * Shows a small window that asks whether to export the category on screen or all eight, and
 * carries the export out. The constructor builds the controls and the Export button runs
 * exportFiles, which asks for a file name, checks for files about to be replaced, hands the
 * writing to CsvExport and closes the window. Cancelling a question or failing with an exception
 * leaves the window open for another try. showCsvExport is the way in and runs one such window
 * modally.
 */
#include "mainapp/csv/ExportCsv.h"
#include "mainapp/csv/CsvWriter.h"

#include "components/dialogs/CommonDialogs.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "data/Units.h"
#include "mainapp/csv/CsvExport.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mainapp {

namespace {
constexpr int TopOffsetTwips = 800;
} // namespace

// The window keeps references to the state and the dialogs, so both must outlive it. The captions
// are built from the state once, here, and do not follow later changes.
ExportCsv::ExportCsv(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs)
    : ModalWindow(mainWindow, TopOffsetTwips), state_(state), dialogs_(dialogs)
{
    buildControls();
}

void ExportCsv::buildControls()
{
    setObjectName(QStringLiteral("ExportCsv"));
    setWindowTitle(QStringLiteral("Export CSV"));
    setHelpSection(QStringLiteral("csv"));

    auto* frame = new QGroupBox(QStringLiteral("Write to CSV files for spreadsheets"), this);
    frame->setObjectName(QStringLiteral("ExportFrame"));
    shownOption_ = new QRadioButton(QStringLiteral("&Category shown: ") +
                                        CsvExport::categoryTitle(state_, state_.CurrentCategory),
                                    frame);
    shownOption_->setObjectName(QStringLiteral("ShownOption"));
    shownOption_->setToolTip(QStringLiteral("One file with the rows of the table shown"));
    allOption_ =
        new QRadioButton(QStringLiteral("&All eight categories of ") +
                             state_.settings[Slot::VehicleName] + QStringLiteral(", one file each"),
                         frame);
    allOption_->setObjectName(QStringLiteral("AllOption"));
    allOption_->setToolTip(
        QStringLiteral("One file for each of the vehicle's eight categories, in one folder"));
    shownOption_->setChecked(true);
    auto* options = new QVBoxLayout(frame);
    options->addWidget(shownOption_);
    options->addWidget(allOption_);
    // The figures are written in the units the table shows; in US, as the
    // files hold them, nothing needs saying.
    if (const Units::System system = Units::systemOf(state_.settings);
        system != Units::System::Us) {
        auto* units = new QLabel(
            QStringLiteral("Figures in ") + Units::choiceText(system) + QLatin1Char('.'), frame);
        units->setObjectName(QStringLiteral("UnitsNote"));
        options->addWidget(units);
    }

    exportButton_ = new QPushButton(QStringLiteral("&Export..."), this);
    exportButton_->setObjectName(QStringLiteral("ExportButton"));
    exportButton_->setDefault(true);
    exportButton_->setToolTip(QStringLiteral("Choose where the CSV file goes and write it"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // close the window; this way Enter stays with Export.
    cancelButton_->setAutoDefault(false);
    cancelButton_->setToolTip(QStringLiteral("Close without writing a file"));
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportFiles(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setTabOrder(shownOption_, allOption_);
    setTabOrder(allOption_, exportButton_);
    setTabOrder(exportButton_, cancelButton_);
    shownOption_->setFocus();
    // The layout is complete by now, so sizeHint covers the units note when there is one. The
    // height is capped at the hint: the window can be made wider but not taller.
    resize(sizeHint().width() + 60, sizeHint().height());
    setMaximumHeight(sizeHint().height());
}

// Returns an empty list when the file name is cancelled, the replacement is refused or an
// exception ends the export, so a caller cannot tell these apart by the result.
QStringList ExportCsv::exportFiles()
{
    const bool all = allOption_->isChecked();
    const QString base = state_.settings[Slot::FileBaseName];
    // step, category and reached serve the error report: step is 1 while the name is chosen and is
    // set to 2 just before writing starts. They are declared outside the try block so that the
    // handler can read them.
    int step = 1;
    int category = state_.CurrentCategory;
    int reached = 0;
    QString target;
    try {
        const QString title = CsvExport::categoryTitle(state_, state_.CurrentCategory);
        const QString suggested = QDir::current().filePath(
            all ? base + QStringLiteral(".csv")
                : QFileInfo(CsvExport::categoryPath(base + QStringLiteral(".csv"), title))
                      .fileName());
        // All eight name their files after the chosen one, so the dialog's own
        // question about the chosen file would ask about the wrong file.
        const std::optional<QString> chosen = dialogs_.saveFileName(
            this, QStringLiteral("Export CSV"), suggested, CsvSaveFilter, !all);
        if (!chosen)
            return {};
        QStringList written;
        if (all) {
            QStringList existing;
            for (const QString& p : CsvExport::allCategoryPaths(state_, *chosen))
                if (QFileInfo::exists(p))
                    existing.append(QFileInfo(p).fileName());
            // No is the default answer, so a stray Enter replaces nothing.
            if (!existing.isEmpty() &&
                state_.report.show(QStringLiteral("Replace the existing files?\n\n") +
                                       existing.join(QLatin1Char('\n')),
                                   MessageBox::YesNoQuestion | MessageBox::SecondButtonDefault,
                                   QString()) != MessageBox::AnswerYes)
                return {};
            step = 2;
            const QList<CsvExport::ExportedFile> files =
                CsvExport::exportAllCategories(state_, *chosen);
            // A file that could not be written does not stop this path: the summary appears with a
            // warning icon, the window still closes, and the returned list holds just the files
            // written.
            bool all8 = true;
            for (const CsvExport::ExportedFile& file : files) {
                if (file.written)
                    written.append(file.path);
                all8 = all8 && file.written;
            }
            state_.report.show(CsvExport::exportSummary(files),
                               all8 ? MessageBox::OkInformation : MessageBox::OkExclamation,
                               QString());
        } else {
            // Set in this branch alone, so the error text names a path for the single file but not
            // for the group of eight.
            target = *chosen;
            step = 2;
            CsvExport::exportShownCategory(state_, *chosen, step, reached);
            written.append(*chosen);
        }
        accept();
        return written;
    } catch (...) {
        // The handler takes every exception because this runs from a button's signal, and Qt does
        // not support exceptions thrown through its event handling. accept was not reached, so the
        // window stays open.
        QString message = QStringLiteral("Error exporting CSV file");
        if (!target.isEmpty())
            message += QLatin1Char(' ') + QDir::toNativeSeparators(target);
        state_.ReportError(message, caughtFailure(), step, category, reached);
    }
    return {};
}

int showCsvExport(AppState& state, QWidget* mainWindow, CommonDialogs& dialogs,
                  const DialogRunner& runner)
{
    ExportCsv window(state, mainWindow, dialogs);
    return runModal(runner, window);
}

} // namespace mainapp
