/*
 * Picks the kind of chart from the settings, with AxisChart taking whatever is neither pie nor
 * scatter, and runs it once as a temporary that lives for one drawing.
 */
#include "components/chart/GraphRenderer.h"

#include "components/chart/AxisChart.h"
#include "components/chart/PieChart.h"
#include "components/chart/ScatterChart.h"

namespace GraphRenderer {

GraphLayout draw(QPainter& painter, const QRectF& area, const GraphSettings& settings,
                 int colourMode)
{
    if (area.width() < 1 || area.height() < 1)
        return {};
    // Any mode other than Monochrome counts as colour.
    const bool colour = colourMode != GraphSettings::Monochrome;
    if (settings.isPie())
        return PieChart(painter, area, settings, colour).run();
    if (settings.graphType() == GraphSettings::Scatter)
        return ScatterChart(painter, area, settings, colour).run();
    return AxisChart(painter, area, settings, colour).run();
}

double fontPoints(int fontSize)
{
    return fontSize / 20.0 + 4.0;
}

} // namespace GraphRenderer
