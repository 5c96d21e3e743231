/*
 * Draws a pie chart of the first set, flat or tilted with a rim, and supplies its legend entries.
 * drawBody gathers the points above zero into slices, sizes the ellipse so that labels and leaders
 * fit beside it, then paints the rim, the slice tops and lastly the labels. Slices keep their
 * point numbers, so colour keys and legends still match after points at or below zero are skipped.
 * Each stage relies on the geometry worked out before it: label width decides the radius, and the
 * radius decides depth, centre and anchors.
 */
#include "components/chart/PieChart.h"

#include "components/chart/LabelPlacing.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace {
constexpr double Pi = 3.14159265358979323846;
} // namespace

// A slice's legend names it.
QList<LegendEntry> PieChart::legendEntries() const
{
    // Uses the same test as the slices in drawBody, so a point that gets no slice gets no legend
    // entry either.
    QList<LegendEntry> entries;
    for (int point = 1; point <= g_.numPoints(); ++point)
        if (valueAt(1, point) > 0 && !g_.legend(point).isEmpty())
            entries.append({point, g_.legend(point)});
    return entries;
}

void PieChart::drawBody(const QRectF& body)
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
    // Past this point total is above zero, so the division that gives the spans is sound.
    if (slices.isEmpty())
        return;
    const bool threeD = g_.graphType() == GraphSettings::Pie3D;
    const QFontMetricsF fm(font_, p_.device());
    const double leader = pt(14);
    double labelWidth = 0;
    for (const Slice& s : slices)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(s.label));
    // Labels get at most a quarter of the body's width on either side; longer texts are elided to
    // this width when written.
    labelWidth = std::min(labelWidth, body.width() * 0.25);
    const double tilt = threeD ? 0.55 : 1.0;
    // The largest horizontal radius that fits both ways. Upright, the ellipse takes 2 * tilt
    // radii; the rim takes 0.12 of a radius and 0.24 is reserved, so some room stays free. A body
    // 400 high with nothing kept above allows 200 flat, but about 298 when tilted (400 / 1.34).
    auto radiusFor = [&](double side, double above) {
        const double across = (body.width() - 2 * (side + leader)) / 2;
        const double down = (body.height() - 2 * above) / (2 * tilt + (threeD ? 0.24 : 0.0));
        return std::min(across, down);
    };
    bool labelled = labelWidth > 0;
    double rx = radiusFor(labelWidth, labelled ? fm.height() : 0);
    // When the labels would squeeze the pie too small they are given up altogether, and the radius
    // is worked out again without their space.
    if (rx < pt(20)) {
        labelled = false;
        rx = radiusFor(0, 0);
    }
    if (rx < pt(4))
        return;
    const double ry = rx * tilt;
    const double depth = threeD ? rx * 0.12 : 0.0;
    // Raised by half the rim's depth, so that the top and rim together are centred in the body.
    const QPointF centre(body.center().x(), body.center().y() - depth / 2);
    const QRectF top(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    layout_.plot = top.adjusted(0, 0, 0, depth);

    // angles in degrees, counter-clockwise from three o'clock; the first
    // slice starts at twelve and they run clockwise
    QList<double> starts;
    QList<double> spans;
    double angle = 90;
    for (const Slice& s : slices) {
        // Each start is the slice's clockwise end, because arcs are drawn counter-clockwise from
        // it. Values 1 and 3 give spans of 90 and 270 with starts at 0 and -270.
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
            // Slice angles run from 90 down to -270, so the front half appears as -180 to 0 and is
            // matched a full turn back. With values 1 and 3, the slice from 0 to 90 has no visible
            // rim, while the one from -270 to 0 is cut to -180 to 0.
            for (double turn : {-360.0, 0.0}) {
                const double from = std::max(a, 180.0 + turn);
                const double to = std::min(b, 360.0 + turn);
                if (to <= from)
                    continue;
                // Follows the top's edge one way, drops by the depth and returns along the lower
                // edge, giving a closed band.
                QPainterPath rim;
                rim.arcMoveTo(top, from);
                rim.arcTo(top, from, to - from);
                rim.arcTo(top.translated(0, depth), to, from - to);
                rim.closeSubpath();
                const QColor c = GraphPalette::setColour(key(slices[i].point)).darker(150);
                p_.setBrush(colour_ ? QBrush(c) : QBrush(Qt::white));
                p_.drawPath(rim);
                // The white fill goes first because the pattern paints only its dots; the second
                // pass shades the rim over it.
                if (!colour_) {
                    p_.setBrush(QBrush(Qt::black, Qt::Dense6Pattern));
                    p_.drawPath(rim);
                }
            }
        }
    }
    for (int i = 0; i < slices.size(); ++i) {
        // drawPie counts in sixteenths of a degree. A span of 0.01 degrees would round to 0, so at
        // least one unit is drawn.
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
        // The anchor lies on the outline at the slice's middle angle. On the front half (sine
        // below zero) it moves down by the depth, to the rim's lower edge.
        QPointF anchor(centre.x() + rx * c, centre.y() - ry * s + (s < 0 ? depth : 0));
        const double y = centre.y() - (ry + fm.height() * 0.6) * s + (s < 0 ? depth : 0);
        (c < 0 ? left : right).append({i, anchor, y});
    }
    for (QList<Placed>* side : {&left, &right}) {
        // no room for all: the labels of the largest slices stay
        const auto room = static_cast<qsizetype>(std::max(0.0, body.height() / fm.height()));
        if (side->size() > room) {
            QList<Placed> largest = *side;
            // Sorted by value to choose which labels stay, then back into slice order. Among equal
            // values the earlier slice wins, as the sort is stable.
            std::stable_sort(largest.begin(), largest.end(), [&](const Placed& a, const Placed& b) {
                return slices[a.slice].value > slices[b.slice].value;
            });
            largest.resize(room);
            std::stable_sort(largest.begin(), largest.end(),
                             [](const Placed& a, const Placed& b) { return a.slice < b.slice; });
            *side = largest;
        }
        // Runs parallel to the side's list: spreadApart changes the heights but not the order, so
        // entry k still belongs to label k.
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
            // Half the ellipse's width at the label edge nearest the centre. With both radii 100
            // and dy 60 it is 80; a label level with the centre clears the full radius, and one
            // beyond the top or bottom needs no clearance.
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
