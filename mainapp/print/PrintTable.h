#pragma once

class AppState;
class CommonDialogs;
class QPrinter;
class QString;
class QWidget;

namespace mainapp {

// "&Print..." of the main window, once the cell being edited is committed:
// the printer set-up dialog (a Cancel ends it quietly), then the rows of the
// current category on the chosen printer or PDF file. `tableRows` is the
// number of rows the main table has. Does nothing while no category is shown.
// Reports every failure itself.
void printTable(AppState& state, int tableRows, CommonDialogs& dialogs, QWidget* parent);
// The same on a printer the caller keeps, so the printer (or PDF file) chosen
// last time is offered again.
void printTable(AppState& state, int tableRows, CommonDialogs& dialogs, QWidget* parent,
                QPrinter& printer);

// Where the printer starts before the dialog: the report's title as the
// document name; a PDF file chosen before becomes one named after this report
// in the same folder; on a machine without a printer, a PDF file named after
// the report in the user's documents folder (the working folder when there is
// none).
void preparePrinter(const AppState& state, QPrinter& printer);
// The same for any report, named by its title.
void preparePrinter(QPrinter& printer, const QString& title);

} // namespace mainapp
