/*
 * Answers what each category can be sorted by, from constant tables in which an entry's position
 * is its field number minus one. Lookups go through option(), which turns an unknown category or
 * field into null, so callers get an empty caption or NoKind. The caption for other units starts
 * from the plain mile or hour caption and replaces it only where the units change the figure.
 * Reordering a table therefore changes both the field that is sorted and the caption shown for it.
 */
#include "mainapp/tools/SortOptions.h"

#include "data/Categories.h"
#include "data/Settings.h"
#include "data/SettingsSlots.h"
#include "data/Units.h"

#include <array>

namespace mainapp {

namespace SortOptions {

namespace {
// The captions are string literals, converted to QString on each request; kind holds a value of
// the enum Kind.
struct Option {
    const char* mile;
    const char* hour;
    int kind;
};

// Captions the hour variant leaves alone repeat the mile caption.
const std::array<Option, 9> FuelOptions{{
    {"Date", "Date", DateKind},
    {"Start Mile", "Start Hour", NumberKind},
    {"End Mile", "End Hour", NumberKind},
    {"Gallons", "Gallons", NumberKind},
    {"Cost Per Gallon", "Cost Per Gallon", NumberKind},
    {"Notes", "Notes", TextKind},
    {"Miles", "Hours", NumberKind},
    {"Miles Per Gallon", "Gallons Per Hour", NumberKind},
    {"Cost Per Mile", "Cost Per Hour", NumberKind},
}};
// The converted captions test for index 3 to tell the scheduled reading from the one done, so the
// places of these two entries must not change.
const std::array<Option, 8> MaintenanceOptions{{
    {"Date Scheduled", "Date Scheduled", DateKind},
    {"Date Done", "Date Done", DateKind},
    {"Mile Scheduled", "Hour Scheduled", NumberKind},
    {"Mile Done", "Hour Done", NumberKind},
    {"Description", "Description", TextKind},
    {"Mechanic", "Mechanic", TextKind},
    {"Cost", "Cost", NumberKind},
    {"Notes", "Notes", TextKind},
}};
// The second entry is a reading: it has no start or end, so in kilometres its caption is the bare
// distance name.
const std::array<Option, 6> RepairOptions{{
    {"Date", "Date", DateKind},
    {"Mileage", "Hours", NumberKind},
    {"Service Performed", "Service Performed", TextKind},
    {"Mechanic", "Mechanic", TextKind},
    {"Cost", "Cost", NumberKind},
    {"Notes", "Notes", TextKind},
}};
// Shared by every valid category that has no table of its own.
const std::array<Option, 3> ThreeFieldOptions{{
    {"Date", "Date", DateKind},
    {"Description", "Description", TextKind},
    {"Cost", "Cost", NumberKind},
}};

const Option* option(int category, int index)
{
    // This check also covers a bad category, whose option count is 0, so the default branch below
    // is reached for valid categories only. Index 4 of a three-field category gives null.
    if (index < 1 || index > optionCount(category))
        return nullptr;
    const auto i = static_cast<size_t>(index - 1);
    switch (category) {
    case Categories::Fuel:
        return &FuelOptions[i];
    case Categories::Maintenance:
        return &MaintenanceOptions[i];
    case Categories::Repairs:
        return &RepairOptions[i];
    default:
        return &ThreeFieldOptions[i];
    }
}
} // namespace

int optionCount(int category)
{
    // Without this test the default branch would give three options to category 0 or to one past
    // the end.
    if (category < 1 || category > Categories::Count)
        return 0;
    switch (category) {
    case Categories::Fuel:
        return static_cast<int>(FuelOptions.size());
    case Categories::Maintenance:
        return static_cast<int>(MaintenanceOptions.size());
    case Categories::Repairs:
        return static_cast<int>(RepairOptions.size());
    default:
        return static_cast<int>(ThreeFieldOptions.size());
    }
}

QString caption(int category, int index, bool hour)
{
    const Option* o = option(category, index);
    if (!o)
        return QString();
    return QString::fromLatin1(hour ? o->hour : o->mile);
}

QString caption(int category, int index, const Units::Conversion& units)
{
    QString own = caption(category, index, units.hour());
    // The empty caption of an unknown option is passed on before its quantity is asked for.
    if (units.isIdentity() || own.isEmpty())
        return own;
    const std::optional<Units::Quantity> quantity = Units::quantityOf(category, index);
    // A field that measures nothing convertible keeps its plain caption.
    if (!quantity)
        return own;
    // Readings and distances change only to kilometres; hours stay.
    const bool km = units.readingsInKm();
    QString distance = units.distanceShort();
    switch (*quantity) {
    case Units::Quantity::Reading:
        if (!km)
            return own;
        // The fuel start and end readings are picked out first, so the fuel test further down is
        // left with the distance driven.
        if (category == Categories::Fuel && index == 2)
            return QStringLiteral("Start ") + distance;
        if (category == Categories::Fuel && index == 3)
            return QStringLiteral("End ") + distance;
        if (category == Categories::Fuel)
            return units.distanceWord();
        // Field 3 becomes "Km Scheduled", the other maintenance reading "Km Done".
        if (category == Categories::Maintenance)
            return distance + (index == 3 ? QStringLiteral(" Scheduled") : QStringLiteral(" Done"));
        return distance;
    case Units::Quantity::Volume:
        return units.volumeWord();
    case Units::Quantity::PricePerVolume:
        return QStringLiteral("Cost Per ") + units.volumeOne();
    case Units::Quantity::Economy:
        // Hours are tested before kilometres because an hour table divides by time whatever the
        // distance unit; only the volume word changes.
        if (units.hour())
            return units.volumeWord() + QStringLiteral(" Per Hour");
        // In kilometres the ratio is turned over, volume per distance, so the volume comes first.
        // Otherwise distance per single unit of volume stays.
        if (km)
            return units.volumeWord() + QStringLiteral(" Per 100 ") + distance;
        return units.distanceWord() + QStringLiteral(" Per ") + units.volumeOne();
    case Units::Quantity::CostPerDistance:
        // Without kilometres the plain caption already names the mile or the hour.
        return km ? QStringLiteral("Cost Per ") + distance : own;
    }
    return own;
}

int kind(int category, int field)
{
    // Needs no table lookup, as each table starts with a date. The count test makes field 1 of an
    // unknown category NoKind.
    if (field == 1 && optionCount(category) > 0)
        return DateKind;
    const Option* o = option(category, field);
    return o ? o->kind : NoKind;
}

bool isDerived(int category, int field)
{
    // The category has to be tested as well, since fields 7 and 8 of maintenance are the stored
    // cost and notes.
    return category == Categories::Fuel && field >= 7 && field <= 9;
}

QString frameCaption(const Settings& settings, int category)
{
    // Checked first so that a title slot is looked up only for a category that exists.
    if (optionCount(category) == 0)
        return QString();
    return QStringLiteral("Sort ") + settings[Slot::categoryTitle(category)] +
           QStringLiteral(" Table By:");
}

} // namespace SortOptions

} // namespace mainapp
