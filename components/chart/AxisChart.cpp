/*
 * Draws the bar and line charts inside the rectangle that remains after titles and legend.
 * drawBody first finds the extent of the data and of its statistic lines, fits a value scale to
 * it, and then takes room off the body for value texts, statistic names, 3-D depth and point
 * labels. With the plot settled it fits the scale again and paints from back to front: walls,
 * grid, data, statistic lines, axes and texts. The positions of the points are worked out once and
 * shared by bars, lines, labels and best-fit lines, so these stay lined up.
 */
#include "components/chart/AxisChart.h"

#include "components/chart/AxisScale.h"
#include "components/chart/LabelPlacing.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QStringList>

#include <limits>

// Stacked bars are named from the top of the stack down, as they stand.
QList<LegendEntry> AxisChart::legendEntries() const
{
    QList<LegendEntry> entries = ChartCanvas::legendEntries();
    const bool bar =
        g_.graphType() == GraphSettings::Bar2D || g_.graphType() == GraphSettings::Bar3D;
    // Each entry carries its set number, so turning the list round changes the order of the rows
    // but not the colour or pattern a row is drawn with.
    if (bar && g_.graphStyle() == GraphSettings::Stacked && g_.numSets() > 1)
        std::reverse(entries.begin(), entries.end());
    return entries;
}

// Bars stand on zero where no value was given; a line has a gap there.
QList<bool> AxisChart::presentValues(int set) const
{
    const bool line = g_.graphType() == GraphSettings::Line;
    // Points count from 1 in the settings and from 0 in this list, hence the shift by one below.
    QList<bool> present(g_.numPoints(), true);
    if (line)
        for (int point = 1; point <= g_.numPoints(); ++point)
            present[point - 1] = g_.hasValue(set, point);
    return present;
}

double AxisChart::yOf(const QRectF& plot, const AxisScale& scale, double value)
{
    // A value beyond the scale lands on the plot's edge. On a scale of 0 to 50 with the bottom at
    // 300 and a height of 200, the value 20 gives 300 - 0.4 * 200 = 220.
    return plot.bottom() - std::clamp(scale.fraction(value), 0.0, 1.0) * plot.height();
}

void AxisChart::drawBody(const QRectF& body)
{
    const bool bar =
        g_.graphType() == GraphSettings::Bar2D || g_.graphType() == GraphSettings::Bar3D;
    const bool threeD = g_.graphType() == GraphSettings::Bar3D;
    const int n = g_.numPoints();
    const int sets = g_.numSets();
    // Stacking needs bars and a second set; a line chart with the stacked style is still drawn as
    // separate lines.
    const bool stacked = bar && g_.graphStyle() == GraphSettings::Stacked && sets > 1;
    const QFontMetricsF fm(font_, p_.device());
    const double gap = pt(4);

    // the data's extent, with the statistic lines, which must stay in sight
    double low = std::numeric_limits<double>::max();
    // The extent starts crossed over, so the first value replaces both ends. If it is still
    // crossed after the loop over the sets, no point had a value.
    double high = std::numeric_limits<double>::lowest();
    QList<StatLine> stats;
    if (stacked) {
        for (int point = 1; point <= n; ++point) {
            // Positive and negative values pile up separately on either side of zero: 5, -2 and 3
            // reach up to 8 and down to -2, which is how the bars are drawn further down.
            double up = 0;
            double down = 0;
            for (int set = 1; set <= sets; ++set) {
                const double v = valueAt(set, point);
                (v >= 0 ? up : down) += v;
            }
            low = std::min(low, down);
            high = std::max(high, up);
        }
        // The statistics of a stacked chart describe the point totals, not the single sets.
        stats = statLines(totals(), g_.graphStat());
    } else {
        for (int set = 1; set <= sets; ++set) {
            const QList<double> values = setValues(set);
            const QList<bool> present = presentValues(set);
            for (qsizetype i = 0; i < values.size(); ++i) {
                // A gap in a line must not pull the scale towards the number stored for it.
                if (present[i]) {
                    low = std::min(low, values[i]);
                    high = std::max(high, values[i]);
                }
            }
            stats += statLines(values, present, g_.graphStat());
        }
        if (low > high)
            low = high = 0;
    }
    // The adjusted ends are written back, so the range found here and the lines drawn later use
    // the same numbers. A best-fit line that ends beyond the data widens the axis instead of being
    // flattened against its edge.
    for (StatLine& s : stats) {
        s.first = placeable(s.first);
        s.last = placeable(s.last);
        low = std::min({low, s.first, s.last});
        high = std::max({high, s.first, s.last});
    }
    // Bars stand on zero and need it on the axis whatever the axis style says.
    const bool fromZero = g_.yAxisStyle() == 0 || bar;
    // Allows one step for three text heights: 300 units of height and a font 16 high give at most
    // 6 steps. At least one step remains however low the plot is.
    auto scaleFor = [&](double height) {
        return AxisScale::fit(
            low, high, std::max(1, static_cast<int>(height / (fm.height() * 3.0))), fromZero);
    };
    // A provisional scale. The plot's left edge depends on the width of the value texts, while its
    // final height is known only once the labels are placed, so two text lines are taken off as an
    // estimate.
    AxisScale scale = scaleFor(body.height() - 2 * fm.height());
    double valueWidth = 0;
    for (double v : scale.ticks())
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(valueText(scale, v)));
    double statWidth = 0;
    for (const StatLine& s : stats)
        statWidth = std::max(statWidth, fm.horizontalAdvance(s.text) + gap * 2);

    QRectF plot = body;
    plot.setLeft(body.left() + valueTitleWidth() + valueWidth + pt(9));
    plot.setRight(body.right() - statWidth - pt(2));
    const double slot = plot.width() / std::max(1, n);
    // The smallest limit wins. Side by side, the last one keeps the depth to 40% of a bar's lane,
    // so the front face keeps most of the lane: with 3 sets and a slot of 60 the lane is 14 and
    // this limit 5.6, against 9 from the first one.
    const double depth =
        threeD ? std::min({slot * (stacked ? 0.3 : 0.3 / sets + 0.05), plot.height() * 0.06, pt(18),
                           stacked || sets == 1 ? pt(18) : slot * 0.7 / sets * 0.4})
               : 0.0;
    // The back wall is shifted right and up by the depth, so the front plane gives up that much at
    // the top and the right.
    plot.adjust(0, depth, -depth, 0);

    // where each point stands along the axis
    QList<double> xs;
    xs.reserve(n);
    // Keeps the first and last point of a line off the plot's border, where half their symbols
    // would be cut away.
    const double inset = bar ? 0 : pt(4);
    for (int point = 1; point <= n; ++point) {
        // Bars stand in the middle of equal slots: 4 points over a width of 400 lie at 50, 150,
        // 250 and 350. Lines run from edge to edge, which divides by n - 1, so a single point is
        // centred instead.
        if (bar)
            xs.append(plot.left() + (point - 0.5) * plot.width() / n);
        else if (n == 1)
            xs.append(plot.center().x());
        else
            xs.append(plot.left() + inset + (point - 1) * (plot.width() - 2 * inset) / (n - 1));
    }
    const PointLabels labels = placePointLabels(xs, body.height() * 0.3);
    // Half a text line stays free even without labels, because the lowest axis value is centred on
    // the bottom edge and reaches that far below it.
    plot.setBottom(body.bottom() -
                   (labels.height > 0 ? labels.height + fm.height() / 2 + pt(2) : fm.height() / 2));
    // Too little room for a chart: nothing of the body is painted and the layout gets no plot
    // rectangle.
    if (plot.height() < fm.height() || plot.width() < fm.height())
        return;
    // The height is final now, so the number of steps is chosen again. Everything painted from
    // here on uses this scale.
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
    // The grid is shifted onto the back wall and painted before the data, so that bars cover it.
    horizontalGrid(plot, scale, depth);

    // vertical lines: between the bars, or at the labelled points of a line
    QList<double> gridXs;
    if (bar) {
        // Leaves out lines until they are about 6 points apart: slots 2 points wide get a line at
        // each third boundary. The lower bound on the slot avoids a division by zero.
        const int every = std::max(1, static_cast<int>(std::ceil(pt(6) / std::max(slot, 1e-6))));
        for (int point = every; point < n; point += every)
            gridXs.append(plot.left() + point * plot.width() / n);
    } else {
        // Uses the point's own position, not the start of its label, which may have been moved
        // inwards at the edge of the area.
        for (int i : labels.kept)
            gridXs.append(labels.labels[i].x);
    }
    verticalGrid(plot, gridXs, depth);

    // Zero where the scale contains it, otherwise the nearer end: a line chart scaled from 20 to
    // 50 has its axis at 20.
    const double base = std::clamp(0.0, scale.low, scale.high);
    p_.save();
    // The clip leaves room for the depth and one unit for the border lines. It is lifted before
    // the statistic names are written, since they stand outside the plot.
    p_.setClipRect(plot.adjusted(-1, -depth - 1, depth + 1, 1), Qt::IntersectClip);
    if (bar) {
        double group = slot * 0.7;
        // The cap takes effect with up to three points, where 70% of a slot is more than a fifth
        // of the plot.
        if (g_.displayB() == 3)
            group = std::min(group, plot.width() * 0.2);
        // side by side in 3-D, each bar's side face stays within its own lane
        const double lane = stacked ? group : group / sets;
        const double width = threeD && !stacked && sets > 1 ? std::max(1.0, lane - depth) : lane;
        const bool outline = width >= pt(3);
        // Edges are rounded to whole units below, so unsmoothed rectangles come out sharp and
        // evenly spaced.
        p_.setRenderHint(QPainter::Antialiasing, false);
        for (int point = 1; point <= n; ++point) {
            double up = 0;
            double down = 0;
            for (int set = 1; set <= sets; ++set) {
                const double v = valueAt(set, point);
                double from = base;
                double to = v;
                if (stacked) {
                    // A reference, so that the next set of the same sign starts where this one
                    // ends: 5, -2 and 3 become bars from 0 to 5, 0 to -2 and 5 to 8.
                    double& pile = v >= 0 ? up : down;
                    from = pile;
                    to = pile + v;
                    pile = to;
                }
                const double left = xs[point - 1] - group / 2 + (stacked ? 0 : (set - 1) * lane);
                const double x1 = std::round(left);
                // A bar stays at least one unit wide, so crowded charts do not lose bars to
                // rounding.
                const double x2 = std::max(x1 + 1, std::round(left + width));
                // y grows downwards, so the larger value gives the upper edge. This holds for
                // negative bars too.
                const double y1 = std::round(yAt(std::max(from, to)));
                const double y2 = std::round(yAt(std::min(from, to)));
                // A bar of no height has no face to fill, but in 3-D its top still shows as a flat
                // plate on the base.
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
                    const QColor c = GraphPalette::setColour(key(set));
                    // Sets the pen again, since narrow bars had it switched off. The front face
                    // drawn afterwards takes this outline too.
                    p_.setPen(inkPen(thin()));
                    p_.setBrush(colour_ ? c.lighter(130) : QColor(Qt::white));
                    p_.drawPolygon(top);
                    p_.setBrush(colour_ ? QBrush(c.darker(150))
                                        : QBrush(Qt::black, Qt::Dense6Pattern));
                    // The dense pattern leaves gaps that would let the grid and neighbouring bars
                    // show through, so the side is painted white first.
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
        // Closer than 10 points apart the symbols would run into each other, so the line stands
        // alone.
        const bool symbols = plot.width() / std::max(1, n) >= pt(10);
        for (int set = 1; set <= sets; ++set) {
            // a point without a value breaks the line: it is no zero
            const QPen pen = GraphPalette::setPen(key(set), colour_, lineWidth());
            QPolygonF line;
            line.reserve(n);
            // Draws the run gathered so far and empties it for the next. A run of one point has no
            // segment and would vanish without symbols, so it gets a disc: with values at points
            // 1, 2 and 4, point 4 is still seen. An empty run, as between two gaps, draws nothing.
            const auto endLine = [&] {
                if (line.size() > 1)
                    polyline(line, pen);
                else if (line.size() == 1 && !symbols)
                    drawSymbol(line.first(), GraphPalette::Symbol::Disc, set);
                if (symbols)
                    for (const QPointF& at : line)
                        drawSymbol(at, GraphPalette::setSymbol(key(set)), set);
                line.clear();
            };
            for (int point = 1; point <= n; ++point) {
                if (g_.hasValue(set, point))
                    line.append(QPointF(xs[point - 1], yAt(valueAt(set, point))));
                else
                    endLine();
            }
            // The last run has no gap after it to end it.
            endLine();
        }
    }
    drawStats(plot, xs, scale, stats);
    p_.restore();
    statNames(plot, scale, stats, plot.right() + depth + gap);

    // the axes, the values beside the y axis and the point labels
    p_.setPen(inkPen(thin()));
    crispLine(plot.topLeft(), plot.bottomLeft());
    crispLine(QPointF(plot.left(), yAt(base)), QPointF(plot.right(), yAt(base)));
    // With negative values the zero axis lies above the plot's bottom, which then gets a line of
    // its own.
    if (yAt(base) != plot.bottom())
        crispLine(plot.bottomLeft(), plot.bottomRight());
    yAxisValues(plot, scale);
    writeValueTitle(plot, body.left());
    writeEmptyText(plot);
    // below the lowest axis value, which stands half a line under the axis
    writePointLabels(labels, plot.bottom() + fm.height() / 2 + pt(1));
}

void AxisChart::drawStats(const QRectF& plot, const QList<double>& xs, const AxisScale& scale,
                          const QList<StatLine>& lines)
{
    if (xs.isEmpty())
        return;
    for (const StatLine& line : lines) {
        QPen pen(colour_ ? GraphPalette::statColour(line.kind) : QColor(Qt::black),
                 pt(g_.thickLines() ? 2.25 : 1.5), GraphPalette::statDash(line.kind));
        // Flat caps keep the dashes at their length; square ones would eat into the gaps that tell
        // the kinds apart.
        pen.setCapStyle(Qt::FlatCap);
        p_.setPen(pen);
        // Level lines cross the whole plot. The two values of a best-fit line belong to the first
        // and last point, so it must end exactly there to keep its slope.
        const bool level = line.kind != GraphSettings::StatBestFit;
        const double x1 = level ? plot.left() : xs.first();
        const double x2 = level ? plot.right() : xs.last();
        crispLine(QPointF(x1, yOf(plot, scale, line.first)),
                  QPointF(x2, yOf(plot, scale, line.last)));
    }
}

// The names beside the right end of each statistic line, as many as fit
// apart from each other.
void AxisChart::statNames(const QRectF& plot, const AxisScale& scale, const QList<StatLine>& lines,
                          double left)
{
    const QFontMetricsF fm(font_, p_.device());
    QList<double> centres;
    for (const StatLine& line : lines)
        centres.append(yOf(plot, scale, line.last));
    QList<StatLine> named = lines;
    // Drops the last name until the rest can be spread out. Both lists shrink together, so an
    // index means the same line in each, and the loop ends at the latest when no name is left.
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

// Labels stay flat: those that would touch a neighbour are left out, the
// ones that carry a second line (a year under its month) kept first, so the
// axis still tells when its points are.
AxisChart::PointLabels AxisChart::placePointLabels(const QList<double>& xs, double maxHeight) const
{
    const QFontMetricsF fm(font_, p_.device());
    PointLabels placed;
    int lines = 1;
    for (int i = 0; i < xs.size(); ++i) {
        const QString text = g_.label(i + 1);
        // Blank labels are skipped, so positions in this list no longer match point numbers. Each
        // label therefore keeps its own x.
        if (text.isEmpty())
            continue;
        double width = 0;
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (const QString& part : parts)
            width = std::max(width, fm.horizontalAdvance(part));
        lines = std::max(lines, static_cast<int>(parts.size()));
        placed.labels.append({xs[i], text, width, 0});
    }
    if (placed.labels.isEmpty())
        return placed;
    const double gap = fm.averageCharWidth();
    QList<LabelPlacing::Span> first;
    QList<int> firstIndex;
    for (int i = 0; i < placed.labels.size(); ++i) {
        PointLabel& l = placed.labels[i];
        // Centred on its point but pushed inwards at the edges: in an area from 0 to 500, a label
        // 60 wide at 490 starts at 440 instead of 460.
        l.start = std::clamp(l.x - l.width / 2, area_.left(), area_.right() - l.width);
        if (l.text.contains(QLatin1Char('\n'))) {
            first.append({l.start, l.start + l.width});
            firstIndex.append(i);
        }
    }
    QList<double> keptStarts;
    QList<double> keptEnds;
    QList<int> kept;
    // The indices returned refer to the two-line labels alone and are mapped back to the full
    // list.
    for (int k : LabelPlacing::thinOut(first, gap))
        kept.append(firstIndex[k]);
    const auto clear = [&](const PointLabel& l) {
        for (int k : kept) {
            const PointLabel& o = placed.labels[k];
            if (l.start < o.start + o.width + gap && o.start < l.start + l.width + gap)
                return false;
        }
        return true;
    };
    // One-line labels are tried from left to right against all those kept so far. With widths of
    // 30 and a gap of 6, starts at 0, 25 and 50 keep the first and third, since 25 is less than
    // 36.
    for (int i = 0; i < placed.labels.size(); ++i) {
        const PointLabel& l = placed.labels[i];
        if (!l.text.contains(QLatin1Char('\n')) && clear(l))
            kept.append(i);
    }
    // The two-line labels were added first, so the order from left to right has to be restored.
    std::sort(kept.begin(), kept.end());
    placed.kept = kept;
    // The height counts the lines of all labels, kept or not, and is capped by the caller's limit
    // but never below one line.
    placed.height = std::min(fm.height() * lines, std::max(fm.height(), maxHeight));
    return placed;
}

void AxisChart::writePointLabels(const PointLabels& placed, double top)
{
    const QFontMetricsF fm(font_, p_.device());
    for (int i : placed.kept) {
        const PointLabel& l = placed.labels[i];
        const QStringList parts = l.text.split(QLatin1Char('\n'));
        for (int line = 0; line < parts.size(); ++line)
            writeText(QRectF(l.start, top + line * fm.height(), l.width + 1, fm.height()),
                      Qt::AlignHCenter | Qt::AlignTop, parts[line]);
    }
}
