#pragma once

#include "data/VehicleList.h"

#include <QByteArray>
#include <QString>

namespace mainapp {

// The vehicle list of the previous generation, "RUVEX2VS.DAT": records of the
// same five fields as the current list, in the order name, file base name,
// start date, start reading, unit ("MILES" or "HOURS" in any case).
namespace OldVehicleList {

inline constexpr const char* ListName = "RUVEX2VS.DAT";

// Empties `table` and reads up to 100 records of 5 fields from `bytes`; the
// end of the data before that stops quietly. `row` follows the row being
// read; on a Failure the rows read so far stay.
void read(const QByteArray& bytes, VehicleTable& table, int& row);

// Puts every row into the current order (name, start date, start reading,
// unit, file base name), the file base name as a text (empty when the old row
// held none). `row` follows the row reached.
void rearrange(VehicleTable& table, int& row);
// Field 4 of every row (the old unit, now in the current place) becomes its
// current word, always a text.
void setUnitWords(VehicleTable& table, int& row);

// "MILES" is "Mile", "HOURS" is "Hour" (without regard to case); anything
// else is the empty text.
QString unitWord(const FieldValue& oldUnit);

} // namespace OldVehicleList

} // namespace mainapp
