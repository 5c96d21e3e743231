#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AppState;

namespace mainapp {

// What the CSV export writes of a category: a header of the column captions
// in the vehicle's unit and the units chosen in Setup ("Start Km", "Litres")
// and one record per used row, dates as yyyy-mm-dd and numbers with "." and
// no thousands separator, in those units, the computed fuel columns included
// with the decimals the table shows. No widget code: the export window and
// the tests call it alike.
namespace CsvExport {

// The last column of a fuel export: "Partial", "Missed" or nothing.
inline constexpr char MarkCaption[] = "Fill-up";

// The records of `category`, whose rows are in state.CategoryData.
QList<QStringList> categoryRecords(const AppState& state, int category);

// A date text as yyyy-mm-dd; a text that is not a date stands as it is.
QString isoDate(const QString& text, const AppState& state);

// The title of a category as the buttons show it (the default name when its
// slot is empty or too long).
QString categoryTitle(const AppState& state, int category);

// The file of one category when all eight are written: the chosen file's
// folder, its base name, "-" and the category title, ".csv". Characters a
// file name cannot hold become "_", so a title never leaves the folder.
QString categoryPath(const QString& chosenPath, const QString& title);
// The eight paths, category 1 first.
QStringList allCategoryPaths(const AppState& state, const QString& chosenPath);

// Writes the category shown (the rows in memory, unsaved ones included) to
// `path`. Raises a Failure; `step` and `reached` follow the work.
void exportShownCategory(AppState& state, const QString& path, int& step, int& reached);

// A text as a spreadsheet shows it: one that starts like a formula ("=",
// "+", "-", "@", a tab or a carriage return) gets a leading apostrophe, so it
// is never run; a number stands as it is.
QString spreadsheetText(const QString& text);

// One file of an export of all eight: written, or why not.
struct ExportedFile {
    QString path;
    bool written = false;
    QString why;
};

// Writes all eight categories to allCategoryPaths(chosenPath): the category
// shown from memory, the others from their files, loaded beside the table so
// the rows in memory stay as they are. A category whose file cannot be read,
// or whose CSV file cannot be written, is left out and the next one written;
// nothing is shown: the caller tells the user about all eight at once.
QList<ExportedFile> exportAllCategories(AppState& state, const QString& chosenPath);

// The one message about an export of all eight: the files written and the
// ones that could not be, with why.
QString exportSummary(const QList<ExportedFile>& files);

} // namespace CsvExport

} // namespace mainapp
