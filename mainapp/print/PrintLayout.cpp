#include "mainapp/print/PrintLayout.h"

#include "data/Categories.h"
#include "data/Settings.h"
#include "data/SettingsSlots.h"
#include "data/Units.h"

namespace mainapp {

namespace {
struct Row {
    const char* caption; // the mile variant before "|", the hour variant after
    double position;
    const char* format;
};

// Date, readings, gallons and price, notes, then the three computed columns.
const Row Fuel[] = {
    {"Date", 0, "m/d/yy"},
    {"Start Mi.|Start Hr.", 0.075, "###,##0.0|###,##0.00"},
    {"End Mi.|End Hr.", 0.15, "###,##0.0|###,##0.00"},
    {"Gal.", 0.22, "###,##0.00"},
    {"$/Gal.", 0.27, "##0.000"},
    {"Notes", 0.33, ""},
    {"Miles|Hours", 0.72, "###,##0.0|###,##0.00"},
    {"M.P.G.|G.P.H.", 0.79, "###,##0.0|###,##0.00"},
    {"$/Mile|$/Hr.", 0.86, "###,##0.000"},
};
// Scheduled and done dates, scheduled and done readings.
const Row Maintenance[] = {
    {"Date", 0, "m/d/yy"},
    {"Date", 0.08, "m/d/yy"},
    {"Mile|Hour", 0.16, "###,##0.0|###,##0.00"},
    {"Mile|Hour", 0.24, "###,##0.0|###,##0.00"},
    {"Description", 0.32, ""},
    {"Mechanic", 0.55, ""},
    {"Cost", 0.7, "$###,##0.00"},
    {"Notes", 0.78, ""},
};
const Row Repairs[] = {
    {"Date", 0, "m/d/yy"},           {"Miles|Hours", 0.08, "###,##0.0|###,##0.00"},
    {"Service Performed", 0.16, ""}, {"Mechanic", 0.45, ""},
    {"Cost", 0.63, "$###,##0.00"},   {"Notes", 0.7, ""},
};
const Row Simple[] = {
    {"Date", 0, "m/d/yy"},
    {"Description", 0.1, ""},
    {"Cost", 0.8, "$###,##0.00"},
};

QString variant(const char* text, bool hour)
{
    QString s = QString::fromLatin1(text);
    const qsizetype bar = s.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return s;
    return hour ? s.mid(bar + 1) : s.left(bar);
}

template <std::size_t N> QList<PrintColumn> columnsOf(const Row (&rows)[N], bool hour)
{
    QList<PrintColumn> out;
    for (const Row& r : rows)
        out.append({variant(r.caption, hour), r.position, variant(r.format, hour)});
    return out;
}
} // namespace

PrintLayout PrintLayout::forCategory(int category, const Units::Conversion& conversion)
{
    const bool hour = conversion.hour();
    PrintLayout layout;
    switch (category) {
    case Categories::Fuel:
        layout.columns_ = columnsOf(Fuel, hour);
        break;
    case Categories::Maintenance:
        layout.columns_ = columnsOf(Maintenance, hour);
        break;
    case Categories::Repairs:
        layout.columns_ = columnsOf(Repairs, hour);
        break;
    default:
        layout.columns_ = columnsOf(Simple, hour);
        break;
    }
    // A column keeps the printout's own caption while its figures are the
    // file's; one that converts says its unit as the table does ("Start Km",
    // "Litres", "L/100 km"). The maintenance readings have "Sched." and
    // "Done" on the line below, so they say only the unit.
    for (int c = 1; c <= layout.count(); ++c) {
        const QString shown = Units::caption(category, c, conversion);
        if (shown == Categories::caption(category, c, hour))
            continue;
        PrintColumn& column = layout.columns_[c - 1];
        column.caption = category == Categories::Maintenance ? conversion.distanceShort() : shown;
        column.convertedCaption = true;
    }
    return layout;
}

QString PrintLayout::title(const Settings& settings, int category)
{
    // The category buttons carry the titles of the slots, so every title
    // starts with the category's name.
    const QString& name = settings[Slot::categoryTitle(category)];
    const QString& vehicle = settings[Slot::VehicleName];
    if (category <= Categories::Repairs)
        return name + QStringLiteral(" Data For: ") + vehicle;
    return name + QStringLiteral(" For: ") + vehicle;
}

} // namespace mainapp
