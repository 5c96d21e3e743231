#pragma once

#include "data/FuelEconomy.h"

#include <QString>

class AppState;

namespace mainapp {

// What the main table shows and accepts, apart from any widget: the text of a
// cell (stored fields, and the computed miles, economy and cost of a fill-up),
// the key filter and the check of a finished edit.
namespace TableCells {

// The text of row r, column c for the current category; empty for nothing.
// Readings, fuel and prices in the units of slot 44 (the file's own text in
// US). Computed fuel columns come back as plain decimal texts (the column's
// mask rounds them).
QString cellValue(const AppState& state, int row, int column);

// The mark of fuel row r (full for any other category's row).
FuelEconomy::Mark fillUpMark(const AppState& state, int row);
// The word a marked row shows in its economy cell, "Partial" or "Missed";
// empty for a full fill-up.
QString markCaption(FuelEconomy::Mark mark);
// True for a fuel row that holds something in fields 1 to 6.
bool holdsFillUp(const AppState& state, int row);
// Marks fill-up row r and sets DataChanged; false (nothing changed) when the
// row holds no fill-up or already has that mark. One mark replaces the other.
bool setFillUpMark(AppState& state, int row, FuelEconomy::Mark mark);

// Column 7, 8 or 9 of fill-up row r as the table shows it in US units, the
// file's (the printout prints the same), whether or not the table's requests
// are stopped. The
// economy is that of the row's span: none for a partial fill-up or one after
// a missed fill-up (the table shows its mark there instead).
QString fuelColumnValue(const AppState& state, int row, int column);

// What the key filter made of a typed key.
struct KeyResult {
    int key = 0;              // the key to pass on; 0 swallows it
    bool startEdit = false;   // open the cell editor
    bool dataChanged = false; // set DataChanged
    bool setText = false;     // replace the cell's text with `text`
    QString text;
};
// Keys typed into the computed fuel columns are swallowed: those are never
// entered.
KeyResult filterKey(const AppState& state, int row, int column, bool editing, int key);

// Checks a finished edit of row r. Returns the message to show ("Invalid date
// entry", "Invalid number format") or an empty text; `text` may be rewritten
// (a valid date becomes "m/d/yyyy", a refused entry what the cell held).
QString checkCell(const AppState& state, int row, int column, QString& text);

// Keeps a finished edit in CategoryData, unless the requests are stopped or
// the column is one of the computed fuel columns, which are never kept (fields
// 7 and 8 of a fill-up stay as they were). A value typed in the units shown
// is kept in the file's, so that it shows again as typed; a text that is the
// cell's own leaves the field as it was read.
void storeCell(AppState& state, int row, int column, const QString& text);

// Removes a row: rows below move up by one, row 2000 becomes empty,
// CategoryRowCount goes down by one (not below 0) and DataChanged is set.
void deleteRow(AppState& state, int row);

} // namespace TableCells

} // namespace mainapp
