/*
 * Holds what the chart kinds share: fonts, titles, legend, grid, value texts, symbols and fills.
 * run is the way in: titles and legend each paint their part and hand back the smaller rectangle
 * that is left, and the last one goes to the subclass's drawBody. Texts written through writeText
 * and writeTurned are also recorded with their place in layout_, which run returns. Sets and
 * points are counted from 1, while the lists built here start at 0.
 */
#include "components/chart/ChartCanvas.h"

#include "components/chart/AxisScale.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPolygonF>

namespace {

using GraphPalette::Symbol;

QFont chartFont(int family, double points)
{
    QFont font;
    // A family not named here gets the sans-serif list. Qt tries the names in order, and the style
    // hint guides the choice when none is installed.
    switch (family) {
    case GraphSettings::Roman:
        font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                          QStringLiteral("Times New Roman")});
        font.setStyleHint(QFont::Serif);
        break;
    case GraphSettings::Modern:
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                          QStringLiteral("Courier New")});
        font.setStyleHint(QFont::Monospace);
        break;
    default:
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Arial")});
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    font.setPointSizeF(points);
    return font;
}

} // namespace

ChartCanvas::ChartCanvas(QPainter& painter, const QRectF& area, const GraphSettings& settings,
                         bool colour)
    : p_(painter), area_(area), g_(settings), colour_(colour)
{
    const QPaintDevice* device = p_.device();
    // A painter without a usable device resolution is taken as 96 dpi, which also keeps the
    // division below from failing.
    dpi_ = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // never so large that the text crowds out the chart in a small window
    const double most = area_.height() / 18.0 * 72.0 / dpi_;
    // Eighteen lines must fit in the height: an area 180 high at 96 dpi allows 180 / 18 * 72 / 96
    // = 7.5 points. Below 4 points the font shrinks no further, even if fewer lines fit.
    const double points = std::max(4.0, std::min(GraphRenderer::fontPoints(g_.fontSize()), most));
    font_ = chartFont(g_.fontFamily(), points);
    titleFont_ = chartFont(g_.fontFamily(), points * 1.25);
    titleFont_.setBold(true);
}

GraphLayout ChartCanvas::run()
{
    p_.save();
    // Narrows a clip the caller may have set instead of replacing it. The restore at the end
    // undoes this along with fonts, pens and hints.
    p_.setClipRect(area_, Qt::IntersectClip);
    const QColor background = colour_ ? GraphPalette::paletteColour(g_.background()) : Qt::white;
    p_.fillRect(area_, background);
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    p_.setFont(font_);

    const double margin = pt(8);
    QRectF body = titles(area_.adjusted(margin, margin, -margin, -margin));
    // Titles come before the legend so that the legend is centred beside the chart alone, and the
    // legend before the body because it decides the body's width.
    drawBody(legend(body, legendEntries(), lineSamples()));
    p_.restore();
    return layout_;
}

QList<LegendEntry> ChartCanvas::legendEntries() const
{
    QList<LegendEntry> entries;
    // A set without a legend text gets no row, so the row index is not the set number and the
    // entry has to carry it. If no set has a text, the list is empty and the legend takes no room.
    for (int set = 1; set <= g_.numSets(); ++set)
        if (!g_.legend(set).isEmpty())
            entries.append({set, g_.legend(set)});
    return entries;
}

QList<double> ChartCanvas::setValues(int set) const
{
    QList<double> values;
    values.reserve(g_.numPoints());
    for (int point = 1; point <= g_.numPoints(); ++point)
        values.append(valueAt(set, point));
    return values;
}

QList<double> ChartCanvas::totals() const
{
    // Negative values are subtracted, so a total can be less than the height of the stack: 5, -2
    // and 3 sum to 6 while the bars reach 8.
    QList<double> sums(g_.numPoints(), 0.0);
    for (int set = 1; set <= g_.numSets(); ++set)
        for (int point = 1; point <= g_.numPoints(); ++point)
            sums[point - 1] += valueAt(set, point);
    return sums;
}

bool ChartCanvas::setHasData(int set) const
{
    // Zeros count as no data, so a set holding nothing but zeros in both value and x position is
    // taken as empty.
    for (int point = 1; point <= g_.numPoints(); ++point)
        if (valueAt(set, point) != 0 || xPositionAt(set, point) != 0)
            return true;
    return false;
}

void ChartCanvas::writeText(const QRectF& box, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    // Leaves the painter with the text pen. Callers that draw lines in between have to set their
    // own pen again, as yAxisValues does for each tick.
    p_.setPen(ink_);
    QRectF used;
    p_.drawText(box, flags | Qt::TextSingleLine, text, &used);
    // Records the rectangle the text really covers, which is usually smaller than the box it was
    // given.
    layout_.texts.append({text, used});
}

// Reads upwards, its end at `top`, centred on x.
void ChartCanvas::writeTurned(double x, double top, double length, const QString& text)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF fm(p_.font(), p_.device());
    // Text longer than `length` is cut at the limit, so callers shorten it first.
    const double width = std::min(length, fm.horizontalAdvance(text));
    const double height = fm.height();
    p_.save();
    // After the turn the painter's x axis points up the page. The box from -width to 0 therefore
    // hangs down from `top`, and aligning right puts the end of the text there.
    p_.translate(x, top);
    p_.rotate(-90);
    p_.setPen(ink_);
    p_.drawText(QRectF(-width, -height / 2, width, height),
                Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p_.restore();
    // The layout is kept in unturned coordinates, so width and height change places here.
    layout_.texts.append({text, QRectF(x - height / 2, top, height, width)});
}

// A hatched fill is laid over white so that the pattern shows on any
// background.
void ChartCanvas::fillShape(int set, const std::function<void()>& shape)
{
    // In colour the caller's pen and a single call are enough. In black and white `shape` runs
    // three times, so it must do nothing but draw, with the same result each time.
    if (colour_) {
        p_.setBrush(GraphPalette::setBrush(key(set), true));
        shape();
        return;
    }
    const QPen pen = p_.pen();
    // White ground first, then the pattern without a pen, and last the outline again, since the
    // pattern has covered its inner half.
    p_.setBrush(Qt::white);
    shape();
    p_.setPen(Qt::NoPen);
    p_.setBrush(GraphPalette::setBrush(key(set), false));
    shape();
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    shape();
}

// A long zigzag stroked as one path costs the rasteriser dearly (every
// segment crosses many others); short pieces draw many times faster and look
// the same. The dash pattern runs on across the pieces. Where the points
// stand closer than a few pixels, smoothing the edges of a wide line would
// take longer than a frame and show nothing among the crowded segments.
void ChartCanvas::polyline(const QPolygonF& line, QPen pen)
{
    constexpr int Piece = 24;
    // Judged by the average distance across: 500 points over 800 units are 1.6 apart and count as
    // crowded. The pen's width is scaled to the device first, because thin lines are cheap to
    // smooth at any spacing.
    const double across = line.size() > 1 ? std::abs(line.last().x() - line.first().x()) : 0;
    const bool crowded = line.size() > 1 && across / (line.size() - 1) < 4 &&
                         pen.widthF() * p_.transform().m11() > 1.5;
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, !crowded);
    p_.setBrush(Qt::NoBrush);
    // square ends close the joints between the pieces; bevelled corners
    // spare the rasteriser the curves of round ones
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    // Qt measures dash offsets in pen widths, so lengths are divided by the width. Pens thinner
    // than 1 count as 1.
    const double width = std::max(pen.widthF(), 1.0);
    double offset = 0;
    for (int first = 0; first + 1 < line.size(); first += Piece) {
        // Each piece repeats the last point of the one before, or a segment would be missing
        // between them. 60 points are drawn as 0 to 24, 24 to 48 and 48 to 59.
        const int count = std::min(Piece + 1, static_cast<int>(line.size()) - first);
        pen.setDashOffset(offset);
        p_.setPen(pen);
        p_.drawPolyline(line.constData() + first, count);
        // Carries the dash pattern on: after 100 units with a pen 2 wide the next piece starts 50
        // further into it. Solid lines skip the length sums.
        if (pen.style() != Qt::SolidLine)
            for (int i = first + 1; i < first + count; ++i)
                offset += QLineF(line[i - 1], line[i]).length() / width;
    }
    p_.restore();
}

void ChartCanvas::drawSymbol(const QPointF& at, Symbol symbol, int set)
{
    const double r = pt(g_.thickLines() ? 3.5 : 2.75);
    const QColor colour = colour_ ? GraphPalette::setColour(key(set)) : QColor(Qt::black);
    p_.setPen(QPen(colour, pt(1)));
    // Open symbols rely on this empty brush; the filled ones replace it in their own case.
    p_.setBrush(Qt::NoBrush);
    const double x = at.x();
    const double y = at.y();
    switch (symbol) {
    case Symbol::Cross:
        p_.drawLine(QPointF(x - r, y - r), QPointF(x + r, y + r));
        p_.drawLine(QPointF(x - r, y + r), QPointF(x + r, y - r));
        break;
    case Symbol::Plus:
        p_.drawLine(QPointF(x - r, y), QPointF(x + r, y));
        p_.drawLine(QPointF(x, y - r), QPointF(x, y + r));
        break;
    case Symbol::Square:
        p_.setBrush(colour);
        // Drawn smaller than the radius because its corners reach further out than a disc's edge
        // and would make it look larger.
        p_.drawRect(QRectF(x - r * 0.85, y - r * 0.85, r * 1.7, r * 1.7));
        break;
    case Symbol::Disc:
        p_.setBrush(colour);
        p_.drawEllipse(at, r, r);
        break;
    case Symbol::Circle:
        p_.drawEllipse(at, r, r);
        break;
    case Symbol::Triangle:
        p_.setBrush(colour);
        p_.drawPolygon(
            QPolygonF({QPointF(x, y - r), QPointF(x + r, y + r), QPointF(x - r, y + r)}));
        break;
    case Symbol::InvertedTriangle:
        p_.setBrush(colour);
        p_.drawPolygon(
            QPolygonF({QPointF(x, y + r), QPointF(x + r, y - r), QPointF(x - r, y - r)}));
        break;
    case Symbol::Diamond:
        p_.setBrush(colour);
        p_.drawPolygon(QPolygonF(
            {QPointF(x, y - r), QPointF(x + r, y), QPointF(x, y + r), QPointF(x - r, y)}));
        break;
    }
}

QRectF ChartCanvas::titles(QRectF body)
{
    const double gap = pt(6);
    // The elided text keeps a long title on one line and inside the body. The normal font is put
    // back afterwards because the painter's font is what writeText uses.
    if (!g_.graphTitle().isEmpty()) {
        p_.setFont(titleFont_);
        const QFontMetricsF fm(titleFont_, p_.device());
        const QString text = fm.elidedText(g_.graphTitle(), Qt::ElideRight, body.width());
        writeText(QRectF(body.left(), body.top(), body.width(), fm.height()), Qt::AlignCenter,
                  text);
        body.setTop(body.top() + fm.height() + gap);
        p_.setFont(font_);
    }
    // what the build left out, under everything else, where it is read last
    if (!g_.note().isEmpty()) {
        QFont italic = font_;
        italic.setItalic(true);
        p_.setFont(italic);
        const QFontMetricsF fm(italic, p_.device());
        const QString text = fm.elidedText(g_.note(), Qt::ElideRight, body.width());
        writeText(QRectF(body.left(), body.bottom() - fm.height(), body.width(), fm.height()),
                  Qt::AlignCenter, text);
        // The note takes its strip first, so the bottom title, placed against the new bottom edge,
        // ends up above it.
        body.setBottom(body.bottom() - fm.height());
        p_.setFont(font_);
    }
    if (!g_.bottomTitle().isEmpty()) {
        const QFontMetricsF fm(font_, p_.device());
        const QString text = fm.elidedText(g_.bottomTitle(), Qt::ElideRight, body.width());
        writeText(QRectF(body.left(), body.bottom() - fm.height(), body.width(), fm.height()),
                  Qt::AlignCenter, text);
        body.setBottom(body.bottom() - fm.height() - gap);
    }
    return body;
}

QRectF ChartCanvas::legend(QRectF body, const QList<LegendEntry>& entries, bool lineSamples)
{
    if (entries.isEmpty())
        return body;
    QFont font = font_;
    QFontMetricsF fm(font, p_.device());
    double rowHeight = fm.height() * 1.3;
    // When the rows do not fit, the font shrinks in proportion: 12 rows of 20 in a height of 180
    // scale it by 0.75, from 10 to 7.5 points, but not below 6. If that is still too tall, the
    // last rows are dropped.
    const double needed = rowHeight * entries.size();
    if (needed > body.height()) {
        // a smaller font first; then only the entries there is room for
        font.setPointSizeF(std::max(6.0, font.pointSizeF() * body.height() / needed));
        fm = QFontMetricsF(font, p_.device());
        rowHeight = fm.height() * 1.3;
    }
    const int rows = std::min(static_cast<int>(entries.size()),
                              std::max(0, static_cast<int>(body.height() / rowHeight)));
    if (rows == 0)
        return body;
    const double sample = lineSamples ? fm.height() * 1.6 : fm.height() * 0.8;
    const double gap = pt(6);
    double textWidth = 0;
    for (int i = 0; i < rows; ++i)
        textWidth = std::max(textWidth, fm.horizontalAdvance(entries[i].text));
    // Sample, gap and text together get at most 35% of the body's width, and longer names are
    // elided.
    textWidth = std::min(textWidth, body.width() * 0.35 - sample - gap);
    // With no room for even one average letter the legend is left out and the chart keeps the full
    // width.
    if (textWidth <= fm.averageCharWidth())
        return body;
    const double width = sample + gap + textWidth;
    const double left = body.right() - width;
    double y = body.center().y() - rows * rowHeight / 2;
    // The legend may use a smaller font than the rest of the chart, so the painter's state is kept
    // and put back after the rows.
    p_.save();
    p_.setFont(font);
    for (int i = 0; i < rows; ++i, y += rowHeight) {
        const int set = entries[i].set;
        const double mid = y + rowHeight / 2;
        if (lineSamples) {
            p_.setPen(GraphPalette::setPen(key(set), colour_, lineWidth()));
            p_.drawLine(QPointF(left, mid), QPointF(left + sample, mid));
            drawSymbol(QPointF(left + sample / 2, mid), GraphPalette::setSymbol(key(set)), set);
        } else {
            p_.setPen(inkPen(thin()));
            const QRectF swatch(left, mid - sample / 2, sample, sample);
            // The swatch goes through the same fill as the bars, so its pattern or colour matches
            // the shapes it names.
            fillShape(set, [&] { p_.drawRect(swatch); });
        }
        const QString text = fm.elidedText(entries[i].text, Qt::ElideRight, textWidth);
        writeText(QRectF(left + sample + gap, y, textWidth, rowHeight),
                  Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p_.restore();
    body.setRight(left - 2 * gap);
    return body;
}

void ChartCanvas::horizontalGrid(const QRectF& plot, const AxisScale& scale, double shift)
{
    if (!(g_.gridStyle() & GraphSettings::GridHorizontal))
        return;
    QPen pen(colour_ ? QColor(96, 96, 96) : QColor(Qt::black), std::max(1.0, pt(0.5)), Qt::DotLine);
    p_.setPen(pen);
    // The ticks lie within the scale's ends, so no clamp is needed here. The shift moves each line
    // right and up onto the back wall of a 3-D chart and is zero in a flat one.
    for (double tick : scale.ticks()) {
        const double y = plot.bottom() - scale.fraction(tick) * plot.height();
        crispLine(QPointF(plot.left() + shift, y - shift),
                  QPointF(plot.right() + shift, y - shift));
    }
}

void ChartCanvas::verticalGrid(const QRectF& plot, const QList<double>& xs, double shift)
{
    if (!(g_.gridStyle() & GraphSettings::GridVertical))
        return;
    QPen pen(colour_ ? QColor(96, 96, 96) : QColor(Qt::black), std::max(1.0, pt(0.5)), Qt::DotLine);
    p_.setPen(pen);
    // The caller chooses the positions, as bars want lines between the slots and line charts want
    // them at the labels.
    for (double x : xs)
        crispLine(QPointF(x + shift, plot.top() - shift),
                  QPointF(x + shift, plot.bottom() - shift));
}

QString ChartCanvas::valueText(const AxisScale& scale, double value) const
{
    QString text = scale.text(value);
    const QString prefix = g_.valuePrefix();
    if (prefix.isEmpty())
        return text;
    // The minus sign stays in front of the prefix: -5 with the prefix "$" is written "-$5". The
    // text is checked rather than the value, since a tiny negative value may have been written as
    // zero.
    return text.startsWith(QLatin1Char('-')) ? QStringLiteral("-") + prefix + text.mid(1)
                                             : prefix + text;
}

// Upwards beside the values of the y axis, centred on the plot's height.
double ChartCanvas::valueTitleWidth() const
{
    // Must agree with writeValueTitle, which puts the title inside this width. Without a title the
    // plot gets the room.
    return g_.valueTitle().isEmpty() ? 0.0 : QFontMetricsF(font_, p_.device()).height() * 1.2;
}

void ChartCanvas::writeValueTitle(const QRectF& plot, double left)
{
    if (g_.valueTitle().isEmpty())
        return;
    const QFontMetricsF fm(font_, p_.device());
    // Centred by its own length; a title longer than the plot is elided and fills the plot's
    // height.
    const double length = std::min(plot.height(), fm.horizontalAdvance(g_.valueTitle()));
    writeTurned(left + fm.height() / 2, plot.center().y() - length / 2, length,
                fm.elidedText(g_.valueTitle(), Qt::ElideRight, plot.height()));
}

void ChartCanvas::writeEmptyText(const QRectF& plot)
{
    if (g_.emptyText().isEmpty())
        return;
    // The first set with a value or x position other than zero suppresses the text, so a chart of
    // zeros shows it as an empty one does.
    for (int set = 1; set <= g_.numSets(); ++set)
        if (setHasData(set))
            return;
    writeText(plot, Qt::AlignCenter, g_.emptyText());
}

void ChartCanvas::yAxisValues(const QRectF& plot, const AxisScale& scale)
{
    const QFontMetricsF fm(font_, p_.device());
    const double tick = pt(3);
    for (double value : scale.ticks()) {
        const double y = plot.bottom() - scale.fraction(value) * plot.height();
        p_.setPen(inkPen(thin()));
        crispLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
        // The box runs from the area's left edge to just short of the tick mark, and aligning
        // right lines the numbers up by their last digit. It is centred on the tick, so the lowest
        // value reaches half a line below the plot.
        writeText(QRectF(area_.left(), y - fm.height() / 2, plot.left() - tick * 2 - area_.left(),
                         fm.height()),
                  Qt::AlignRight | Qt::AlignVCenter, valueText(scale, value));
    }
}
