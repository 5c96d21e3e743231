#pragma once

#include "components/chart/ChartCanvas.h"

// The slices of the first set's points (those above zero), flat or tilted
// with a rim, their labels beside the outline and their legend texts beside
// the pie.
class PieChart : public ChartCanvas {
public:
    using ChartCanvas::ChartCanvas;

protected:
    void drawBody(const QRectF& body) override;
    QList<LegendEntry> legendEntries() const override;
};
