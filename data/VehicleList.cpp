/*
 * Moves the vehicle table and its five column widths between memory and their files, and holds the
 * rules for what the list's fields show, keep and accept. The public load and save functions only
 * choose between the named file and a caller's device. One internal function per operation does
 * the work, catches a Failure, reports it through the program state and turns it into a return
 * value of 1. The two read functions report nothing and let a failure travel up to their caller.
 * The field rules keep no state and work from what each call passes in.
 */
#include "data/VehicleList.h"

#include "data/FieldReader.h"
#include "data/FieldWriter.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/OutputFile.h"
#include "data/ProgramState.h"
#include "data/Settings.h"
#include "data/Text.h"
#include "data/Units.h"

#include <QFile>

namespace {
const QString ListName = QString::fromLatin1(VehicleListFiles::ListName);
const QString WidthsName = QString::fromLatin1(VehicleListFiles::WidthsName);
} // namespace

// Maps the 1-based row and field to a 0-based place in the flat array, row after row: row 2, field
// 3 gives 1 * 5 + 2 = 7, and row 100, field 5 gives 499, the last cell. Both numbers are checked
// first, because field 6 of row 1 would otherwise land on field 1 of row 2.
size_t VehicleTable::index(int row, int field)
{
    if (row < 1 || row > Rows || field < 1 || field > Fields)
        raiseFailure(FailureNumber::SubscriptOutOfRange);
    return static_cast<size_t>(row - 1) * Fields + static_cast<size_t>(field - 1);
}

void VehicleTable::clear()
{
    cells_.fill(FieldValue());
}

namespace {
// The counters live outside the try block so that the catch can still report how far the load got.
int loadVehicleList(ProgramState& state, VehicleTable& table, QIODevice* device)
{
    int step = 1;
    int row = 0;
    try {
        // Emptied before the file is looked for, so a missing file returns 0 with an empty table,
        // not with the rows of an earlier load.
        table.clear();
        step = 2;
        // Declared outside the branch below because `device` may point to it until the reader is
        // done.
        QFile file(ListName);
        if (!device) {
            if (!FileExists(ListName))
                return 0;
            step = 3;
            openForReading(file);
            device = &file;
        }
        step = 3;
        FieldReader reader(*device);
        step = 4;
        readVehicleRecords(reader, table, row);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading vehicle list"), failure, step, row, 0,
                          MessageBox::OkExclamation);
        return 1;
    }
    return 0;
}

int saveVehicleList(ProgramState& state, const VehicleTable& table, QIODevice* device)
{
    int step = 1;
    int row = 0;
    try {
        writeRecords(
            ListName, device, VehicleTable::Rows,
            [&](int r, FieldWriter& line) {
                for (int f = 1; f <= VehicleTable::Fields; ++f)
                    line.field(table(r, f));
            },
            step, row);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error saving vehicle list to disk"), failure, step, row,
                          0);
        return 1;
    }
    return 0;
}

// Unlike the vehicle list, a missing file here changes nothing: `widths` keeps what the caller put
// in.
int loadListColumnWidths(ProgramState& state, ListColumnWidths& widths, QIODevice* device)
{
    int step = 1;
    int column = 0;
    try {
        QFile file(WidthsName);
        if (!device) {
            if (!FileExists(WidthsName))
                return 0;
            step = 2;
            openForReading(file);
            device = &file;
        }
        step = 2;
        FieldReader reader(*device);
        // Read into a local first and assigned only after all five are in, so a failure at column
        // 3, say, can't leave a mix of old and new widths.
        const ListColumnWidths read = readListColumnWidths(reader, 20, 13, column);
        step = 5;
        widths = read;
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading vehicle list column widths."), failure,
                          step, column, 0);
        return 1;
    }
    return 0;
}

int saveListColumnWidths(ProgramState& state, const ListColumnWidths& widths, QIODevice* device)
{
    int step = 1;
    int column = 0;
    try {
        writeRecords(
            WidthsName, device, 5,
            [&](int c, FieldWriter& line) { line.number(widths.at(static_cast<size_t>(c - 1))); },
            step, column);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error saving vehicle list column widths."), failure, step,
                          column, 0);
        return 1;
    }
    return 0;
}
} // namespace

void readVehicleRecords(FieldReader& reader, VehicleTable& table, int& row)
{
    table.clear();
    // A record whose line is short continues on the next line, as the reader
    // takes fields regardless of line ends.
    for (row = 1; row <= VehicleTable::Rows; ++row) {
        // The end is tested before each field, not each record, so a partial record keeps what was
        // read. With seven fields in the file, row 1 is full, row 2 holds fields 1 and 2, and
        // `row` stays at 2. Anything after the 500th field is left unread.
        for (int f = 1; f <= VehicleTable::Fields; ++f) {
            if (reader.atEnd())
                return;
            table(row, f) = reader.read();
        }
    }
}

ListColumnWidths readListColumnWidths(FieldReader& reader, double firstDefault, double otherDefault,
                                      int& column)
{
    ListColumnWidths read{};
    for (column = 1; column <= 5; ++column)
        read.at(static_cast<size_t>(column - 1)) = reader.read().numericValue();
    // The limits themselves are accepted. With defaults 20 and 13, the widths 2, 15, 16, 3, 0
    // become 20, 15, 13, 3, 13.
    if (read[0] < 4 || read[0] > 38)
        read[0] = firstDefault;
    for (size_t c = 1; c < read.size(); ++c) {
        if (read.at(c) < 3 || read.at(c) > 15)
            read.at(c) = otherDefault;
    }
    return read;
}

// This and the functions below pass a null device to mean the named file, or the address of the
// caller's device.
int LoadVehicleList(ProgramState& state, VehicleTable& table)
{
    return loadVehicleList(state, table, nullptr);
}

int LoadVehicleList(ProgramState& state, VehicleTable& table, QIODevice& device)
{
    return loadVehicleList(state, table, &device);
}

int SaveVehicleList(ProgramState& state, const VehicleTable& table)
{
    return saveVehicleList(state, table, nullptr);
}

int SaveVehicleList(ProgramState& state, const VehicleTable& table, QIODevice& device)
{
    return saveVehicleList(state, table, &device);
}

int LoadListColumnWidths(ProgramState& state, ListColumnWidths& widths)
{
    return loadListColumnWidths(state, widths, nullptr);
}

int LoadListColumnWidths(ProgramState& state, ListColumnWidths& widths, QIODevice& device)
{
    return loadListColumnWidths(state, widths, &device);
}

int SaveListColumnWidths(ProgramState& state, const ListColumnWidths& widths)
{
    return saveListColumnWidths(state, widths, nullptr);
}

int SaveListColumnWidths(ProgramState& state, const ListColumnWidths& widths, QIODevice& device)
{
    return saveListColumnWidths(state, widths, &device);
}

namespace VehicleList {

namespace {
constexpr int TypeField = 4;
constexpr int StartDecimals = 0;

// The kind of vehicle comes from the row's own Type field, not from slot 25, since one list mixes
// both kinds. Only the exact text "Hour" counts as hour-based.
Units::Conversion startUnits(const Settings& settings, const VehicleTable& table, int row)
{
    return Units::Conversion(Units::systemOf(settings),
                             table.text(row, TypeField) == QLatin1String("Hour"));
}
} // namespace

// One caption serves mile and hour rows alike, so it names both; Imperial keeps "Mi" because its
// distances are miles.
QString startCaption(const Settings& settings)
{
    return QStringLiteral("Start ") +
           (Units::systemOf(settings) == Units::System::Metric ? QStringLiteral("Km")
                                                               : QStringLiteral("Mi")) +
           QStringLiteral("|Hr");
}

QString shownField(const Settings& settings, const VehicleTable& table, int row, int field)
{
    QString text = table.text(row, field);
    if (field != StartField)
        return text;
    return startUnits(settings, table, row)
        .shownText(Units::Quantity::Reading, text, StartDecimals);
}

// The inverse of shownField. It converts by the unit the row holds at the time of the call, so in
// Metric the Type must be set before a typed start reading is kept; changing the Type later leaves
// the kept text alone but changes how it is shown.
QString keptField(const Settings& settings, const VehicleTable& table, int row, int field,
                  const QString& typed)
{
    if (field != StartField)
        return typed;
    return startUnits(settings, table, row)
        .storedText(Units::Quantity::Reading, typed, StartDecimals);
}

QString nextUnit(const QString& unit)
{
    if (unit.isEmpty())
        return QStringLiteral("Mile");
    if (unit == QLatin1String("Mile"))
        return QStringLiteral("Hour");
    return QString();
}

// On "Hour", the key x leaves "Hour", while a space steps on to an empty unit. Only the unaccented
// a to z count as letters.
QString unitForKey(const QString& unit, int key)
{
    const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    if (!letter)
        return nextUnit(unit);
    if (key == 'm' || key == 'M')
        return QStringLiteral("Mile");
    if (key == 'h' || key == 'H')
        return QStringLiteral("Hour");
    return unit;
}

bool holdsVehicles(const VehicleTable& table)
{
    // Both fields must be filled in the same row; a name alone doesn't count.
    for (int row = 1; row <= VehicleTable::Rows; ++row)
        if (table.holdsText(row, 1) && table.holdsText(row, VehicleTable::Fields))
            return true;
    return false;
}

// Compares texts exactly, case included, and an empty text equals a field holding nothing. A blank
// row is therefore found as soon as `list` has a blank row, and a row is always found in its own
// table.
bool holdsRecord(const VehicleTable& list, const VehicleTable& table, int row)
{
    for (int i = 1; i <= VehicleTable::Rows; ++i) {
        int field = 1;
        while (field <= VehicleTable::Fields && list.text(i, field) == table.text(row, field))
            ++field;
        if (field > VehicleTable::Fields)
            return true;
    }
    return false;
}

bool isReservedDeviceName(const QString& name)
{
    static const char* const reserved[] = {"CLOCK$", "CON",  "AUX",  "COM1", "COM2", "COM3",
                                           "COM4",   "LPT1", "LPT2", "LPT3", "NUL",  "PRN"};
    // The whole name must match: "con" is reserved, "CONSOLE" is not.
    for (const char* r : reserved) {
        if (name.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

char16_t fileNameCharacter(char16_t c)
{
    // Lower case is handled first because the ranges below leave it out: q, 113, becomes 113 - 97
    // + 65 = 81, Q.
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - u'a' + u'A');
    // The numeric ranges are # to ), @ to Z and ^ to `. Space, dot, backslash, colon, * and ? fall
    // outside them and give 0, so the base name can carry no extension or path.
    const bool allowed = (c >= 35 && c <= 41) || (c >= u'0' && c <= u'9') || (c >= 64 && c <= 90) ||
                         (c >= 94 && c <= 96) || c == u'!' || c == u'-' || c == u'{' || c == u'}' ||
                         c == u'~';
    return allowed ? c : 0;
}

} // namespace VehicleList
