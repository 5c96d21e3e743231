#pragma once

#include "components/chart/ChartCanvas.h"

// Points placed by their x positions (the repair timeline: each repair on a
// stem at its day of the range, the x axis from the first day to the last).
class ScatterChart : public ChartCanvas {
public:
    using ChartCanvas::ChartCanvas;

protected:
    void drawBody(const QRectF& body) override;
};
