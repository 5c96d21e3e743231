#pragma once

#include <array>
#include <cstddef>

// Widths of the main table's 9 columns for each of the 8 categories, both
// numbered from 1, in the grid's unit (about one average character).
class ColumnWidthTable {
public:
    ColumnWidthTable() { setDefaults(); }

    // Outside categories 1 to 8 or columns 1 to 9: failure 9 (subscript out
    // of range), as every table of the program raises.
    int& operator()(int category, int column) { return widths_[index(category, column)]; }
    int operator()(int category, int column) const { return widths_[index(category, column)]; }
    void setDefaults();
    static int defaultWidth(int category, int column);

private:
    // Raises failure 9 outside the table.
    static std::size_t index(int category, int column);

    std::array<int, 8 * 9> widths_{};
};
