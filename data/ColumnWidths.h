#pragma once

#include <array>
#include <cstddef>

// Widths of the main table's 9 columns for each of the 8 categories, both
// numbered from 1, in the grid's unit (about one average character).
class ColumnWidthTable {
public:
    ColumnWidthTable() { setDefaults(); }

    int& operator()(int category, int column)
    {
        return widths_.at(static_cast<std::size_t>(category)).at(static_cast<std::size_t>(column));
    }
    int operator()(int category, int column) const
    {
        return widths_.at(static_cast<std::size_t>(category)).at(static_cast<std::size_t>(column));
    }
    void setDefaults();
    static int defaultWidth(int category, int column);

private:
    std::array<std::array<int, 10>, 9> widths_{};
};
