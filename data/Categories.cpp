/*
 * Answers questions about a category's columns from constant tables and switches, with no state
 * that changes. caption and mask go through column, which picks the category's layout, checks the
 * column against columnCount and turns its number from 1 into an index from 0. The date and
 * numeric tests do not look at the layouts, so moving or adding a column means changing the table,
 * columnCount and those tests together.
 */
#include "data/Categories.h"

#include <array>

namespace Categories {
namespace {

struct Column {
    const char* mileCaption;
    const char* hourCaption;
    const char* mileMask;
    const char* hourMask;
};

using Layout = std::array<Column, 9>;

// Each entry holds the mile and hour captions, then the mile and hour masks. Column 7 is "Miles"
// with one decimal for a vehicle counted in miles, "Hours" with two for one counted in hours.
const Layout FuelLayout{{
    {"Date", "Date", "mm/dd/yyyy", "mm/dd/yyyy"},
    {"Start Mi.", "Start Hr.", "#####0.0", "#####0.00"},
    {"End Mi.", "End Hr.", "#####0.0", "#####0.00"},
    {"Gal.", "Gal.", "#####0.0", "#####0.0"},
    {"$/Gal.", "$/Gal.", "##0.000", "##0.000"},
    {"Notes", "Notes", "", ""},
    {"Miles", "Hours", "###0.0", "###0.00"},
    {"MPG", "GPH", "###0.0", "###0.00"},
    {"$/Mi.", "$/Hr.", "####0.000", "####0.000"},
}};

const Layout MaintenanceLayout{{
    {"Date Sched.", "Date Sched.", "mm/dd/yyyy", "mm/dd/yyyy"},
    {"Date Done", "Date Done", "mm/dd/yyyy", "mm/dd/yyyy"},
    {"Mile Sched.", "Hour Sched.", "#####0.0", "#####0.00"},
    {"Mile Done", "Hour Done", "#####0.0", "#####0.00"},
    {"Description", "Description", "", ""},
    {"Mechanic", "Mechanic", "", ""},
    {"Cost", "Cost", "$#####0.00", "$#####0.00"},
    {"Notes", "Notes", "", ""},
    {"", "", "", ""},
}};

// The blank entries only fill the array to nine; columnCount keeps callers from reaching them.
const Layout RepairsLayout{{
    {"Date", "Date", "mm/dd/yyyy", "mm/dd/yyyy"},
    {"Mile", "Hours", "#####0.0", "#####0.00"},
    {"Service Performed", "Service Performed", "", ""},
    {"Mechanic", "Mechanic", "", ""},
    {"Cost", "Cost", "$#####0.00", "$#####0.00"},
    {"Notes", "Notes", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
}};

const Layout SimpleLayout{{
    {"Date", "Date", "mm/dd/yyyy", "mm/dd/yyyy"},
    {"Description", "Description", "", ""},
    {"Cost", "Cost", "$#####0.00", "$#####0.00"},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
}};

const Layout* layout(int category)
{
    switch (category) {
    case 1:
        return &FuelLayout;
    case 2:
        return &MaintenanceLayout;
    case 3:
        return &RepairsLayout;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return &SimpleLayout;
    default:
        return nullptr;
    }
}

const Column* column(int category, int col)
{
    const Layout* l = layout(category);
    // The count is tested, not the array size: Repairs has 6 columns, so column 7 gives null
    // although its entry exists, while column 6 reads index 5, "Notes". A null layout covers
    // categories outside 1 to 8.
    if (!l || col < 1 || col > columnCount(category))
        return nullptr;
    return &(*l)[static_cast<size_t>(col - 1)];
}

} // namespace

QString defaultName(int category)
{
    static const std::array<const char*, 8> names{"Fuel",    "Maint.",   "Repairs",  "Insurance",
                                                  "License", "Purchase", "Cleaning", "Misc."};
    // Checked before indexing, as names has entries only for categories 1 to 8.
    if (category < 1 || category > Count)
        return QString();
    return QString::fromLatin1(names[static_cast<size_t>(category - 1)]);
}

int columnCount(int category)
{
    // These counts must match the filled entries at the front of each layout: one too high shows a
    // blank caption, one too low hides a column.
    switch (category) {
    case 1:
        return 9;
    case 2:
        return 8;
    case 3:
        return 6;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return 3;
    default:
        return 0;
    }
}

QString caption(int category, int col, bool hour)
{
    const Column* c = column(category, col);
    return c ? QString::fromLatin1(hour ? c->hourCaption : c->mileCaption) : QString();
}

QString mask(int category, int col, bool hour)
{
    const Column* c = column(category, col);
    return c ? QString::fromLatin1(hour ? c->hourMask : c->mileMask) : QString();
}

bool isDateColumn(int category, int col)
{
    if (category < 1 || category > Count)
        return false;
    // Maintenance has two dates, scheduled and done. These are the same columns that carry the
    // "mm/dd/yyyy" mask.
    return col == 1 || (category == Maintenance && col == 2);
}

bool isNumericColumn(int category, int col)
{
    switch (category) {
    case 1:
        // Fuel columns 7 to 9 have number masks too but give false here, so a mask does not tell
        // which columns count as numeric.
        return col >= 2 && col <= 5;
    case 2:
        return col == 3 || col == 4 || col == 7;
    case 3:
        return col == 2 || col == 5;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return col == 3;
    default:
        return false;
    }
}

} // namespace Categories
