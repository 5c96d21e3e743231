#pragma once

#include <QString>

class AppState;

namespace mainapp {

// The checks of the table filler's four boxes and the keys each box takes,
// apart from the window.
namespace TableFilling {

// The texts of the boxes as typed.
struct FillerBoxes {
    QString cost;
    QString date;
    QString months;
    QString description;
};

// What a key filter makes of a typed character: the code to pass on, or 0
// to discard it. Control keys always pass.
int costKey(int code);        // digits and "."
int monthsKey(int code);      // digits
int descriptionKey(int code); // a double quote becomes a comma

// A total spread over months, in cents: every month takes `share` but the
// last, which takes what is left, so that the rows add up to the total to the
// cent (1000 over 12 months: eleven of 83.33 and one of 83.37).
struct Shares {
    long long share = 0;
    long long last = 0;
};
Shares splitCost(double cost, int months);
// "$83.33", or "$83.33 (last month $83.37)" when the last share differs.
QString expenseText(const Shares& shares);

// The row after the last that holds anything: the filler never writes over a
// row the table shows, typed or loaded.
int firstFillRow(const AppState& state);

// Checks the boxes in order; the first check that fails shows its message
// (the question about a count of months above 120 is answered OK to go on).
// Returns 0 and the monthly share as `expense` (expenseText) when they pass,
// 1 when they are refused. `tableRows` is the number of rows the main table
// offers; the new rows start at firstFillRow. A last month beyond the year
// 9999, which no date text can hold, is refused as an invalid starting date.
int FillerTest(AppState& state, const FillerBoxes& boxes, int tableRows, QString& expense);

} // namespace TableFilling

} // namespace mainapp
