/*
 * Turns set numbers, statistic bits and colour numbers into colours, brushes, pens and symbols by
 * way of constant tables. Lookups by set share one wrap to eight entries, so a set's colour,
 * pattern, dash and symbol all start over at the ninth set. No state is kept between calls, so a
 * number looks the same in each drawing.
 */
#include "components/chart/GraphPalette.h"

#include "components/FixedColours.h"

#include <array>

namespace GraphPalette {

namespace {
// A C++ remainder keeps the sign of its dividend, hence the second step: set 9 gives 0 and set 0
// gives -1, then 7, never a negative index.
int slot(int set)
{
    return ((set - 1) % 8 + 8) % 8;
}
} // namespace

QColor setColour(int set)
{
    // strong colours that stand apart from each other and from both
    // backgrounds, light grey and white
    static const std::array<QColor, 8> colours = {
        QColor(31, 119, 180),  QColor(214, 39, 40),  QColor(44, 160, 44), QColor(255, 127, 14),
        QColor(148, 103, 189), QColor(23, 190, 207), QColor(140, 86, 75), QColor(227, 119, 194),
    };
    return colours[static_cast<size_t>(slot(set))];
}

Qt::BrushStyle setPattern(int set)
{
    static const std::array<Qt::BrushStyle, 8> patterns = {
        Qt::BDiagPattern, Qt::SolidPattern, Qt::CrossPattern,     Qt::Dense5Pattern,
        Qt::FDiagPattern, Qt::HorPattern,   Qt::DiagCrossPattern, Qt::VerPattern,
    };
    return patterns[static_cast<size_t>(slot(set))];
}

QBrush setBrush(int set, bool colour)
{
    if (colour)
        return QBrush(setColour(set));
    return QBrush(Qt::black, setPattern(set));
}

QPen setPen(int set, bool colour, double width)
{
    // There are five distinct dashes, so sets 6 to 8 reuse those of sets 1 to 3; their symbols
    // still differ.
    static const std::array<Qt::PenStyle, 8> dashes = {
        Qt::SolidLine,      Qt::DashLine,  Qt::DotLine,  Qt::DashDotLine,
        Qt::DashDotDotLine, Qt::SolidLine, Qt::DashLine, Qt::DotLine,
    };
    QPen pen(colour ? setColour(set) : QColor(Qt::black), width);
    pen.setStyle(colour ? Qt::SolidLine : dashes[static_cast<size_t>(slot(set))]);
    // Qt's default square cap would lengthen each dash by half the pen width at both ends and
    // narrow the gaps of thick lines.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

Symbol setSymbol(int set)
{
    static const std::array<Symbol, 8> symbols = {
        Symbol::Square, Symbol::Disc,  Symbol::Triangle, Symbol::Diamond,
        Symbol::Circle, Symbol::Cross, Symbol::Plus,     Symbol::InvertedTriangle,
    };
    return symbols[static_cast<size_t>(slot(set))];
}

Symbol pointSymbol(int pointStyle, int set)
{
    if (pointStyle < 1 || pointStyle > 8)
        return setSymbol(set);
    // Relies on the order in which Symbol is declared: style 1 is Cross and style 4 is Disc, so
    // reordering the enum changes what stored styles draw.
    return static_cast<Symbol>(pointStyle - 1);
}

QColor statColour(int stat)
{
    // Expects a single bit, not a mask: 3 would land in the default, as 8 does.
    switch (stat) {
    case 1:
        return QColor(0, 90, 0);
    case 2:
        return QColor(150, 0, 0);
    case 4:
        return QColor(0, 0, 140);
    default:
        return QColor(110, 110, 0);
    }
}

Qt::PenStyle statDash(int stat)
{
    switch (stat) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DashDotLine;
    case 4:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

QColor paletteColour(int number)
{
    static const std::array<QColor, 16> palette = {
        QColor(0, 0, 0),        QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),      QColor(128, 0, 128), QColor(128, 128, 0), FixedColours::LightGrey,
        FixedColours::DarkGrey, QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),      QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    // Keeps the low four bits, so the index stays within the table: 16 gives 0.
    return palette[static_cast<size_t>(number & 15)];
}

} // namespace GraphPalette
