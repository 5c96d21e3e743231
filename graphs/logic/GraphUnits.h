#pragma once

#include "data/Units.h"

#include <QString>

class Settings;

namespace graphs {

struct GraphRange;

// The graphing program's words and figures in the units of slot 44. The files
// and the loaded rows always hold miles (or hours) and US gallons; a graph
// converts each point before the chart gets it, so its statistic lines are
// worked out on the figures shown. In US every text is the one it always was.
namespace GraphUnits {

Units::Conversion of(const Settings& settings);

// The captions of the first five graph kinds: "Miles Per Gallon" (or
// "Litres Per 100 Km", "Gallons Per Hour"...), "Cost Per Mile", "Cost per
// Gallon", "Total Expenses Pie", "Miles Per Year".
QString kindCaption(const Units::Conversion& units, int kind);
// The economy graph's axis: "Miles per gallon", "Litres per 100 km",
// "Gallons per hour"...
QString economyAxis(const Units::Conversion& units);
// "Miles", "Kilometres" or "Hours" in running text: "miles".
QString distanceInText(const Units::Conversion& units);

// The range boxes' captions: "S&tart Mile:", "S&tart Km:", "S&tart Hour"
// (and the end's).
QString startLabel(const Units::Conversion& units);
QString endLabel(const Units::Conversion& units);

// A range value the program keeps (a file's reading) as its box shows it,
// "#####0.0"; empty when it is no number.
QString boxText(const Units::Conversion& units, const QString& fileValue);
// A box's value (after the range is validated) as the range offered next
// keeps it: a file reading that shows as the box did.
QString keptText(const Units::Conversion& units, const QString& boxValue);
// The range the builders test file rows against: the boxes with their
// readings in the files' units. A box shows one decimal, so the readings
// bounded are all those that show, at that decimal, within the boxes.
GraphRange fileRange(const Units::Conversion& units, const GraphRange& boxes);

} // namespace GraphUnits

} // namespace graphs
