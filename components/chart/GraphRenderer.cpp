#include "GraphRenderer.h"

#include "AxisScale.h"
#include "GraphPalette.h"
#include "GraphSettings.h"
#include "LabelPlacing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using GraphPalette::Symbol;

constexpr double Pi = 3.14159265358979323846;

QFont chartFont(int family, double points)
{
    QFont font;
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

// One statistic line over a set: a level, or (best fit) a slope from the
// first point to the last.
struct StatLine {
    int kind;
    QString text;
    double first;
    double last;
};

QList<StatLine> statLines(const QList<double>& values, int mask)
{
    QList<StatLine> lines;
    const int n = static_cast<int>(values.size());
    if (n == 0 || mask == 0)
        return lines;
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / n;
    if (mask & GraphSettings::StatMean)
        lines.append({GraphSettings::StatMean, QStringLiteral("Mean"), mean, mean});
    if (mask & GraphSettings::StatMinMax) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        lines.append({GraphSettings::StatMinMax, QStringLiteral("Max"), *hi, *hi});
        lines.append({GraphSettings::StatMinMax, QStringLiteral("Min"), *lo, *lo});
    }
    if (mask & GraphSettings::StatStdDev) {
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        const double sd = n > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
        lines.append({GraphSettings::StatStdDev, QStringLiteral("+1 SD"), mean + sd, mean + sd});
        lines.append({GraphSettings::StatStdDev, QStringLiteral("-1 SD"), mean - sd, mean - sd});
    }
    if (mask & GraphSettings::StatBestFit) {
        // least squares over the point numbers 1 to n
        const double centre = (n + 1) / 2.0;
        double across = 0;
        double spread = 0;
        for (int i = 0; i < n; ++i) {
            across += (i + 1 - centre) * (values[i] - mean);
            spread += (i + 1 - centre) * (i + 1 - centre);
        }
        const double slope = spread > 0 ? across / spread : 0.0;
        lines.append({GraphSettings::StatBestFit, QStringLiteral("Best Fit"),
                      mean + slope * (1 - centre), mean + slope * (n - centre)});
    }
    return lines;
}

struct LegendEntry {
    int set;
    QString text;
};

class Drawing {
public:
    Drawing(QPainter& painter, const QRectF& area, const GraphSettings& settings, bool colour);
    GraphLayout run();

private:
    double pt(double points) const { return points * dpi_ / 72.0; }
    double lineWidth() const { return pt(g_.thickLines() ? 2.25 : 0.75); }
    double thin() const { return pt(0.75); }
    QPen inkPen(double width) const { return QPen(ink_, width); }
    // Lines along the axes fall on whole device pixels, so that a thin one
    // stays one sharp pixel wide on screen.
    double snap(double v) const
    {
        const int width = static_cast<int>(std::max(1.0, std::round(p_.pen().widthF())));
        return width % 2 ? std::floor(v) + 0.5 : std::round(v);
    }
    void crispLine(QPointF a, QPointF b)
    {
        if (a.x() == b.x()) {
            a.setX(snap(a.x()));
            b.setX(a.x());
        }
        if (a.y() == b.y()) {
            a.setY(snap(a.y()));
            b.setY(a.y());
        }
        p_.drawLine(a, b);
    }

    QRectF titles(QRectF body);
    QRectF legend(QRectF body, const QList<LegendEntry>& entries, bool lineSamples);
    void pie(const QRectF& body);
    void axisChart(const QRectF& body);
    void scatter(const QRectF& body);

    // A value the chart can place: anything not finite counts as 0, and
    // magnitudes stay where sums of eight sets cannot overflow.
    static double placeable(double v)
    {
        if (!std::isfinite(v))
            return 0.0;
        return std::clamp(v, -1e300, 1e300);
    }
    double valueAt(int set, int point) const { return placeable(g_.value(set, point)); }
    double xPositionAt(int set, int point) const { return placeable(g_.xPosition(set, point)); }
    QList<double> setValues(int set) const;
    QList<double> totals() const;
    bool setHasData(int set) const;
    QList<LegendEntry> setLegends() const;

    void writeText(const QRectF& box, int flags, const QString& text);
    void writeTurned(double x, double top, double length, const QString& text);
    void fillShape(int set, const std::function<void()>& shape);
    void drawSymbol(const QPointF& at, Symbol symbol, int set);
    void polyline(const QPolygonF& line, QPen pen);
    void horizontalGrid(const QRectF& plot, const AxisScale& scale, double shift);
    void verticalGrid(const QRectF& plot, const QList<double>& xs, double shift);
    void yAxisValues(const QRectF& plot, const AxisScale& scale);
    void drawStats(const QRectF& plot, const QList<double>& xs, const AxisScale& scale,
                   const QList<StatLine>& lines);
    void statNames(const QRectF& plot, const AxisScale& scale, const QList<StatLine>& lines,
                   double left);
    static double yOf(const QRectF& plot, const AxisScale& scale, double value)
    {
        return plot.bottom() - std::clamp(scale.fraction(value), 0.0, 1.0) * plot.height();
    }
    // Point labels under the plot: flat, or turned, and thinned out so that
    // none touches another.
    struct PointLabel {
        double x;
        QString text;
        double width;
        double start;
    };
    struct PointLabels {
        QList<PointLabel> labels;
        QList<int> kept;
        bool turned = false;
        double height = 0;
    };
    PointLabels placePointLabels(const QList<double>& xs, double maxHeight) const;
    void writePointLabels(const PointLabels& placed, double top);

    QPainter& p_;
    QRectF area_;
    const GraphSettings& g_;
    bool colour_;
    double dpi_;
    QColor ink_ = Qt::black;
    QFont font_;
    QFont titleFont_;
    GraphLayout layout_;
};

Drawing::Drawing(QPainter& painter, const QRectF& area, const GraphSettings& settings, bool colour)
    : p_(painter), area_(area), g_(settings), colour_(colour)
{
    const QPaintDevice* device = p_.device();
    dpi_ = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // never so large that the text crowds out the chart in a small window
    const double most = area_.height() / 18.0 * 72.0 / dpi_;
    const double points = std::max(4.0, std::min(GraphRenderer::fontPoints(g_.fontSize()), most));
    font_ = chartFont(g_.fontFamily(), points);
    titleFont_ = chartFont(g_.fontFamily(), points * 1.25);
    titleFont_.setBold(true);
}

GraphLayout Drawing::run()
{
    p_.save();
    p_.setClipRect(area_, Qt::IntersectClip);
    const QColor background = colour_ ? GraphPalette::paletteColour(g_.background()) : Qt::white;
    p_.fillRect(area_, background);
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    p_.setFont(font_);

    const double margin = pt(8);
    QRectF body = titles(area_.adjusted(margin, margin, -margin, -margin));
    if (g_.isPie()) {
        QList<LegendEntry> entries;
        for (int point = 1; point <= g_.numPoints(); ++point)
            if (valueAt(1, point) > 0 && !g_.legend(point).isEmpty())
                entries.append({point, g_.legend(point)});
        pie(legend(body, entries, false));
    } else if (g_.graphType() == GraphSettings::Scatter) {
        scatter(legend(body, setLegends(), false));
    } else {
        axisChart(legend(body, setLegends(), g_.graphType() == GraphSettings::Line));
    }
    p_.restore();
    return layout_;
}

QList<LegendEntry> Drawing::setLegends() const
{
    QList<LegendEntry> entries;
    for (int set = 1; set <= g_.numSets(); ++set)
        if (!g_.legend(set).isEmpty())
            entries.append({set, g_.legend(set)});
    return entries;
}

QList<double> Drawing::setValues(int set) const
{
    QList<double> values;
    values.reserve(g_.numPoints());
    for (int point = 1; point <= g_.numPoints(); ++point)
        values.append(valueAt(set, point));
    return values;
}

QList<double> Drawing::totals() const
{
    QList<double> sums(g_.numPoints(), 0.0);
    for (int set = 1; set <= g_.numSets(); ++set)
        for (int point = 1; point <= g_.numPoints(); ++point)
            sums[point - 1] += valueAt(set, point);
    return sums;
}

bool Drawing::setHasData(int set) const
{
    for (int point = 1; point <= g_.numPoints(); ++point)
        if (valueAt(set, point) != 0 || xPositionAt(set, point) != 0)
            return true;
    return false;
}

void Drawing::writeText(const QRectF& box, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    p_.setPen(ink_);
    QRectF used;
    p_.drawText(box, flags | Qt::TextSingleLine, text, &used);
    layout_.texts.append({text, used});
}

// Reads upwards, its end at `top`, centred on x.
void Drawing::writeTurned(double x, double top, double length, const QString& text)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF fm(p_.font(), p_.device());
    const double width = std::min(length, fm.horizontalAdvance(text));
    const double height = fm.height();
    p_.save();
    p_.translate(x, top);
    p_.rotate(-90);
    p_.setPen(ink_);
    p_.drawText(QRectF(-width, -height / 2, width, height),
                Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p_.restore();
    layout_.texts.append({text, QRectF(x - height / 2, top, height, width)});
}

// A hatched fill is laid over white so that the pattern shows on any
// background.
void Drawing::fillShape(int set, const std::function<void()>& shape)
{
    if (colour_) {
        p_.setBrush(GraphPalette::setBrush(set, true));
        shape();
        return;
    }
    const QPen pen = p_.pen();
    p_.setBrush(Qt::white);
    shape();
    p_.setPen(Qt::NoPen);
    p_.setBrush(GraphPalette::setBrush(set, false));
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
void Drawing::polyline(const QPolygonF& line, QPen pen)
{
    constexpr int Piece = 24;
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
    const double width = std::max(pen.widthF(), 1.0);
    double offset = 0;
    for (int first = 0; first + 1 < line.size(); first += Piece) {
        const int count = std::min(Piece + 1, static_cast<int>(line.size()) - first);
        pen.setDashOffset(offset);
        p_.setPen(pen);
        p_.drawPolyline(line.constData() + first, count);
        if (pen.style() != Qt::SolidLine)
            for (int i = first + 1; i < first + count; ++i)
                offset += QLineF(line[i - 1], line[i]).length() / width;
    }
    p_.restore();
}

void Drawing::drawSymbol(const QPointF& at, Symbol symbol, int set)
{
    const double r = pt(g_.thickLines() ? 3.5 : 2.75);
    const QColor colour = colour_ ? GraphPalette::setColour(set) : QColor(Qt::black);
    p_.setPen(QPen(colour, pt(1)));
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

QRectF Drawing::titles(QRectF body)
{
    const double gap = pt(6);
    if (!g_.graphTitle().isEmpty()) {
        p_.setFont(titleFont_);
        const QFontMetricsF fm(titleFont_, p_.device());
        const QString text = fm.elidedText(g_.graphTitle(), Qt::ElideRight, body.width());
        writeText(QRectF(body.left(), body.top(), body.width(), fm.height()), Qt::AlignCenter,
                  text);
        body.setTop(body.top() + fm.height() + gap);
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

QRectF Drawing::legend(QRectF body, const QList<LegendEntry>& entries, bool lineSamples)
{
    if (entries.isEmpty())
        return body;
    QFont font = font_;
    QFontMetricsF fm(font, p_.device());
    double rowHeight = fm.height() * 1.3;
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
    textWidth = std::min(textWidth, body.width() * 0.35 - sample - gap);
    if (textWidth <= fm.averageCharWidth())
        return body;
    const double width = sample + gap + textWidth;
    const double left = body.right() - width;
    double y = body.center().y() - rows * rowHeight / 2;
    p_.save();
    p_.setFont(font);
    for (int i = 0; i < rows; ++i, y += rowHeight) {
        const int set = entries[i].set;
        const double mid = y + rowHeight / 2;
        if (lineSamples) {
            p_.setPen(GraphPalette::setPen(set, colour_, lineWidth()));
            p_.drawLine(QPointF(left, mid), QPointF(left + sample, mid));
            drawSymbol(QPointF(left + sample / 2, mid), GraphPalette::setSymbol(set), set);
        } else {
            p_.setPen(inkPen(thin()));
            const QRectF swatch(left, mid - sample / 2, sample, sample);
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

void Drawing::horizontalGrid(const QRectF& plot, const AxisScale& scale, double shift)
{
    if (!(g_.gridStyle() & GraphSettings::GridHorizontal))
        return;
    QPen pen(colour_ ? QColor(96, 96, 96) : QColor(Qt::black), std::max(1.0, pt(0.5)), Qt::DotLine);
    p_.setPen(pen);
    for (double tick : scale.ticks()) {
        const double y = plot.bottom() - scale.fraction(tick) * plot.height();
        crispLine(QPointF(plot.left() + shift, y - shift),
                  QPointF(plot.right() + shift, y - shift));
    }
}

void Drawing::verticalGrid(const QRectF& plot, const QList<double>& xs, double shift)
{
    if (!(g_.gridStyle() & GraphSettings::GridVertical))
        return;
    QPen pen(colour_ ? QColor(96, 96, 96) : QColor(Qt::black), std::max(1.0, pt(0.5)), Qt::DotLine);
    p_.setPen(pen);
    for (double x : xs)
        crispLine(QPointF(x + shift, plot.top() - shift),
                  QPointF(x + shift, plot.bottom() - shift));
}

void Drawing::yAxisValues(const QRectF& plot, const AxisScale& scale)
{
    const QFontMetricsF fm(font_, p_.device());
    const double tick = pt(3);
    for (double value : scale.ticks()) {
        const double y = plot.bottom() - scale.fraction(value) * plot.height();
        p_.setPen(inkPen(thin()));
        crispLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
        writeText(QRectF(area_.left(), y - fm.height() / 2, plot.left() - tick * 2 - area_.left(),
                         fm.height()),
                  Qt::AlignRight | Qt::AlignVCenter, scale.text(value));
    }
}

void Drawing::drawStats(const QRectF& plot, const QList<double>& xs, const AxisScale& scale,
                        const QList<StatLine>& lines)
{
    if (xs.isEmpty())
        return;
    for (const StatLine& line : lines) {
        QPen pen(colour_ ? GraphPalette::statColour(line.kind) : QColor(Qt::black),
                 pt(g_.thickLines() ? 2.25 : 1.5), GraphPalette::statDash(line.kind));
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        const bool level = line.kind != GraphSettings::StatBestFit;
        const double x1 = level ? plot.left() : xs.first();
        const double x2 = level ? plot.right() : xs.last();
        crispLine(QPointF(x1, yOf(plot, scale, line.first)),
                  QPointF(x2, yOf(plot, scale, line.last)));
    }
}

// The names beside the right end of each statistic line, as many as fit
// apart from each other.
void Drawing::statNames(const QRectF& plot, const AxisScale& scale, const QList<StatLine>& lines,
                        double left)
{
    const QFontMetricsF fm(font_, p_.device());
    QList<double> centres;
    for (const StatLine& line : lines)
        centres.append(yOf(plot, scale, line.last));
    QList<StatLine> named = lines;
    while (!named.isEmpty() &&
           !LabelPlacing::spreadApart(centres, fm.height(), plot.top() - fm.height() / 2,
                                      plot.bottom())) {
        named.removeLast();
        centres.removeLast();
    }
    for (int i = 0; i < named.size(); ++i)
        writeText(QRectF(left, centres[i] - fm.height() / 2, area_.right() - left, fm.height()),
                  Qt::AlignLeft | Qt::AlignVCenter, named[i].text);
}

Drawing::PointLabels Drawing::placePointLabels(const QList<double>& xs, double maxHeight) const
{
    const QFontMetricsF fm(font_, p_.device());
    PointLabels placed;
    double widest = 0;
    for (int i = 0; i < xs.size(); ++i) {
        const QString text = g_.label(i + 1);
        if (text.isEmpty())
            continue;
        const double width = fm.horizontalAdvance(text);
        placed.labels.append({xs[i], text, width, 0});
        widest = std::max(widest, width);
    }
    if (placed.labels.isEmpty())
        return placed;
    const double gap = fm.averageCharWidth();
    // flat, kept inside the chart's edges
    QList<LabelPlacing::Span> flat;
    for (PointLabel& l : placed.labels) {
        l.start = std::clamp(l.x - l.width / 2, area_.left(), area_.right() - l.width);
        flat.append({l.start, l.start + l.width});
    }
    const QList<int> keptFlat = LabelPlacing::thinOut(flat, gap);
    QList<LabelPlacing::Span> turned;
    for (const PointLabel& l : placed.labels)
        turned.append({l.x - fm.height() / 2, l.x + fm.height() / 2});
    const QList<int> keptTurned = LabelPlacing::thinOut(turned, gap / 2);
    // flat text reads better: turned only when that keeps many more
    placed.turned =
        keptFlat.size() < placed.labels.size() && keptTurned.size() >= keptFlat.size() * 3 / 2 + 1;
    placed.kept = placed.turned ? keptTurned : keptFlat;
    placed.height = placed.turned ? std::min(widest, maxHeight) : fm.height();
    return placed;
}

void Drawing::writePointLabels(const PointLabels& placed, double top)
{
    const QFontMetricsF fm(font_, p_.device());
    for (int i : placed.kept) {
        const PointLabel& l = placed.labels[i];
        if (placed.turned)
            writeTurned(l.x, top, placed.height,
                        fm.elidedText(l.text, Qt::ElideRight, placed.height));
        else
            writeText(QRectF(l.start, top, l.width + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                      l.text);
    }
}

void Drawing::axisChart(const QRectF& body)
{
    const bool bar =
        g_.graphType() == GraphSettings::Bar2D || g_.graphType() == GraphSettings::Bar3D;
    const bool threeD = g_.graphType() == GraphSettings::Bar3D;
    const int n = g_.numPoints();
    const int sets = g_.numSets();
    const bool stacked = bar && g_.graphStyle() == GraphSettings::Stacked && sets > 1;
    const QFontMetricsF fm(font_, p_.device());
    const double gap = pt(4);

    // the data's extent, with the statistic lines, which must stay in sight
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    QList<StatLine> stats;
    if (stacked) {
        for (int point = 1; point <= n; ++point) {
            double up = 0;
            double down = 0;
            for (int set = 1; set <= sets; ++set) {
                const double v = valueAt(set, point);
                (v >= 0 ? up : down) += v;
            }
            low = std::min(low, down);
            high = std::max(high, up);
        }
        stats = statLines(totals(), g_.graphStat());
    } else {
        for (int set = 1; set <= sets; ++set) {
            const QList<double> values = setValues(set);
            const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            low = std::min(low, *lo);
            high = std::max(high, *hi);
            stats += statLines(values, g_.graphStat());
        }
    }
    for (StatLine& s : stats) {
        s.first = placeable(s.first);
        s.last = placeable(s.last);
        low = std::min({low, s.first, s.last});
        high = std::max({high, s.first, s.last});
    }
    const bool fromZero = g_.yAxisStyle() == 0 || bar;
    auto scaleFor = [&](double height) {
        return AxisScale::fit(
            low, high, std::max(1, static_cast<int>(height / (fm.height() * 3.0))), fromZero);
    };
    AxisScale scale = scaleFor(body.height() - 2 * fm.height());
    double valueWidth = 0;
    for (double v : scale.ticks())
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(scale.text(v)));
    double statWidth = 0;
    for (const StatLine& s : stats)
        statWidth = std::max(statWidth, fm.horizontalAdvance(s.text) + gap * 2);

    QRectF plot = body;
    plot.setLeft(body.left() + valueWidth + pt(9));
    plot.setRight(body.right() - statWidth - pt(2));
    const double slot = plot.width() / std::max(1, n);
    const double depth =
        threeD
            ? std::min({slot * (stacked ? 0.3 : 0.3 / sets + 0.05), plot.height() * 0.06, pt(18)})
            : 0.0;
    plot.adjust(0, depth, -depth, 0);

    // where each point stands along the axis
    QList<double> xs;
    xs.reserve(n);
    const double inset = bar ? 0 : pt(4);
    for (int point = 1; point <= n; ++point) {
        if (bar)
            xs.append(plot.left() + (point - 0.5) * plot.width() / n);
        else if (n == 1)
            xs.append(plot.center().x());
        else
            xs.append(plot.left() + inset + (point - 1) * (plot.width() - 2 * inset) / (n - 1));
    }
    const PointLabels labels = placePointLabels(xs, body.height() * 0.3);
    plot.setBottom(body.bottom() - (labels.height > 0 ? labels.height + pt(6) : pt(2)));
    if (plot.height() < fm.height() || plot.width() < fm.height())
        return;
    scale = scaleFor(plot.height());
    layout_.plot = plot;
    auto yAt = [&](double v) {
        return plot.bottom() - std::clamp(scale.fraction(v), 0.0, 1.0) * plot.height();
    };

    // back wall and floor of a 3-D chart
    if (threeD) {
        p_.setPen(inkPen(thin()));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(plot.translated(depth, -depth));
        p_.drawLine(plot.topLeft(), plot.topLeft() + QPointF(depth, -depth));
        p_.drawLine(plot.bottomRight(), plot.bottomRight() + QPointF(depth, -depth));
    }
    horizontalGrid(plot, scale, depth);

    // vertical lines: between the bars, or at the labelled points of a line
    QList<double> gridXs;
    if (bar) {
        const int every = std::max(1, static_cast<int>(std::ceil(pt(6) / std::max(slot, 1e-6))));
        for (int point = every; point < n; point += every)
            gridXs.append(plot.left() + point * plot.width() / n);
    } else {
        for (int i : labels.kept)
            gridXs.append(labels.labels[i].x);
    }
    verticalGrid(plot, gridXs, depth);

    const double base = std::clamp(0.0, scale.low, scale.high);
    p_.save();
    p_.setClipRect(plot.adjusted(-1, -depth - 1, depth + 1, 1), Qt::IntersectClip);
    if (bar) {
        double group = slot * 0.7;
        if (g_.displayB() == 3)
            group = std::min(group, plot.width() * 0.2);
        const double width = stacked ? group : group / sets;
        const bool outline = width >= pt(3);
        p_.setRenderHint(QPainter::Antialiasing, false);
        for (int point = 1; point <= n; ++point) {
            double up = 0;
            double down = 0;
            for (int set = 1; set <= sets; ++set) {
                const double v = valueAt(set, point);
                double from = base;
                double to = v;
                if (stacked) {
                    double& pile = v >= 0 ? up : down;
                    from = pile;
                    to = pile + v;
                    pile = to;
                }
                const double left = xs[point - 1] - group / 2 + (stacked ? 0 : (set - 1) * width);
                const double x1 = std::round(left);
                const double x2 = std::max(x1 + 1, std::round(left + width));
                const double y1 = std::round(yAt(std::max(from, to)));
                const double y2 = std::round(yAt(std::min(from, to)));
                if (y2 <= y1 && !threeD)
                    continue;
                const QRectF face(x1, y1, x2 - x1, y2 - y1);
                p_.setPen(outline ? inkPen(thin()) : QPen(Qt::NoPen));
                if (threeD) {
                    // narrow faces gain nothing from smoothed edges but time
                    p_.setRenderHint(QPainter::Antialiasing, width >= pt(12));
                    const QPointF back(depth, -depth);
                    const QPolygonF top({face.topLeft(), face.topLeft() + back,
                                         face.topRight() + back, face.topRight()});
                    const QPolygonF side({face.topRight(), face.topRight() + back,
                                          face.bottomRight() + back, face.bottomRight()});
                    const QColor c = GraphPalette::setColour(set);
                    p_.setPen(inkPen(thin()));
                    p_.setBrush(colour_ ? c.lighter(130) : QColor(Qt::white));
                    p_.drawPolygon(top);
                    p_.setBrush(colour_ ? QBrush(c.darker(150))
                                        : QBrush(Qt::black, Qt::Dense6Pattern));
                    if (!colour_) {
                        p_.save();
                        p_.setBrush(Qt::white);
                        p_.drawPolygon(side);
                        p_.restore();
                    }
                    p_.drawPolygon(side);
                    p_.setRenderHint(QPainter::Antialiasing, false);
                }
                fillShape(set, [&] { p_.drawRect(face); });
            }
        }
        p_.setRenderHint(QPainter::Antialiasing, true);
    } else {
        const bool symbols = plot.width() / std::max(1, n) >= pt(10);
        for (int set = 1; set <= sets; ++set) {
            QPolygonF line;
            line.reserve(n);
            for (int point = 1; point <= n; ++point)
                line.append(QPointF(xs[point - 1], yAt(valueAt(set, point))));
            polyline(line, GraphPalette::setPen(set, colour_, lineWidth()));
            if (symbols)
                for (const QPointF& at : line)
                    drawSymbol(at, GraphPalette::setSymbol(set), set);
        }
    }
    drawStats(plot, xs, scale, stats);
    p_.restore();
    statNames(plot, scale, stats, plot.right() + depth + gap);

    // the axes, the values beside the y axis and the point labels
    p_.setPen(inkPen(thin()));
    crispLine(plot.topLeft(), plot.bottomLeft());
    crispLine(QPointF(plot.left(), yAt(base)), QPointF(plot.right(), yAt(base)));
    if (yAt(base) != plot.bottom())
        crispLine(plot.bottomLeft(), plot.bottomRight());
    yAxisValues(plot, scale);
    writePointLabels(labels, plot.bottom() + pt(4));
}

void Drawing::scatter(const QRectF& body)
{
    const QFontMetricsF fm(font_, p_.device());
    const int n = g_.numPoints();
    const bool timeline = g_.labels() == 3;
    QList<int> sets;
    for (int set = 1; set <= g_.numSets(); ++set)
        if (setHasData(set))
            sets.append(set);
    double xLow = 0;
    double xHigh = 0;
    double yLow = 0;
    double yHigh = 0;
    for (int set : sets)
        for (int point = 1; point <= n; ++point) {
            xLow = std::min(xLow, xPositionAt(set, point));
            xHigh = std::max(xHigh, xPositionAt(set, point));
            yLow = std::min(yLow, valueAt(set, point));
            yHigh = std::max(yHigh, valueAt(set, point));
        }
    const bool fromZero = timeline || g_.yAxisStyle() == 0;
    QRectF plot = body;
    plot.setBottom(body.bottom() - fm.height() - pt(6));
    AxisScale yScale = AxisScale::fit(
        yLow, yHigh, std::max(1, static_cast<int>(plot.height() / (fm.height() * 3.0))), fromZero);
    double valueWidth = 0;
    for (double v : yScale.ticks())
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(yScale.text(v)));
    plot.setLeft(body.left() + valueWidth + pt(9));
    plot.setRight(body.right() - pt(8));
    if (plot.height() < fm.height() || plot.width() < fm.height())
        return;
    // as many x values as fit side by side with room to spare
    // the timeline's axis runs from the range's first day to its last
    auto xFit = [&](int ticks) {
        return timeline ? AxisScale::within(xLow, xHigh, ticks)
                        : AxisScale::fit(xLow, xHigh, ticks, true);
    };
    AxisScale xScale = xFit(10);
    for (int tries = 0; tries < 4; ++tries) {
        double widest = 0;
        for (double v : xScale.ticks())
            widest = std::max(widest, fm.horizontalAdvance(xScale.text(v)));
        const int fit =
            std::max(1, static_cast<int>(plot.width() / (widest + fm.averageCharWidth() * 3)));
        if (xScale.ticks().size() - 1 <= fit)
            break;
        xScale = xFit(fit);
    }
    layout_.plot = plot;
    auto xAt = [&](double x) { return plot.left() + xScale.fraction(x) * plot.width(); };
    auto yAt = [&](double y) { return plot.bottom() - yScale.fraction(y) * plot.height(); };

    QList<double> tickXs;
    for (double v : xScale.ticks())
        tickXs.append(xAt(v));
    horizontalGrid(plot, yScale, 0);
    verticalGrid(plot, tickXs, 0);

    const double base = yAt(std::clamp(0.0, yScale.low, yScale.high));
    for (int set : sets) {
        for (int point = 1; point <= n; ++point) {
            const int style = g_.pointStyleAt(set, point);
            // the timeline's last point only stretches the axis over the range
            if (timeline && style <= 0)
                continue;
            const QPointF at(xAt(xPositionAt(set, point)), yAt(valueAt(set, point)));
            if (g_.displayC() == 3) {
                p_.setPen(GraphPalette::setPen(set, colour_, lineWidth()));
                crispLine(QPointF(at.x(), base), QPointF(at.x(), at.y()));
            }
            drawSymbol(at, GraphPalette::pointSymbol(style, set), set);
        }
    }

    p_.setPen(inkPen(thin()));
    crispLine(plot.topLeft(), plot.bottomLeft());
    crispLine(QPointF(plot.left(), base), QPointF(plot.right(), base));
    crispLine(plot.bottomLeft(), plot.bottomRight());
    yAxisValues(plot, yScale);
    QList<LabelPlacing::Span> spans;
    QList<QString> texts;
    for (double v : xScale.ticks()) {
        const QString text = xScale.text(v);
        const double width = fm.horizontalAdvance(text);
        const double start = std::clamp(xAt(v) - width / 2, area_.left(), area_.right() - width);
        spans.append({start, start + width});
        texts.append(text);
        p_.setPen(inkPen(thin()));
        crispLine(QPointF(xAt(v), plot.bottom()), QPointF(xAt(v), plot.bottom() + pt(3)));
    }
    for (int i : LabelPlacing::thinOut(spans, fm.averageCharWidth()))
        writeText(QRectF(spans[i].start, plot.bottom() + pt(4), spans[i].end - spans[i].start + 1,
                         fm.height()),
                  Qt::AlignLeft | Qt::AlignTop, texts[i]);
}

void Drawing::pie(const QRectF& body)
{
    struct Slice {
        int point;
        double value;
        QString label;
    };
    QList<Slice> slices;
    double total = 0;
    for (int point = 1; point <= g_.numPoints(); ++point) {
        const double v = valueAt(1, point);
        if (v > 0) {
            slices.append({point, v, g_.label(point)});
            total += v;
        }
    }
    if (slices.isEmpty())
        return;
    const bool threeD = g_.graphType() == GraphSettings::Pie3D;
    const QFontMetricsF fm(font_, p_.device());
    const double leader = pt(14);
    double labelWidth = 0;
    for (const Slice& s : slices)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(s.label));
    labelWidth = std::min(labelWidth, body.width() * 0.25);
    const double tilt = threeD ? 0.55 : 1.0;
    auto radiusFor = [&](double side, double above) {
        const double across = (body.width() - 2 * (side + leader)) / 2;
        const double down = (body.height() - 2 * above) / (2 * tilt + (threeD ? 0.24 : 0.0));
        return std::min(across, down);
    };
    bool labelled = labelWidth > 0;
    double rx = radiusFor(labelWidth, labelled ? fm.height() : 0);
    if (rx < pt(20)) {
        labelled = false;
        rx = radiusFor(0, 0);
    }
    if (rx < pt(4))
        return;
    const double ry = rx * tilt;
    const double depth = threeD ? rx * 0.12 : 0.0;
    const QPointF centre(body.center().x(), body.center().y() - depth / 2);
    const QRectF top(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    layout_.plot = top.adjusted(0, 0, 0, depth);

    // angles in degrees, counter-clockwise from three o'clock; the first
    // slice starts at twelve and they run clockwise
    QList<double> starts;
    QList<double> spans;
    double angle = 90;
    for (const Slice& s : slices) {
        const double span = 360.0 * s.value / total;
        starts.append(angle - span);
        spans.append(span);
        angle -= span;
    }
    p_.setPen(inkPen(thin()));
    if (threeD) {
        // the rim, seen only along the front half (180 to 360 degrees)
        for (int i = 0; i < slices.size(); ++i) {
            double a = starts[i];
            double b = starts[i] + spans[i];
            for (double turn : {-360.0, 0.0}) {
                const double from = std::max(a, 180.0 + turn);
                const double to = std::min(b, 360.0 + turn);
                if (to <= from)
                    continue;
                QPainterPath rim;
                rim.arcMoveTo(top, from);
                rim.arcTo(top, from, to - from);
                rim.arcTo(top.translated(0, depth), to, from - to);
                rim.closeSubpath();
                const QColor c = GraphPalette::setColour(slices[i].point).darker(150);
                p_.setBrush(colour_ ? QBrush(c) : QBrush(Qt::white));
                p_.drawPath(rim);
                if (!colour_) {
                    p_.setBrush(QBrush(Qt::black, Qt::Dense6Pattern));
                    p_.drawPath(rim);
                }
            }
        }
    }
    for (int i = 0; i < slices.size(); ++i) {
        const int a = static_cast<int>(std::lround(starts[i] * 16));
        const int span = std::max(1, static_cast<int>(std::lround(spans[i] * 16)));
        // slivers go without an outline, which would blacken them
        p_.setPen(rx * spans[i] * Pi / 180 >= pt(3) ? inkPen(thin()) : QPen(Qt::NoPen));
        fillShape(slices[i].point, [&] { p_.drawPie(top, a, span); });
    }

    if (!labelled)
        return;
    // labels beside the pie, left and right of it, spread so none overlaps
    struct Placed {
        int slice;
        QPointF anchor;
        double y;
    };
    QList<Placed> left;
    QList<Placed> right;
    for (int i = 0; i < slices.size(); ++i) {
        if (slices[i].label.isEmpty())
            continue;
        const double mid = (starts[i] + spans[i] / 2) * Pi / 180;
        const double c = std::cos(mid);
        const double s = std::sin(mid);
        QPointF anchor(centre.x() + rx * c, centre.y() - ry * s + (s < 0 ? depth : 0));
        const double y = centre.y() - (ry + fm.height() * 0.6) * s + (s < 0 ? depth : 0);
        (c < 0 ? left : right).append({i, anchor, y});
    }
    for (QList<Placed>* side : {&left, &right}) {
        // no room for all: the labels of the largest slices stay
        const auto room = static_cast<qsizetype>(std::max(0.0, body.height() / fm.height()));
        if (side->size() > room) {
            QList<Placed> largest = *side;
            std::stable_sort(largest.begin(), largest.end(), [&](const Placed& a, const Placed& b) {
                return slices[a.slice].value > slices[b.slice].value;
            });
            largest.resize(room);
            std::stable_sort(largest.begin(), largest.end(),
                             [](const Placed& a, const Placed& b) { return a.slice < b.slice; });
            *side = largest;
        }
        QList<double> centres;
        for (const Placed& pl : *side)
            centres.append(pl.y);
        if (!LabelPlacing::spreadApart(centres, fm.height(), body.top(), body.bottom()))
            side->clear();
        for (int k = 0; k < side->size(); ++k) {
            const Placed& pl = (*side)[k];
            const bool onLeft = side == &left;
            // beside the pie's outline at the label's height, so that the
            // leader stays short
            double dy = std::abs(centres[k] - centre.y()) - fm.height() / 2;
            if (centres[k] > centre.y())
                dy -= depth;
            const double reach = dy <= 0    ? rx
                                 : dy >= ry ? 0.0
                                            : rx * std::sqrt(1 - (dy / ry) * (dy / ry));
            const double edge =
                onLeft ? centre.x() - reach - leader / 2 : centre.x() + reach + leader / 2;
            p_.setPen(inkPen(thin()));
            p_.drawLine(pl.anchor, QPointF(edge, centres[k]));
            const QString text = fm.elidedText(slices[pl.slice].label, Qt::ElideRight, labelWidth);
            const QRectF box(onLeft ? edge - pt(3) - labelWidth : edge + pt(3),
                             centres[k] - fm.height() / 2, labelWidth, fm.height());
            writeText(box, (onLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        }
    }
}

} // namespace

namespace GraphRenderer {

GraphLayout draw(QPainter& painter, const QRectF& area, const GraphSettings& settings,
                 int colourMode)
{
    if (area.width() < 1 || area.height() < 1)
        return {};
    return Drawing(painter, area, settings, colourMode != GraphSettings::Monochrome).run();
}

double fontPoints(int fontSize)
{
    return fontSize / 20.0 + 4.0;
}

} // namespace GraphRenderer
