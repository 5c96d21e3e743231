/*
 * Works out from a header row which field holds which figure, which program's layout it is and
 * which units it uses. The constructor normalises the names, looks them up in the alias table to
 * fill columns_, picks the layout and finally calls findUnits, which needs columns_ filled to know
 * the reading and fuel columns. After that the object does not change, and the accessors just read
 * the result.
 */
#include "mainapp/csv/FillUpColumns.h"

#include <QRegularExpression>

namespace mainapp {

namespace {

// Header names by role, normalised (lower case, single blanks).
const std::array<QStringList, FillUpColumns::RoleCount>& aliases()
{
    // The lists stand in the order of Role and are indexed by it, so a new role needs its list at
    // the same position. Entries must be written as normalised leaves a name, or the exact
    // comparison fails. No name is in two lists, which keeps one column from serving two roles.
    static const std::array<QStringList, FillUpColumns::RoleCount> names{{
        {"date", "fuelup_date", "data", "fill date", "fillup date", "fill-up date"},
        {"start mi.", "start km", "start hr.", "start odometer", "start reading", "start mileage"},
        {"end mi.", "end km", "end hr.", "odometer", "odo", "odo (km)", "odo (mi)", "odometer (km)",
         "odometer (mi)", "odometer (miles)", "odometer reading", "mileage", "end odometer",
         "end reading"},
        {"miles", "km", "hours", "distance", "distance (km)", "distance (mi)", "trip",
         "trip distance", "trip meter", "miles driven"},
        {"gal.",          "imp. gal.",      "gallons",          "gal",
         "litres",        "liters",         "fuel (litres)",    "fuel (liters)",
         "fuel (gal)",    "fuel (gallons)", "fuel (imp gal)",   "fuelconsumed",
         "fuel consumed", "volume",         "quantity",         "fill amount",
         "amount",        "fuel",           "imperial gallons", "uk gallons"},
        {"$/gal.", "$/imp. gal.", "$/litre", "price", "price per gallon", "price per litre",
         "price per liter", "price/gal", "price/l", "volumeprice", "price per unit", "unit price",
         "cost per gallon", "cost per litre", "cost per liter"},
        {"cost", "total cost", "totalcost", "total", "total price", "price (optional)",
         "total cost ($)"},
        {"notes", "note", "notes (optional)", "comment", "comments", "memo"},
        {"partial_fuelup", "partial", "partial fill", "partial fill-up", "partial fill-up?",
         "partial fuelup", "partial tank"},
        {"isfilltofull", "full", "is full tank", "filled to full", "full tank", "full fill",
         "fill to full"},
        {"missed_fuelup", "missedfuelup", "missed", "missed fuelup", "missed fill-up",
         "previously missed fill-ups?"},
        {"fill-up"},
    }};
    return names;
}

bool anyContains(const QStringList& names, const QRegularExpression& pattern)
{
    for (const QString& n : names)
        if (pattern.match(n).hasMatch())
            return true;
    return false;
}

} // namespace

// Trims, turns runs of blanks into one and lowers the case: " Odo  (KM)" becomes "odo (km)", which
// the alias table knows.
QString FillUpColumns::normalised(const QString& name)
{
    return name.simplified().toLower();
}

FillUpColumns::FillUpColumns(const QStringList& header) : header_(header)
{
    // -1 means no such column; the array's own zeros would point at the first field.
    columns_.fill(-1);
    QStringList names;
    for (const QString& h : header)
        names.append(normalised(h));
    for (int role = 0; role < RoleCount; ++role) {
        // The first match from the left wins. With both "Odometer" and "Mileage" in the header,
        // the one further left becomes the end reading and the other is not read.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (aliases().at(static_cast<size_t>(role)).contains(names.at(i))) {
                columns_[static_cast<size_t>(role)] = static_cast<int>(i);
                break;
            }
        }
    }
    const auto named = [&](const char* n) { return names.contains(QLatin1String(n)); };
    // The first test that hits decides. The tests look at the names themselves and not at the
    // roles, since "data" and "date" share a role but just the first one hints at Fuelio.
    if (named("start mi.") || named("start km") || named("start hr.") || named("end mi.") ||
        named("end km") || named("end hr."))
        layout_ = QStringLiteral("Ruvex");
    else if (named("fuelup_date") || named("partial_fuelup") || named("missed_fuelup"))
        layout_ = QStringLiteral("Fuelly");
    else if (named("data") && (named("odo (km)") || named("odo (mi)") || named("volumeprice")))
        layout_ = QStringLiteral("Fuelio");
    else if (named("fuelconsumed") || named("isfilltofull") || named("missedfuelup"))
        layout_ = QStringLiteral("LubeLogger");
    else
        layout_ = QStringLiteral("Plain");
    findUnits(names);
}

void FillUpColumns::findUnits(const QStringList& names)
{
    QStringList readings;
    for (Role r : {StartReading, EndReading, Distance})
        if (has(r))
            readings.append(names.at(column(r)));
    // Hours are tried first, then kilometres, then miles, and one matching name settles the unit
    // for all the readings. Miles is the default already, so its branch just records that the
    // names said so.
    static const QRegularExpression hours(QStringLiteral("\\bhr\\.|\\bhours?\\b"));
    static const QRegularExpression km(QStringLiteral("\\bkm\\b|\\(km\\)|kilomet|l/100 ?km|km/l"));
    static const QRegularExpression miles(QStringLiteral("\\bmi\\b|\\bmi\\.|\\bmiles?\\b|mpg"));
    // Only the names of the readings and fuel columns state their units; the
    // other columns' names ("l/100km") are a guess, marked as such.
    if (anyContains(readings, hours)) {
        distances_ = Distances::Hours;
        distancesNamed_ = true;
    } else if (anyContains(readings, km)) {
        distances_ = Distances::Kilometres;
        distancesNamed_ = true;
    } else if (anyContains(readings, miles)) {
        distancesNamed_ = true;
    } else if (anyContains(names, km)) {
        distances_ = Distances::Kilometres;
    }

    QStringList volumes;
    for (Role r : {Volume, UnitPrice})
        if (has(r))
            volumes.append(names.at(column(r)));
    // Imperial has to be tested before plain gallons: "imp. gal." matches the pattern for gallons
    // too and would pass for US gallons.
    static const QRegularExpression imperial(QStringLiteral("\\bimp|\\buk gal"));
    static const QRegularExpression litres(QStringLiteral("litre|liter|\\(l\\)|/l\\b|l/100|km/l"));
    static const QRegularExpression gallons(QStringLiteral("\\bgal|mpg|gph"));
    if (anyContains(volumes, imperial)) {
        volumes_ = Volumes::ImperialGallons;
        volumesNamed_ = true;
    } else if (anyContains(volumes, litres)) {
        volumes_ = Volumes::Litres;
        volumesNamed_ = true;
    } else if (anyContains(volumes, gallons)) {
        volumesNamed_ = true;
    } else if (anyContains(names, litres)) {
        volumes_ = Volumes::Litres;
    }
}

QString FillUpColumns::name(Role role) const
{
    return has(role) ? header_.at(column(role)).simplified() : QString();
}

QString FillUpColumns::roleCaption(Role role)
{
    // Same order as Role, since the role is the index.
    static const std::array<const char*, RoleCount> captions{
        "Date",       "Start reading", "Odometer", "Distance", "Fuel amount", "Price per unit",
        "Total cost", "Notes",         "Partial",  "Full",     "Missed",      "Fill-up"};
    return QString::fromLatin1(captions.at(static_cast<size_t>(role)));
}

} // namespace mainapp
