#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>

// The colours, hatch patterns, line dashes and point symbols that tell the
// sets (or a pie's slices) of a chart apart. In monochrome every set is black
// on white and keeps its own hatch pattern, dash and symbol, so the sets stay
// apart on a black and white printer.
namespace GraphPalette {

enum class Symbol { Cross, Plus, Square, Disc, Triangle, Diamond, InvertedTriangle, Circle };

// Sets and slices are numbered from 1; after the eighth the colours repeat.
QColor setColour(int set);
// The fill of a bar or slice: its colour, or a hatch pattern in monochrome.
QBrush setBrush(int set, bool colour);
Qt::BrushStyle setPattern(int set);
// The pen a set's line is drawn with.
QPen setPen(int set, bool colour, double width);
// The symbol a set's points are marked with, and that of point style 1 to 8
// (0 or any other number leaves the set's own).
Symbol setSymbol(int set);
Symbol pointSymbol(int pointStyle, int set);

// The colour of the statistic lines: 1 mean, 2 minimum and maximum,
// 4 standard deviation, 8 best fit.
QColor statColour(int stat);
Qt::PenStyle statDash(int stat);

// Colour numbers 0 to 15 of the old sixteen-colour palette (7 light grey,
// 15 white).
QColor paletteColour(int number);

} // namespace GraphPalette
