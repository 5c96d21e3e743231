#pragma once

#include <QString>

#include <vector>

namespace mainapp {

// A table of the texts the statistics window shows, rows and columns numbered
// from 1. Each cell keeps, beside its text, the figure it was made from, so a
// total rebuilt after a category is left out adds the same unrounded figures
// the calculation added, and leaving a category out and in again gives back
// the same total.
class StatsTable {
public:
    StatsTable(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    const QString& text(int row, int column) const;
    // The figure of the cell: a figure set, or the value of a text set.
    double figure(int row, int column) const { return cell(row, column).figure; }
    bool isEmpty(int row, int column) const;

    // A text, whose value becomes the figure.
    void setText(int row, int column, const QString& text);
    // A figure not shown rounded yet (its text is its shortest form).
    void setFigure(int row, int column, double figure);
    // Adds to the figure (an empty cell counts 0) and leaves it unrounded.
    void add(int row, int column, double amount);
    void clearCell(int row, int column);
    // Shows the figure through a number mask; an empty cell stays empty.
    void format(int row, int column, const QString& mask);
    void clear();

private:
    struct Cell {
        // Sums grow one entry at a time: their text is made when asked for.
        mutable QString text;
        double figure = 0;
        mutable bool stale = false;
    };
    Cell& cell(int row, int column);
    const Cell& cell(int row, int column) const;

    int rows_;
    int columns_;
    std::vector<Cell> cells_;
};

} // namespace mainapp
