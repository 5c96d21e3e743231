#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class CategoryTable;

namespace mainapp {

// The data files of the previous generation: for the file base name B up to
// seven files B.1DT to B.7DT, each a header of 3 fields and then rows of 6
// fields whose field 1 is a date. The old repairs file (2) feeds both the
// maintenance and the repairs category; files 3 to 7 the simple expenses.
namespace OldDataFile {

inline constexpr int HeaderFields = 3;
inline constexpr int RowFields = 6;

// The number k of the old file that feeds a current category: 1 for fuel,
// 2 for maintenance and repairs, category - 1 for the simple expenses.
int sourceNumber(int category);
// B, ".", k and "DT" (TRUCK.3DT for the repairs category of TRUCK).
QString sourceName(const QString& base, int category);

// Empties all 2000 rows of `table`, skips the header of `bytes` and reads its
// rows into fields 1 to 6 of rows 1, 2, ... until the end of the data or row
// 2000. Field 1 of every row read becomes its date as "m/d/yyyy", or the
// empty text when it is not a date. Returns how many complete records follow
// row 2000 (rows the table cannot hold). `row` follows the row being read.
// On a Failure (the data ends inside the header or a row) only complete
// records stay and `row` is the last of them: the record cut off goes, and
// so does every record from the first one with a line break inside a field,
// since an unclosed quote has run on through it and shifted all that follows.
int readRows(const QByteArray& bytes, CategoryTable& table, const QDate& today, int& row);

// The old repairs layout (date, reading, service, mechanic, cost, notes) in
// the maintenance layout of every row: nothing scheduled, the date and the
// reading as done, then service, mechanic, cost and notes.
// Only the rows up to the last one the table ever filled are walked.
void toMaintenanceLayout(CategoryTable& table, int& row);

} // namespace OldDataFile

} // namespace mainapp
