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
int CostKey(int code);        // digits and "."
int MonthsKey(int code);      // digits
int DescriptionKey(int code); // a double quote becomes a comma

// Checks the boxes in order; the first check that fails shows its message
// (the question about a count of months above 120 is answered OK to go on).
// Returns 0 and the monthly share as `expense` ("$83.33") when they pass, 1
// when they are refused. `tableRows` is the number of rows the main table
// offers; the new rows follow row CategoryRowCount.
int FillerTest(AppState& state, const FillerBoxes& boxes, int tableRows, QString& expense);

} // namespace TableFilling

} // namespace mainapp
