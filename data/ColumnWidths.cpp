/*
 * Lays a table of widths out in one flat array, addressed by category and column from 1, and fills
 * it from four rows of defaults.
 */
#include "data/ColumnWidths.h"

#include "data/Failure.h"

namespace {
constexpr std::array<std::array<int, 9>, 4> Defaults{{
    {12, 10, 10, 7, 7, 14, 8, 7, 9},
    {12, 12, 9, 9, 20, 12, 8, 14, 10},
    {12, 10, 25, 12, 10, 10, 10, 10, 10},
    {12, 65, 10, 7, 7, 7, 7, 7, 7},
}};
}

std::size_t ColumnWidthTable::index(int category, int column)
{
    if (category < 1 || category > 8 || column < 1 || column > 9)
        raiseFailure(FailureNumber::SubscriptOutOfRange);
    // Category 2, column 3 gives 9 + 2 = 11; category 8, column 9 gives the last slot, 71.
    return static_cast<std::size_t>(category - 1) * 9 + static_cast<std::size_t>(column - 1);
}

int ColumnWidthTable::defaultWidth(int category, int column)
{
    // Called only for its range check.
    index(category, column);
    // Categories 4 to 8 share the last row.
    const std::size_t row = static_cast<std::size_t>(category >= 4 ? 3 : category - 1);
    return Defaults[row][static_cast<std::size_t>(column - 1)];
}

void ColumnWidthTable::setDefaults()
{
    for (int k = 1; k <= 8; ++k)
        for (int c = 1; c <= 9; ++c)
            (*this)(k, c) = defaultWidth(k, c);
}
