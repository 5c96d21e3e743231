#pragma once

class AppState;
class CommonDialogs;
class QPrinter;
class QWidget;

// "&Print..." of the main window, once the cell being edited is committed:
// the printer set-up dialog (a Cancel ends it quietly), then the rows of the
// current category on the chosen printer or PDF file. `tableRows` is the
// number of rows the main table has. Does nothing while no category is shown.
// Reports every failure itself.
void PrintTable(AppState& state, int tableRows, CommonDialogs& dialogs, QWidget* parent);

// Where the printer starts before the dialog: on a machine without a printer,
// a PDF file named after the category in the user's documents folder.
void PreparePrinter(const AppState& state, QPrinter& printer);
