#pragma once

#include <QString>

// The eight expense categories: their default names, how many of the 9 table
// columns each shows, the captions and display masks of those columns in the
// mile and the hour variant, and which columns hold dates and numbers.
namespace Categories {

constexpr int Count = 8;
constexpr int Fuel = 1;
constexpr int Maintenance = 2;
constexpr int Repairs = 3;

QString defaultName(int category);
// Visible columns: 9, 8, 6, then 3 for the simple expenses.
int columnCount(int category);
// Caption and mask of a column; empty beyond the category's columns.
QString caption(int category, int column, bool hour);
QString mask(int category, int column, bool hour);
bool isDateColumn(int category, int column);
bool isNumericColumn(int category, int column);

} // namespace Categories
