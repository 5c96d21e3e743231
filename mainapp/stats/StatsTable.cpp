/*
 * Stores the cells of a table as pairs of text and figure. Changing a figure marks the text stale,
 * and text() or format() makes it anew, so sums can grow without building a text at each step.
 * Each access goes through cell(), which checks the position.
 */
#include "mainapp/stats/StatsTable.h"

#include "data/Failure.h"
#include "data/Text.h"

namespace mainapp {

StatsTable::StatsTable(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns))
{
}

StatsTable::Cell& StatsTable::cell(int row, int column)
{
    return const_cast<Cell&>(static_cast<const StatsTable&>(*this).cell(row, column));
}

const StatsTable::Cell& StatsTable::cell(int row, int column) const
{
    // Raises a failure before indexing. With 7 columns, row 2 column 3 is element 1 * 7 + 2 = 9.
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        raiseFailure(FailureNumber::SubscriptOutOfRange);
    return cells_[static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) +
                  static_cast<size_t>(column - 1)];
}

const QString& StatsTable::text(int row, int column) const
{
    const Cell& c = cell(row, column);
    if (c.stale) {
        c.text = Text::numberText(c.figure);
        c.stale = false;
    }
    return c.text;
}

bool StatsTable::isEmpty(int row, int column) const
{
    const Cell& c = cell(row, column);
    // A stale cell holds a figure whose text is not made yet, so its empty text does not count.
    return !c.stale && c.text.isEmpty();
}

void StatsTable::setText(int row, int column, const QString& text)
{
    Cell& c = cell(row, column);
    c.text = text;
    c.figure = Text::value(text);
    c.stale = false;
}

void StatsTable::setFigure(int row, int column, double figure)
{
    Cell& c = cell(row, column);
    c.figure = figure;
    c.stale = true;
}

void StatsTable::add(int row, int column, double amount)
{
    Cell& c = cell(row, column);
    c.figure += amount;
    c.stale = true;
}

void StatsTable::clearCell(int row, int column)
{
    cell(row, column) = Cell();
}

void StatsTable::format(int row, int column, const QString& mask)
{
    Cell& c = cell(row, column);
    if (c.stale || !c.text.isEmpty()) {
        // Rounds the text and leaves the figure as it was, so later sums keep full precision.
        c.text = Text::formatNumber(c.figure, mask);
        c.stale = false;
    }
}

void StatsTable::clear()
{
    for (Cell& c : cells_)
        c = Cell();
}

} // namespace mainapp
