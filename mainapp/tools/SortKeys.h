#pragma once

#include <QDate>
#include <QString>

#include <limits>
#include <vector>

class CategoryTable;

namespace Units {
class Conversion;
}

namespace mainapp {

// The keys and comparisons of the table sort. Dates and numbers are sorted on
// a key kept in field 9 of each row (never stored in a file), ascending on the
// key, the direction built into it; texts on the upper-cased field itself.
// Rows whose value is not a valid date or number get the key Invalid and go
// last in both directions. Rows that compare equal keep their order.
namespace SortKeys {

// Above every key a valid value gives, however large the readings.
inline constexpr double Invalid = std::numeric_limits<double>::infinity();

// What the keys met that the user is told about after the sort.
struct Notes {
    bool invalidDate = false;
    bool invalidNumber = false;
};

// Days from 1/1/1800 to a valid date (negated for descending); Invalid
// otherwise, noted when the text is not empty.
double dateKey(const QString& text, int direction, const QDate& today, Notes& notes);
// The value of a numeric text (negated for descending); Invalid otherwise,
// noted when the text is not empty.
double numberKey(const QString& text, int direction, Notes& notes);
// The computed fuel figures of a row, in single precision as the table shows
// them: 7 the miles (or hours) driven, 8 miles per gallon (gallons per hour),
// 9 cost per mile (per hour). The economy is keyed in the units shown, so
// that ascending litres per 100 km go from the best to the worst. A row
// without the figure gets Invalid; these never set a note.
double fuelKey(const CategoryTable& data, int row, int field, int direction,
               const Units::Conversion& units);

// Puts the key of rows 1 to `rows` into their field 9, for a date or number
// sort of `field`. `row` follows the row being keyed (for a report).
void writeKeys(CategoryTable& data, int rows, int category, int kind, int field, int direction,
               const Units::Conversion& units, const QDate& today, Notes& notes, int& row);

// The sorted order of rows 1 to `rows`: entry k is the row that goes to row
// k + 1. By the key in field 9, ascending.
std::vector<int> keyOrder(const CategoryTable& data, int rows);
// By the upper-cased text of `field`; an empty text sorts before all others.
std::vector<int> textOrder(const CategoryTable& data, int rows, int field, int direction);

// Moves whole rows (all nine fields) into the order given.
void applyOrder(CategoryTable& data, const std::vector<int>& order);

} // namespace SortKeys

} // namespace mainapp
