/*
 * Draws points at their x and y positions, with optional stems to a base line, and serves as a
 * timeline when the label mode is 3. drawBody finds the data's range, then settles the y scale,
 * the plot's edges and the x scale in that order, since each needs the one before. Only then are
 * values mapped to positions and the grid, points, axes and tick texts drawn. On a timeline with a
 * valid first day, date ticks replace the numeric ones.
 */
#include "components/chart/ScatterChart.h"

#include "components/chart/AxisScale.h"
#include "components/chart/LabelPlacing.h"

#include <QFontMetricsF>

void ScatterChart::drawBody(const QRectF& body)
{
    const QFontMetricsF fm(font_, p_.device());
    const int n = g_.numPoints();
    const bool timeline = g_.labels() == 3;
    QList<int> sets;
    for (int set = 1; set <= g_.numSets(); ++set)
        if (setHasData(set))
            sets.append(set);
    // Starting from zero keeps zero within both ranges: x positions from 5 to 9 give a range of 0
    // to 9.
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
    // the x values under the lowest y value, which stands half a line below
    plot.setBottom(body.bottom() - fm.height() * 1.5 - pt(2));
    // The bottom edge must be set before this, as the plot's height limits the ticks to about one
    // per three text lines. The left edge has to wait, because it depends on the width of the
    // texts this scale yields.
    AxisScale yScale = AxisScale::fit(
        yLow, yHigh, std::max(1, static_cast<int>(plot.height() / (fm.height() * 3.0))), fromZero);
    double valueWidth = 0;
    for (double v : yScale.ticks())
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(valueText(yScale, v)));
    plot.setLeft(body.left() + valueTitleWidth() + valueWidth + pt(9));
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
    // Tick texts change with the scale, so the fit is repeated until they have room, at most four
    // times. A plot 300 wide with texts of 40 and characters of 5 has room for 5 steps (300 / 55),
    // so up to 6 ticks pass.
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
    // days from a known first day read as dates, at whole months or years
    const bool dated = timeline && g_.xOriginDate().isValid();
    QList<AxisScale::DateTick> dateTicks;
    if (dated) {
        // A sample text stands in for the width of the date texts, because the number of ticks
        // must be known before they are made.
        const double widest = fm.horizontalAdvance(QStringLiteral("Sep 2000"));
        const int fit =
            std::max(1, static_cast<int>(plot.width() / (widest + fm.averageCharWidth() * 3)));
        dateTicks = AxisScale::dateTicks(g_.xOriginDate(), xLow, xHigh, fit);
    }
    // The numeric ticks are not used with dates; this scale only maps days to positions, over the
    // same range the date ticks were made for.
    if (dated)
        xScale = AxisScale::within(xLow, xHigh, 1);
    layout_.plot = plot;
    auto xAt = [&](double x) { return plot.left() + xScale.fraction(x) * plot.width(); };
    // Painter coordinates grow downwards, so the fraction is taken off the bottom: 0.25 of a plot
    // 100 high with its bottom at 200 lies at 175.
    auto yAt = [&](double y) { return plot.bottom() - yScale.fraction(y) * plot.height(); };

    QList<double> tickXs;
    QList<QString> tickTexts;
    if (dated) {
        for (const AxisScale::DateTick& t : dateTicks) {
            tickXs.append(xAt(t.day));
            tickTexts.append(t.text);
        }
    } else {
        for (double v : xScale.ticks()) {
            tickXs.append(xAt(v));
            tickTexts.append(xScale.text(v));
        }
    }
    horizontalGrid(plot, yScale, 0);
    verticalGrid(plot, tickXs, 0);

    // The level of zero, where stems start. The clamp holds it inside the scale: one from 10 to 50
    // would put it at 10.
    const double base = yAt(std::clamp(0.0, yScale.low, yScale.high));
    for (int set : sets) {
        for (int point = 1; point <= n; ++point) {
            const int style = g_.pointStyleAt(set, point);
            // the timeline's last point only stretches the axis over the range
            if (timeline && style <= 0)
                continue;
            const QPointF at(xAt(xPositionAt(set, point)), yAt(valueAt(set, point)));
            // The stem is drawn before the symbol, so that the symbol lies on top of it.
            if (g_.displayC() == 3) {
                p_.setPen(GraphPalette::setPen(key(set), colour_, lineWidth()));
                crispLine(QPointF(at.x(), base), QPointF(at.x(), at.y()));
            }
            drawSymbol(at, GraphPalette::pointSymbol(style, key(set)), set);
        }
    }

    // The axes come after the data, so stems and symbols do not cover them.
    p_.setPen(inkPen(thin()));
    crispLine(plot.topLeft(), plot.bottomLeft());
    crispLine(QPointF(plot.left(), base), QPointF(plot.right(), base));
    crispLine(plot.bottomLeft(), plot.bottomRight());
    yAxisValues(plot, yScale);
    writeValueTitle(plot, body.left());
    QList<LabelPlacing::Span> spans;
    QList<QString> texts;
    for (qsizetype i = 0; i < tickXs.size(); ++i) {
        const QString& text = tickTexts[i];
        const double x = tickXs[i];
        const double width = fm.horizontalAdvance(text);
        // Centred under its tick but pushed inwards at the chart's edges: with the left edge at 0,
        // a text 40 wide at x 10 starts at 0, not -10.
        const double start = std::clamp(x - width / 2, area_.left(), area_.right() - width);
        spans.append({start, start + width});
        texts.append(text);
        p_.setPen(inkPen(thin()));
        crispLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + pt(3)));
    }
    // A text too near the last one kept is dropped, but its tick mark has already been drawn and
    // stays.
    for (int i : LabelPlacing::thinOut(spans, fm.averageCharWidth()))
        writeText(QRectF(spans[i].start, plot.bottom() + fm.height() / 2 + pt(1),
                         spans[i].end - spans[i].start + 1, fm.height()),
                  Qt::AlignLeft | Qt::AlignTop, texts[i]);
}
