/*
 * Runs the commands behind the main window's buttons and menus, from saving and row editing to
 * opening the other windows. Commands that would leave or replace the rows first call
 * ChangeWarning, and AnswerNo from it ends them with nothing done. Those that read the rows commit
 * the cell being typed first, then act through state_ and bring the table up to date with
 * redisplay, or with SetWindow when the category or vehicle may have changed. Work is split into
 * numbered steps so that an error report can name the one that failed, and dialogs go through
 * runDialog or are handed its runner. Most table commands finish in focusTable.
 */
#include "mainapp/mainwindow/Ruvex.h"

#include "components/FixedColours.h"
#include "components/about/About.h"
#include "components/help/HelpFile.h"
#include "components/help/HelpWindow.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/CaughtFailure.h"
#include "data/ContinuingSteps.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/SettingsFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/csv/ExportCsv.h"
#include "mainapp/csv/ImportCsv.h"
#include "mainapp/import/Import.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/logic/TableCells.h"
#include "mainapp/print/PrintTable.h"
#include "mainapp/setup/Setup.h"
#include "mainapp/stats/Statistics.h"
#include "mainapp/tools/Sorter.h"
#include "mainapp/tools/TableFiller.h"
#include "mainapp/vehicles/ChooseVehicle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainapp {

void Ruvex::save()
{
    // Save is offered in the full state only; Ctrl+S is no way around that.
    if (buttonHolder_->isHidden())
        return;
    // What is being typed belongs to the rows saved (Ctrl+S from inside a cell).
    if (table_->editMode())
        table_->setEditMode(false);
    // The pointer stays busy until the method returns, but is released before an error report so
    // that the message isn't shown under an hourglass.
    BusyPointer busy(state_);
    ContinuingSteps each(state_, QStringLiteral("Error saving data"));
    each.setBeforeReport([&] { busy.release(); });
    // The category has to be in the settings before step 5 writes them. ApplySettings reads this
    // slot at the next start when the start-up category is 9.
    each(2, [&] {
        state_.settings[Slot::LastCategory] = Text::numberTextWithBlank(state_.CurrentCategory);
    });
    each(3, [&] { table_->redisplay(); });
    // Categories 1 and 2 are the ones the warning draws on, so their figure is found again from
    // the rows before the warning is refreshed. A WarningOff of 1 leaves the warning as it is.
    each(4, [&] {
        if (state_.CurrentCategory == 1)
            MaintenanceWarning::FindHighestMile(state_);
        else if (state_.CurrentCategory == 2)
            MaintenanceWarning::FindNextScheduled(state_);
        if (state_.settings.value(Slot::WarningOff) != 1)
            updateMaintenanceWarning();
    });
    each(5, [&] { SaveSettings(state_); });
    // This comes before step 7, because SaveColumnWidths is given only the state and can't ask the
    // table for its widths.
    each(6, [&] { KeepColumnWidths(); });
    each(7, [&] { SaveColumnWidths(state_); });
    each(8, [&] { SaveCategory(state_); });
    focusTable();
}

void Ruvex::recalculate()
{
    // Categories 3 to 8 have no figure to find again, so the command does nothing there.
    if (state_.CurrentCategory > 2)
        return;
    // The pair goes into the error report. It comes from a function so that the category is read
    // when it is asked for, not when the steps are set up.
    ContinuingSteps each(state_, QStringLiteral("Error: Recalculate button.  "), [this] {
        return std::pair{state_.CurrentCategory, 0};
    });
    each(2, [&] { table_->redisplay(); });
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
    focusTable();
}

void Ruvex::updateFillUpEntries()
{
    // Row 0 stands for no row, as rows count from 1; a hidden table has no current row to offer.
    const int row = table_->isHidden() ? 0 : table_->currentRow();
    const bool fillUp = TableCells::holdsFillUp(state_, row);
    const FuelEconomy::Mark mark = TableCells::fillUpMark(state_, row);
    partialAction_->setEnabled(fillUp);
    missedAction_->setEnabled(fillUp);
    // The mark counts only together with fillUp, so a row that holds no fill-up leaves both
    // entries unchecked. A row has one mark, so the two are never checked together.
    partialAction_->setChecked(fillUp && mark == FuelEconomy::Mark::Partial);
    missedAction_->setChecked(fillUp && mark == FuelEconomy::Mark::AfterMissed);
}

void Ruvex::markPartialFillUp()
{
    toggleFillUpMark(FuelEconomy::Mark::Partial);
}

void Ruvex::markMissedFillUp()
{
    toggleFillUpMark(FuelEconomy::Mark::AfterMissed);
}

void Ruvex::toggleFillUpMark(FuelEconomy::Mark mark)
{
    // A row being typed is kept first, so the mark goes to what it holds.
    endCellEdit();
    const int row = table_->isHidden() ? 0 : table_->currentRow();
    try {
        if (TableCells::holdsFillUp(state_, row)) {
            // Choosing the mark the row already has takes it off: Partial on a Partial row gives
            // Full. Partial on an AfterMissed row replaces that mark directly, without passing
            // through Full.
            const bool off = TableCells::fillUpMark(state_, row) == mark;
            TableCells::setFillUpMark(state_, row, off ? FuelEconomy::Mark::Full : mark);
            table_->redisplay();
        }
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error marking fill-up"), f, 1, row, int(mark));
    }
    // This runs even when no mark was changed or setting it failed, because a checkable action
    // flips its own check when clicked and has to be put back to what the row holds.
    updateFillUpEntries();
    focusTable();
}

void Ruvex::deleteRow()
{
    // The row is taken once, before the question, so the row deleted is the one that was
    // highlighted while the user answered.
    const int row = table_->currentRow();
    if (row < 1 || row > CategoryTable::Rows)
        return;
    // Tells the report how far the deletion got: 2 is the question, 3 the removal of the row and 4
    // the redisplay.
    int step = 2;
    try {
        table_->setRowMarking(true);
        // Lets the row marking be painted before the question opens, since the text refers to the
        // highlighted row.
        hooks_.processEvents();
        // No is the default: the row is gone once Yes is pressed.
        const int answer = state_.report.show(
            QStringLiteral("Delete the highlighted row?"),
            MessageBox::YesNoQuestion | MessageBox::SecondButtonDefault, QStringLiteral("Warning"));
        table_->setRowMarking(false);
        focusTable();
        if (answer == MessageBox::AnswerNo)
            return;
        step = 3;
        // Declared inside the try block, so it is destroyed before the handler below shows its
        // report.
        BusyPointer busy(state_);
        TableCells::deleteRow(state_, row);
        step = 4;
        table_->redisplay();
    } catch (const Failure& f) {
        // The failure may have come before the marking was taken off above, so it is taken off
        // here as well.
        table_->setRowMarking(false);
        // The row may already be gone from memory when a later step fails, so the data counts as
        // changed.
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
        // Set before close(), which calls closeEvent at once: with the flag set, closeEvent
        // accepts without asking about unsaved changes a second time.
        exiting_ = true;
        close();
    } catch (const Failure& f) {
        // The window is still open, so the next attempt to close it must ask again.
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
            table_->redisplay();
            return;
        }
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error closing Ruvex"), f, 1, answer, 0);
    }
    event->accept();
}

void Ruvex::openVehicleList()
{
    try {
        if (ChangeWarning() == MessageBox::AnswerNo)
            return;
        {
            // The inner block destroys the list before SetWindow sets up the main window for the
            // vehicle now chosen.
            ChooseVehicle list(state_, *this, this);
            runDialog(list);
        }
        SetWindow();
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error selecting Vehicle List"), f, 1, 0, 0);
    }
}

// Setup and Statistics load other categories into the table while they are
// open: the category shown before comes back, reloaded from its file.
void Ruvex::openSetup()
{
    if (ChangeWarning() == MessageBox::AnswerNo)
        return;
    // Taken before Setup opens, because CurrentCategory may hold another category when it closes.
    // Step 4 puts it back and step 5 then builds the window from it, so those two can't change
    // places.
    const int remembered = state_.CurrentCategory;
    BusyPointer busy(state_);
    ContinuingSteps each(state_, QStringLiteral("Error selecting setup form"), [&] {
        return std::pair{state_.CurrentCategory, remembered};
    });
    each.setBeforeReport([&] { busy.release(); });
    each(2, [&] { KeepColumnWidths(); });
    each(3, [&] {
        Setup setup(state_, *this, *dialogs_);
        // Setup opens windows of its own; with the same runner, tests can reach those too.
        setup.setDialogRunner(runDialog_);
        setup.setImportOpener([this](QWidget* over) { openImport(over); });
        // The hourglass is for the work around the window, not over the
        // window the user is working in.
        busy.release();
        runDialog(setup);
    });
    each(4, [&] { state_.CurrentCategory = remembered; });
    each(5, [&] { SetWindow(); });
}

void Ruvex::openStatistics()
{
    if (ChangeWarning() == MessageBox::AnswerNo)
        return;
    const int remembered = state_.CurrentCategory;
    ContinuingSteps each(state_, QStringLiteral("Error selecting statistics form"), [&] {
        return std::pair{state_.CurrentCategory, remembered};
    });
    {
        BusyPointer busy(state_);
        // The function refers to the busy pointer of this block, which ends before the window
        // opens. It has to be cleared after the block, or a report from step 4 would use a
        // destroyed object.
        each.setBeforeReport([&] { busy.release(); });
        each(2, [&] { KeepColumnWidths(); });
        each(3, [&] { hooks_.processEvents(); });
    }
    // The window works under the normal pointer; its own work shows the busy
    // one.
    each.setBeforeReport(nullptr);
    each(4, [&] {
        // Created on first use and then kept, so Statistics and printTable share one printer and
        // its settings.
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        Statistics statistics(state_, this, *dialogs_, printer_.get());
        runDialog(statistics);
    });
    BusyPointer busy(state_);
    each.setBeforeReport([&] { busy.release(); });
    each(5, [&] { state_.CurrentCategory = remembered; });
    each(6, [&] { SetWindow(); });
}

void Ruvex::printTable()
{
    if (table_->isHidden() || state_.CurrentCategory < 1 || state_.CurrentCategory > 8)
        return;
    try {
        endCellEdit();
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The namespace is needed: inside the class, the plain name finds this method and not the
        // free function.
        mainapp::printTable(state_, table_->rowCount(), *dialogs_, this, *printer_);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error while printing"), f, 1, 0, 0);
    } catch (const std::exception& e) {
        // Other exceptions are turned into a Failure so that they get the same report.
        state_.ReportError(QStringLiteral("Error while printing"), failureOf(e), 1, 0, 0);
    }
    focusTable();
}

void Ruvex::exportCsv()
{
    // Needs a visible table and a real category from 1 to 8; category 0 means none is chosen.
    if (table_->isHidden() || state_.CurrentCategory < 1 || state_.CurrentCategory > 8)
        return;
    try {
        endCellEdit();
        showCsvExport(state_, this, *dialogs_, runDialog_);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error exporting CSV file"), f, 1, state_.CurrentCategory,
                           0);
    }
    focusTable();
}

// The fill-ups go into the fuel table in memory, below its rows, and are saved
// by Save like any typed row; another category shown is left (with the
// unsaved-changes question) for the fuel table first.
void Ruvex::importCsv()
{
    if (table_->isHidden())
        return;
    try {
        if (state_.CurrentCategory != Categories::Fuel) {
            chooseCategory(Categories::Fuel);
            // If the category is still another one, the switch was not made and nothing is
            // imported.
            if (state_.CurrentCategory != Categories::Fuel)
                return;
        }
        endCellEdit();
        // The result is the number of rows added; at 0 the table is unchanged and needs no
        // redisplay.
        if (showCsvImport(state_, this, *dialogs_, table_->rowCount(), runDialog_) > 0)
            table_->redisplay();
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error importing CSV file"), f, 1, state_.CurrentCategory,
                           0);
    }
    focusTable();
}

// The filler and the sorter leave their rows in the table, unsaved: the
// table is redisplayed, not reloaded from its file.
void Ruvex::openFiller()
{
    int answer = 0;
    // The report takes answer by reference, so it gives the reply to the question below and not
    // the initial 0.
    ContinuingSteps each(state_, QStringLiteral("Error selecting table filler"), [&] {
        return std::pair{answer, 0};
    });
    answer = ChangeWarning();
    if (answer == MessageBox::AnswerNo)
        return;
    each(2, [&] {
        TableFiller filler(state_, this, table_->rowCount());
        runDialog(filler);
    });
    table_->redisplay();
    focusTable();
}

void Ruvex::openSorter()
{
    int answer = 0;
    ContinuingSteps each(state_, QStringLiteral("Error selecting table sorter"), [&] {
        return std::pair{answer, 0};
    });
    answer = ChangeWarning();
    if (answer == MessageBox::AnswerNo)
        return;
    each(2, [&] {
        Sorter sorter(state_, this);
        runDialog(sorter);
    });
    table_->redisplay();
    focusTable();
}

void Ruvex::openImport(QWidget* over)
{
    showImport(state_, over, runDialog_);
}

QString Ruvex::programDir() const
{
    // An empty folder means none was set, and the folder of the running program is used.
    return programDir_.isEmpty() ? QCoreApplication::applicationDirPath() : programDir_;
}

void Ruvex::openGraphs()
{
    QString path = programDir() + QStringLiteral("/RUVEXG") + ProgramTitles::VersionTag;
#ifdef Q_OS_WIN
    path += QStringLiteral(".exe");
#endif
    if (ChangeWarning() == MessageBox::AnswerNo)
        return;
    if (!FileExists(path)) {
        state_.report.show(QStringLiteral("Can't find Ruvex's graphing module: ") + path, 0,
                           state_.report.errorTitle());
        return;
    }
    BusyPointer busy(state_);
    try {
        // The graphing module is a process of its own and can't see this window's memory, so the
        // settings are written out before it starts.
        SaveSettings(state_);
        // A start that fails returns false without throwing; raising a failure sends it through
        // the same report as a failed save of the settings.
        if (!QProcess::startDetached(path, QStringList(), QDir::currentPath()))
            raiseFailure(FailureNumber::FileNotFound);
    } catch (const Failure& f) {
        // Here the busy pointer was made outside the try block and is still alive in the handler,
        // so it is released by hand.
        busy.release();
        state_.ReportError(QStringLiteral("Error starting graphing module, ") + path, f, 5, 0, 0);
    }
}

void Ruvex::openHelp()
{
    openHelpAt(QStringLiteral("contents"));
}

void Ruvex::openHelpAt(const QString& section)
{
    const QString path = HelpFile::locate(programDir());
    // Declared outside the try block because the handler reports whether the file had been found:
    // -1 if so, otherwise 0.
    bool existed = false;
    try {
        endCellEdit();
        existed = FileExists(path);
        if (!existed) {
            state_.report.show(QStringLiteral("Can't find Ruvex's help file: ") + path);
            return;
        }
        // An empty section means the one that fits the window's present state, from helpSection.
        HelpWindow::showSection(this, section.isEmpty() ? helpSection() : section, path);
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

void Ruvex::endCellEdit()
{
    if (table_->editMode()) {
        table_->setEditMode(false);
        // Lets whatever the end of the edit has queued be handled before the command reads the
        // rows.
        hooks_.processEvents();
    }
}

int Ruvex::runDialog(QDialog& dialog)
{
    // Without a runner the dialog runs its own modal loop. Import and the CSV windows are given
    // runDialog_ itself, which may be empty.
    return runDialog_ ? runDialog_(dialog) : dialog.exec();
}

} // namespace mainapp
