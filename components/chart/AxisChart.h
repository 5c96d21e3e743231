#pragma once

#include "components/chart/ChartCanvas.h"
#include "components/chart/StatLine.h"

// Bars (2-D and 3-D, side by side or stacked) and lines over the points,
// with the values up the y axis, the point labels under the plot and the
// statistic lines over the data.
class AxisChart : public ChartCanvas {
public:
    using ChartCanvas::ChartCanvas;

protected:
    void drawBody(const QRectF& body) override;
    QList<LegendEntry> legendEntries() const override;
    bool lineSamples() const override { return g_.graphType() == GraphSettings::Line; }

private:
    void drawStats(const QRectF& plot, const QList<double>& xs, const AxisScale& scale,
                   const QList<StatLine>& lines);
    void statNames(const QRectF& plot, const AxisScale& scale, const QList<StatLine>& lines,
                   double left);
    QList<bool> presentValues(int set) const;
    static double yOf(const QRectF& plot, const AxisScale& scale, double value);

    // Point labels under the plot, flat, in one or two lines, and thinned
    // out so that none touches another.
    struct PointLabel {
        double x;
        QString text;
        double width;
        double start;
    };
    struct PointLabels {
        QList<PointLabel> labels;
        QList<int> kept;
        double height = 0;
    };
    PointLabels placePointLabels(const QList<double>& xs, double maxHeight) const;
    void writePointLabels(const PointLabels& placed, double top);
};
