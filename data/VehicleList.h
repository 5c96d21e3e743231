#pragma once

#include "data/FieldValue.h"

#include <QString>

#include <array>

class FieldReader;
class ProgramState;
class QIODevice;
class Settings;

// The register of vehicles: 100 rows of five fields (name, start date, start
// mile or hour, unit, file base name), both numbered from 1. A field holds a
// text or nothing; the two differ only in the file (`""` against an empty
// field).
class VehicleTable {
public:
    static constexpr int Rows = 100;
    static constexpr int Fields = 5;

    // Raise failure 9 (subscript out of range) outside 1..100 and 1..5.
    FieldValue& operator()(int row, int field) { return cells_.at(index(row, field)); }
    const FieldValue& operator()(int row, int field) const { return cells_.at(index(row, field)); }

    // The field as text (nothing as "").
    QString text(int row, int field) const { return (*this)(row, field).toText(); }
    void setText(int row, int field, const QString& text)
    {
        (*this)(row, field) = FieldValue::text(text);
    }
    // True when the field holds a non-empty text (or a number).
    bool holdsText(int row, int field) const { return !(*this)(row, field).isEmpty(); }

    // Every field holds nothing again.
    void clear();

private:
    static size_t index(int row, int field);

    std::array<FieldValue, static_cast<size_t>(Rows* Fields)> cells_{};
};

// The widths of the list's five grid columns, column 1 at index 0, in the
// grid's unit (about one average character).
using ListColumnWidths = std::array<double, 5>;

namespace VehicleListFiles {
inline constexpr const char* ListName = "RUVEX3VS.DAT";
inline constexpr const char* WidthsName = "RUVEX3CC.DAT";
// The widths the list's grid has before any file is read; also what an
// out-of-range width in the file is replaced by.
inline constexpr ListColumnWidths DesignWidths = {20, 13, 13, 13, 13};
} // namespace VehicleListFiles

// "RUVEX3VS.DAT": empties the table, then reads up to 100 records of 5 fields.
// An early end of the file stops quietly. Returns 0, or 1 after a reported
// failure (the rows read so far stay).
// The forms with a device read the file's bytes from it, or write them into
// it instead of the file (the device is open).
int LoadVehicleList(ProgramState& state, VehicleTable& table);
int LoadVehicleList(ProgramState& state, VehicleTable& table, QIODevice& device);
// Writes all 100 rows, one line each. Returns 0, or 1 after a report (the old
// file is then left as it was).
int SaveVehicleList(ProgramState& state, const VehicleTable& table);
int SaveVehicleList(ProgramState& state, const VehicleTable& table, QIODevice& device);

// "RUVEX3CC.DAT": replaces `widths` only when the file holds 5 values; out of
// range values become 20 (column 1) or 13. A missing file leaves `widths`.
// Returns 0, or 1 after a reported failure (`widths` then left as they were).
int LoadListColumnWidths(ProgramState& state, ListColumnWidths& widths);
int LoadListColumnWidths(ProgramState& state, ListColumnWidths& widths, QIODevice& device);
int SaveListColumnWidths(ProgramState& state, const ListColumnWidths& widths);
int SaveListColumnWidths(ProgramState& state, const ListColumnWidths& widths, QIODevice& device);

// The one reading of each file, which both programs' loaders wrap in their own
// messages. `row` and `column` follow what is being read, for the report.
// Up to 100 records of 5 fields into the emptied table; an early end stops quietly.
void readVehicleRecords(FieldReader& reader, VehicleTable& table, int& row);
// Five widths; a first one below 4 or above 38 becomes `firstDefault`, any
// other below 3 or above 15 becomes `otherDefault`.
ListColumnWidths readListColumnWidths(FieldReader& reader, double firstDefault, double otherDefault,
                                      int& column);

// Rules of the list's fields that every path into the list shares.
namespace VehicleList {

inline constexpr int MaxFileNameLength = 8;

// The start reading, field 3, in the units of slot 44: a mile-based row's
// ("Mile" or no unit) is shown and typed in kilometres in Metric and kept in
// miles, an hour-based row's keeps its hours. The column has no mask, so a
// reading shows whole unless it was typed with decimals.
inline constexpr int StartField = 3;
// "Start Mi|Hr", or "Start Km|Hr" in Metric.
QString startCaption(const Settings& settings);
// The text the list's grid shows for a field, and the text the table keeps
// for one typed into it (both the field's own text but for field 3).
QString shownField(const Settings& settings, const VehicleTable& table, int row, int field);
QString keptField(const Settings& settings, const VehicleTable& table, int row, int field,
                  const QString& typed);

// "Mile" -> "Hour" -> "" -> "Mile"; any other text -> "".
QString nextUnit(const QString& unit);

// What a key typed into the Type column makes of `unit`: a letter picks the
// unit it starts ("m" Mile, "h" Hour, in either case) and any other letter
// leaves the unit as it is; the blank and every other key step on as nextUnit.
QString unitForKey(const QString& unit, int key);

// True when some row holds a vehicle (a name and a file name).
bool holdsVehicles(const VehicleTable& table);

// True when a row of `list` holds the five texts of row `row` of `table`.
bool holdsRecord(const VehicleTable& list, const VehicleTable& table, int row);

// CLOCK$, CON, AUX, COM1-4, LPT1-3, NUL, PRN, in any case.
bool isReservedDeviceName(const QString& name);

// What a typed character becomes in a file base name: the character itself,
// a-z in upper case, or 0 when it may not appear in one.
char16_t fileNameCharacter(char16_t c);

} // namespace VehicleList
