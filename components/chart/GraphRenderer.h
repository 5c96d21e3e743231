#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class GraphSettings;
class QPainter;

// One text a drawing wrote and the box it took (for a turned text, the box
// it covers after turning).
struct GraphText {
    QString text;
    QRectF box;
};

// Where a drawing put things: the plot area inside the axes (or the pie's
// bounding box) and every text, so that callers and tests can see that none
// overlaps another.
struct GraphLayout {
    QRectF plot;
    QList<GraphText> texts;
};

// The one drawing of a chart: the widget on screen, the clipboard image and
// the printed page all come from here, so the three look alike. Sizes of
// text and lines are in points of the painter's device, so a page drawn at
// printer resolution matches the screen.
namespace GraphRenderer {

// Draws `settings` within `area`; `colourMode` 1 in colour, 0 in black and
// white (hatched). The screen and the clipboard take the settings' colour
// mode, the printer their print style.
GraphLayout draw(QPainter& painter, const QRectF& area, const GraphSettings& settings,
                 int colourMode);

// The chart's font size (120 to 480) in points: a twentieth of the size
// plus four, 10 to 28 points.
double fontPoints(int fontSize);

} // namespace GraphRenderer
