#pragma once

#include <QString>

class Settings;

namespace Units {
class Conversion;
}

namespace mainapp {

// The fields a category's table can be sorted by: one option per field, its
// index the field number (fuel options 7 to 9 are the computed miles, economy
// and cost), its caption in the mile and the hour variant and how its values
// compare.
namespace SortOptions {

enum Kind { NoKind = 0, DateKind = 1, NumberKind = 2, TextKind = 3 };
enum Direction { Ascending = 1, Descending = 2 };

// 9 for fuel, 8 maintenance, 6 repairs, 3 the simple expenses; 0 otherwise.
int optionCount(int category);
// The caption of option `index`; empty beyond the category's options.
QString caption(int category, int index, bool hour);
// The same in the units shown ("Start Km", "Litres Per 100 Km"): the
// captions of figures these units convert name them.
QString caption(int category, int index, const Units::Conversion& units);
// How option `field` compares: field 1 is a date in every category; NoKind
// for a field the category does not have.
int kind(int category, int field);
// True for the fuel options that are computed, not stored (7 to 9).
bool isDerived(int category, int field);
// "Sort " + the category's title + " Table By:".
QString frameCaption(const Settings& settings, int category);

} // namespace SortOptions

} // namespace mainapp
