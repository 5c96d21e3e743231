#pragma once

#include "components/chart/GraphPalette.h"
#include "components/chart/GraphRenderer.h"
#include "components/chart/GraphSettings.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <functional>

struct AxisScale;

// One set or slice named in the legend.
struct LegendEntry {
    int set;
    QString text;
};

// What every kind of chart draws with: the painter and the chart's area, its
// fonts, the background, the titles and the legend, and the symbols, fills
// and texts all of them use. Each kind of chart is a canvas that draws its
// own body in what the titles and the legend leave. Sizes are in points of
// the painter's device.
class ChartCanvas {
public:
    ChartCanvas(QPainter& painter, const QRectF& area, const GraphSettings& settings, bool colour);
    virtual ~ChartCanvas() = default;
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    // Background, titles, legend and body, then where the texts went.
    GraphLayout run();

protected:
    virtual void drawBody(const QRectF& body) = 0;
    // The sets named in the legend: those with a legend text.
    virtual QList<LegendEntry> legendEntries() const;
    // Legend samples as lines (line graphs) or as filled boxes.
    virtual bool lineSamples() const { return false; }

    // The palette entry of a set (or slice): its colour key.
    int key(int set) const { return g_.colourKey(set); }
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

    void writeText(const QRectF& box, int flags, const QString& text);
    void writeTurned(double x, double top, double length, const QString& text);
    void fillShape(int set, const std::function<void()>& shape);
    void drawSymbol(const QPointF& at, GraphPalette::Symbol symbol, int set);
    void polyline(const QPolygonF& line, QPen pen);
    void horizontalGrid(const QRectF& plot, const AxisScale& scale, double shift);
    void verticalGrid(const QRectF& plot, const QList<double>& xs, double shift);
    void yAxisValues(const QRectF& plot, const AxisScale& scale);
    // An axis value as written beside the axis, with the chart's prefix.
    QString valueText(const AxisScale& scale, double value) const;
    double valueTitleWidth() const;
    void writeValueTitle(const QRectF& plot, double left);
    // The empty text over a plot that shows no data.
    void writeEmptyText(const QRectF& plot);

    QPainter& p_;
    const QRectF area_;
    const GraphSettings& g_;
    const bool colour_;
    double dpi_;
    const QColor ink_ = Qt::black;
    QFont font_;
    QFont titleFont_;
    GraphLayout layout_;

private:
    QRectF titles(QRectF body);
    QRectF legend(QRectF body, const QList<LegendEntry>& entries, bool lineSamples);
};
