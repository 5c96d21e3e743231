#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AppState;

namespace mainapp {

// What the CSV export writes of a category: a header of the column captions
// in the vehicle's unit and one record per used row, dates as yyyy-mm-dd and
// numbers with "." and no thousands separator, the computed fuel columns
// included. No widget code: the export window and the tests call it alike.
namespace CsvExport {

// The records of `category`, whose rows are in state.CategoryData.
QList<QStringList> CategoryRecords(const AppState& state, int category);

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
void ExportShownCategory(AppState& state, const QString& path, int& step, int& reached);

// Writes all eight categories to allCategoryPaths(chosenPath): the category
// shown from memory, the others from their files, loaded beside the table so
// the rows in memory stay as they are. A category whose file cannot be read
// is reported by the loader and left out. Returns the paths written. Raises a
// Failure on a write; `category` and `reached` follow the work.
QStringList ExportAllCategories(AppState& state, const QString& chosenPath, int& category,
                                int& reached);

} // namespace CsvExport

} // namespace mainapp
