/*
 * Renders sample charts into images and checks the pixels against what the settings ask for. Each
 * render can also fill a GraphLayout with the plot rectangle and the box of every text, and the
 * tests use it to know where to look: they find the axis scale from the written values, then
 * search the plot for the colours of sets, statistics and grid lines. Helpers turn pixels into
 * rows, hatch patterns and grey checks. Many tests rely on exact palette colours and on the light
 * grey background of 192, 192, 192, so a change to either shows up here.
 */
#include "components/chart/GraphPalette.h"
#include "components/chart/GraphRenderer.h"
#include "components/chart/GraphSettings.h"
#include "tests/components/chart/ChartImage.h"
#include "tests/components/chart/ChartSamples.h"
#include "tests/components/chart/ImageProbe.h"

#include <QDir>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace ChartSamples;
using ImageProbe::countIn;
using ImageProbe::near;

// Lets whole settings objects travel through the test data tables, which store their cells as
// QVariant. It has to stand before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(GraphSettings)

namespace {

// Defaults to a colour chart of 800 by 600 at 96 dpi. Tests that only look at pixels leave the
// layout null.
QImage render(const GraphSettings& g, int mode = 1, QSize size = QSize(800, 600),
              GraphLayout* layout = nullptr, int dpi = 96)
{
    return ChartImage::render(g, mode, size, layout, dpi);
}

// The y axis as its written values give it: pixel row of a value.
struct AxisMap {
    // The row where the value 0 lies, even when that is outside the plot.
    double row0 = 0;
    // Pixel rows per unit of value. It is negative on a normal axis because rows count downwards:
    // with 0 at row 500 and 100 at row 300 it is -2, and the value 50 lies at row 400.
    double perUnit = 0;
    double row(double value) const { return row0 + perUnit * value; }
};

// Rebuilds the scale from the picture's own labels, so bars and lines are measured against what a
// reader sees. A text counts as an axis value when all of it parses as a number and its box ends
// at or before the plot's left edge, which keeps the labels below the plot out.
AxisMap yAxisOf(const GraphLayout& layout)
{
    QList<QPair<double, double>> marks;
    for (const GraphText& t : layout.texts) {
        bool ok = false;
        const double v = t.text.toDouble(&ok);
        if (ok && t.box.right() <= layout.plot.left())
            marks.append({v, t.box.center().y()});
    }
    AxisMap map;
    // One mark gives no slope. The map then stays all zero, and callers can tell this by perUnit
    // not being negative.
    if (marks.size() < 2)
        return map;
    // The first and last marks lie furthest apart, so a rounded box position distorts the slope
    // least. The sign comes out the same whether the labels are listed upwards or downwards.
    map.perUnit =
        (marks.last().second - marks.first().second) / (marks.last().first - marks.first().first);
    // Solves row = row0 + perUnit * value for the first mark.
    map.row0 = marks.first().second - map.perUnit * marks.first().first;
    return map;
}

// The row of the image where `colour` covers most of the plot's width.
int rowOf(const QImage& image, const QRectF& plot, const QColor& colour, int skipNear = -100)
{
    int best = -1;
    int bestCount = 0;
    for (int y = int(plot.top()); y <= int(plot.bottom()); ++y) {
        // Leaves out the rows within 3 of skipNear, so that a second line of the same colour can
        // be found after the first. The default of -100 lies too far off to hide a row of the
        // plot.
        if (std::abs(y - skipNear) < 4)
            continue;
        const int count =
            countIn(image, QRect(int(plot.left()), y, int(plot.width()), 1), colour, 40);
        // Strictly greater, so among rows with equal cover the topmost one is kept.
        if (count > bestCount) {
            bestCount = count;
            best = y;
        }
    }
    // A line has to cover more than a quarter of the width, for example over 150 of 600 pixels.
    // That lets a broken line pass but not a few stray pixels; otherwise the result is -1.
    return bestCount > plot.width() * 0.25 ? best : -1;
}

// Looks at every pixel, since a single coloured one breaks the rule for black and white. A blank
// image passes too, which is why its caller also counts dark pixels.
bool greyOnly(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return false;
        }
    return true;
}

// The hatch of the swatch left of a legend text: one 8 by 8 block of it,
// aligned to the pattern's own grid, as 64 bits.
quint64 swatchPattern(const QImage& image, const QRectF& legendText)
{
    // The search area ends 3 pixels before the text and is 1.2 text heights wide: a text starting
    // at 700 with height 20 gives the columns 673 to 697.
    const int right = int(legendText.left()) - 3;
    const int left = right - int(legendText.height() * 1.2);
    // Grows into the bounding box of all dark pixels in that area, starting from an empty
    // rectangle.
    QRect ink;
    for (int y = int(legendText.top()); y <= int(legendText.bottom()); ++y)
        for (int x = left; x <= right; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    // Taking two pixels off each side keeps a frame around the swatch from being read as hatch.
    const QRect inner = ink.adjusted(2, 2, -2, -2);
    // Rounds up to a multiple of 8, so 675 becomes 680 and 680 stays. Starting at any other offset
    // would give shifted bits for the same hatch, and equal patterns would look different.
    const int x0 = (inner.left() + 7) / 8 * 8;
    const int y0 = (inner.top() + 7) / 8 * 8;
    // No whole block fits, or no dark pixel was found. All such swatches share this one value, so
    // two of them count as a single pattern and the caller's comparison falls short. A solid black
    // block has all bits set and stays distinct from it.
    if (x0 + 7 > inner.right() || y0 + 7 > inner.bottom())
        return ~quint64(0) - 1;
    quint64 bits = 0;
    // The pixel in column x and row y of the block becomes bit y * 8 + x, so column 3 of row 2 is
    // bit 19.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (qGray(image.pixel(x0 + x, y0 + y)) < 128)
                bits |= quint64(1) << (y * 8 + x);
    return bits;
}

// Matches EightValues by position; tests with fewer slices take the first names of the list.
const QStringList EightNames = {QStringLiteral("Fuel"),         QStringLiteral("Insurance"),
                                QStringLiteral("Repairs"),      QStringLiteral("Maintenance"),
                                QStringLiteral("Depreciation"), QStringLiteral("Washes"),
                                QStringLiteral("Other"),        QStringLiteral("License")};
// Large and small values alternate so that thin slices sit between wide ones. The total is 1210,
// and the smallest slice has 10 of it, under one percent.
const QList<double> EightValues = {500, 20, 300, 30, 200, 60, 90, 10};

} // namespace

class TestGraphRenderer : public QObject {
    Q_OBJECT
private slots:
    void everyTypeTellsItsSetsApart_data()
    {
        // The second column is the number of colours, and of hatches, to be told apart. For a pie
        // it counts the slices, because each slice takes the colour that a set of the same number
        // would have.
        QTest::addColumn<GraphSettings>("settings");
        QTest::addColumn<int>("sets");
        QTest::newRow("2-D bar") << yearlyBars(GraphSettings::Bar2D, 1, 10) << 1;
        QTest::newRow("2-D bars side by side") << yearlyBars(GraphSettings::Bar2D, 3, 5) << 3;
        QTest::newRow("2-D bars stacked") << yearlyBars(GraphSettings::Bar2D, 8, 10, 2) << 8;
        QTest::newRow("3-D bars side by side") << yearlyBars(GraphSettings::Bar3D, 8, 10) << 8;
        QTest::newRow("3-D bars stacked") << yearlyBars(GraphSettings::Bar3D, 8, 10, 2) << 8;
        QTest::newRow("line") << fuelLine(200) << 1;
        QTest::newRow("2-D pie") << expensePie(GraphSettings::Pie2D, EightValues, EightNames) << 8;
        QTest::newRow("3-D pie") << expensePie(GraphSettings::Pie3D, {500, 200, 300},
                                               {QStringLiteral("Fuel"), QStringLiteral("Insurance"),
                                                QStringLiteral("Repairs")})
                                 << 3;
        QTest::newRow("timeline") << repairTimeline({10, 40, 55}, {120, 480, 60}, 100) << 1;
    }

    // In colour each set (slice) shows in its own colour; in black and white
    // nothing is coloured, and bars and slices keep hatches of their own.
    void everyTypeTellsItsSetsApart()
    {
        QFETCH(GraphSettings, settings);
        QFETCH(int, sets);
        GraphLayout layout;
        const QImage colour = render(settings, GraphSettings::InColour, QSize(800, 600), &layout);
        QVERIFY(layout.plot.width() > 300);
        // Sets are numbered from 1, as in the palette. More than 20 pixels are asked for so that a
        // few blended edge pixels cannot stand in for a missing set.
        for (int set = 1; set <= sets; ++set)
            QVERIFY2(countIn(colour, layout.plot.toAlignedRect(), GraphPalette::setColour(set)) >
                         20,
                     qPrintable(QString::number(set)));

        // Taller legend texts widen the area that swatchPattern() searches, and a swatch needs
        // room for a whole aligned 8 by 8 block.
        settings.setFontSize(300);
        // The layout is passed again because this image has another size and font, so the boxes of
        // the colour render would point at the wrong places.
        const QImage mono = render(settings, GraphSettings::Monochrome, QSize(900, 700), &layout);
        QVERIFY(greyOnly(mono));
        QVERIFY(ImageProbe::darkIn(mono, layout.plot.toAlignedRect()) > 200);
        // A single set has nothing to be told apart from, and a line chart has no filled areas to
        // carry a hatch.
        if (sets > 1 && settings.graphType() != GraphSettings::Line) {
            QSet<quint64> patterns;
            // Picks the texts that have a swatch beside them. For bars these are the ones more
            // than 8 pixels right of the plot that start with a letter; for pies they are the ones
            // with a percent sign, wherever they stand.
            for (const GraphText& t : layout.texts)
                if (t.box.left() > layout.plot.right() + 8 && t.text.at(0).isLetter() &&
                    settings.graphType() != GraphSettings::Pie2D &&
                    settings.graphType() != GraphSettings::Pie3D)
                    patterns.insert(swatchPattern(mono, t.box));
                else if (t.text.contains(QChar(u'%')))
                    patterns.insert(swatchPattern(mono, t.box));
            // Equal patterns collapse in the set, so the size only matches when every hatch
            // differs from the others.
            QCOMPARE(patterns.size(), sets);
        }
    }

    void barsStandAtTheirPoints_data()
    {
        // In the rows below, type 3 is the 2-D and type 4 the 3-D bar chart; style 0 puts the sets
        // side by side and style 2 stacks them.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("style");
        QTest::newRow("2-D, one set, two years") << 3 << 1 << 2 << 0;
        QTest::newRow("2-D, three sets side by side") << 3 << 3 << 7 << 0;
        QTest::newRow("2-D, eight sets stacked") << 3 << 8 << 12 << 2;
        QTest::newRow("2-D, 100 years") << 3 << 1 << 100 << 0;
        QTest::newRow("3-D, four sets side by side") << 4 << 4 << 6 << 0;
        QTest::newRow("3-D, eight sets stacked") << 4 << 8 << 10 << 2;
    }

    // Every point gets one bar per set (one pile when stacked), as high as
    // its value on the axis beside it.
    void barsStandAtTheirPoints()
    {
        QFETCH(int, type);
        QFETCH(int, sets);
        QFETCH(int, points);
        QFETCH(int, style);
        GraphLayout layout;
        const GraphSettings g = yearlyBars(type, sets, points, style);
        const QImage image = render(g, 1, QSize(1000, 600), &layout);
        const QRectF plot = layout.plot;
        // Just above the plot's bottom, where the row cuts through the foot of the bars. The
        // counts and the search for the first bar all use this row.
        const int row = int(plot.bottom()) - 3;
        // In a pile only set 1 reaches down to this row, so the other sets are counted only when
        // they stand side by side.
        for (int set = 1; set <= (style == 2 ? 1 : sets); ++set)
            QCOMPARE(ImageProbe::runsInRow(image, row, GraphPalette::setColour(set),
                                           int(plot.left()), int(plot.right()) + 30, 0),
                     points);

        // with fewer than three points the bars keep to a narrow group
        int firstWidth = 0;
        // Adds up the pixels of set 1 along the row; divided by the number of points this is the
        // average width of one bar.
        for (int x = int(plot.left()); x < int(plot.right()); ++x)
            if (near(image.pixel(x, row), GraphPalette::setColour(1), 0))
                ++firstWidth;
        firstWidth /= points;
        // Two points and one set on a plot 800 wide allow bars of at most 800 * 0.2 + 1 = 161
        // pixels, where an even split would give each point 400.
        if (points < 3)
            QVERIFY2(firstWidth <= plot.width() * 0.2 / sets + 1,
                     qPrintable(QString::number(firstWidth)));
        else {
            // side by side in 3-D, a bar's face leaves its lane room for its side
            const double lane = plot.width() / points * 0.7 / (style == 2 ? 1 : sets);
            // With 7 points and 3 sets on a plot 700 wide, the lane is 100 * 0.7 / 3, about 23
            // pixels, and the bar may fall short of it by 3 for rounding. Only 3-D bars side by
            // side may be narrower, down to 0.6 of the lane.
            QVERIFY(firstWidth >= (type == 4 && style != 2 && sets > 1 ? lane * 0.6 : lane) - 3);
        }

        // the first bar's top, read against the axis values
        const AxisMap axis = yAxisOf(layout);
        // Stops here if the axis values were not found, since the slope would then be 0 and the
        // height check below would mean nothing.
        QVERIFY(axis.perUnit < 0);
        // One pixel right of the first bar's left edge, so that the climb below runs inside the
        // bar and not along its border. It is -1 when the colour of set 1 is missing from the row.
        const int column = [&] {
            for (int x = int(plot.left()); x < int(plot.right()); ++x)
                if (near(image.pixel(x, row), GraphPalette::setColour(1), 0))
                    return x + 1;
            return -1;
        }();
        QVERIFY(column > 0);
        double top = g.value(1, 1);
        int topSet = 1;
        if (style == 2) {
            // The top of a pile stands at the sum of all sets at the first point, not at the value
            // of the last set.
            for (int set = 2; set <= sets; ++set)
                top += g.value(set, 1);
            topSet = sets;
        }
        // Climbs from the foot until the pixel above is bare background. Colour changes inside a
        // pile do not stop it, and the limit of 40 rows above the plot ends it when no background
        // comes.
        int y = row;
        while (y > plot.top() - 40 && !near(image.pixel(column, y - 1), QColor(192, 192, 192), 0))
            --y;
        // a 3-D bar's top face stands a little above its front
        QVERIFY2(std::abs(y - axis.row(top)) <= (type == GraphSettings::Bar3D ? 4 : 2.5),
                 qPrintable(QStringLiteral("%1 against %2").arg(y).arg(axis.row(top))));
        if (style == 2) {
            // a pile has every set in order upwards
            int seen = 0;
            // Goes up the pile and moves on only when the colour of the next set appears. A
            // missing or swapped set leaves the count short, and the test on sets keeps the
            // palette number in range.
            for (int yy = row; yy > y; --yy)
                if (seen < sets &&
                    near(image.pixel(column, yy), GraphPalette::setColour(seen + 1), 0))
                    ++seen;
            QCOMPARE(seen, topSet);
        }
    }

    void pieSlicesShareTheCircle_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("three") << QList<double>{500, 200, 300};
        QTest::newRow("eight") << EightValues;
        // The small slice is 1 of 1001, which is between 3 and 4 of the 3600 samples taken.
        QTest::newRow("one tiny slice") << QList<double>{1000, 1};
        // Colours go by position in the list, so 60 has to appear in the third colour although the
        // second slice is empty.
        QTest::newRow("a zero is left out") << QList<double>{40, 0, 60};
    }

    void pieSlicesShareTheCircle()
    {
        QFETCH(QList<double>, values);
        QStringList names = EightNames.mid(0, int(values.size()));
        GraphLayout layout;
        const QImage image =
            render(expensePie(GraphSettings::Pie2D, values, names), 1, QSize(800, 600), &layout);
        const QPointF centre = layout.plot.center();
        // A ring at 0.7 of the radius stays clear of both the crowded centre and the outer edge.
        const double radius = layout.plot.width() / 2 * 0.7;
        double total = 0;
        for (double v : values)
            total += v;
        QList<int> hits(values.size(), 0);
        const int samples = 3600;
        for (int i = 0; i < samples; ++i) {
            // One sample every tenth of a degree. The half step moves them off the round angles,
            // where slices such as a quarter or a half begin and end.
            const double a = 2 * M_PI * (i + 0.5) / samples;
            const QPoint at = (centre + QPointF(std::cos(a), std::sin(a)) * radius).toPoint();
            // The colour must match exactly, so a pixel blended at the border of two slices counts
            // for neither.
            for (int k = 0; k < values.size(); ++k)
                if (near(image.pixel(at), GraphPalette::setColour(k + 1), 0))
                    ++hits[k];
        }
        // Each slice's part of the hits must equal its part of the total within 0.01: 500 of 1000
        // should give about 1800 hits, give or take 36.
        for (int k = 0; k < values.size(); ++k)
            QVERIFY2(std::abs(hits[k] / double(samples) - values[k] / total) < 0.01,
                     qPrintable(QStringLiteral("slice %1: %2").arg(k + 1).arg(hits[k])));
    }

    // The 3-D pie shows each slice's top and, along the front, its rim.
    void threeDimensionalPieShowsItsRim()
    {
        GraphLayout layout;
        const QImage image = render(expensePie(GraphSettings::Pie3D, {500, 200, 300},
                                               {QStringLiteral("Fuel"), QStringLiteral("Insurance"),
                                                QStringLiteral("Repairs")}),
                                    1, QSize(800, 600), &layout);
        // A tilted pie is clearly flatter than wide, whereas a full circle would make the two
        // equal.
        QVERIFY(layout.plot.height() < layout.plot.width() * 0.8);
        // the rim below the middle of the front is the darker shade of the
        // slice there (slice 1 runs from twelve o'clock down to six)
        const QPoint front(int(layout.plot.center().x()) + 20, int(layout.plot.bottom()) - 3);
        // Looks through 26 rows upwards from the front because the depth of the rim is not fixed
        // here. darker(150) divides the brightness by 1.5, which tells the rim from the top face
        // of the same slice.
        bool rim = false;
        for (int y = front.y() - 25; y <= front.y(); ++y)
            rim = rim ||
                  near(image.pixel(front.x(), y), GraphPalette::setColour(1).darker(150), 6) ||
                  near(image.pixel(front.x(), y), GraphPalette::setColour(3).darker(150), 6);
        QVERIFY(rim);
    }

    void statisticLinesStandAtTheirValues_data()
    {
        // The mask is a sum of bits: 1 for the mean, 2 for minimum and maximum, 4 for the standard
        // deviation, 8 for the best fit. The last row runs them all over bars instead of a line.
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("type");
        QTest::newRow("mean") << 1 << 6;
        QTest::newRow("minimum and maximum") << 2 << 6;
        QTest::newRow("standard deviation") << 4 << 6;
        QTest::newRow("best fit") << 8 << 6;
        QTest::newRow("all four") << 15 << 6;
        QTest::newRow("all four over bars") << 15 << 3;
    }

    void statisticLinesStandAtTheirValues()
    {
        QFETCH(int, mask);
        QFETCH(int, type);
        const QList<double> values = {10, 30, 20, 50, 40, 60, 30, 70, 50, 80};
        GraphSettings g = fuelLine(int(values.size()));
        g.setGraphType(type);
        // setThisPoint() chooses the point that the next setGraphData() writes to, so the two
        // calls must stay in this order. Points count from 1, the list from 0.
        for (int p = 1; p <= values.size(); ++p) {
            g.setThisPoint(p);
            g.setGraphData(values[p - 1]);
        }
        g.setGraphStat(mask);
        GraphLayout layout;
        const QImage image = render(g, 1, QSize(900, 600), &layout);
        const AxisMap axis = yAxisOf(layout);
        // The ten values add up to 440. This number has to follow if the list changes.
        const double mean = 44;
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        // Divides by one less than the number of values, the sample form: 4440 / 9 gives a
        // deviation of about 22.2, so the lines belong at about 66.2 and 21.8.
        const double sd = std::sqrt(squares / 9);
        // Finds the line by its colour and allows 2 rows of rounding against the axis. A line that
        // is not drawn gives row -1 and fails as well.
        auto expectRow = [&](int stat, double value, int skip = -100) {
            const int row = rowOf(image, layout.plot, GraphPalette::statColour(stat), skip);
            QVERIFY2(
                std::abs(row - axis.row(value)) <= 2,
                qPrintable(
                    QStringLiteral("%1 at %2, not %3").arg(stat).arg(row).arg(axis.row(value))));
        };
        if (mask & 1)
            expectRow(1, mean);
        if (mask & 2) {
            // Both lines share one colour. With equal cover rowOf() keeps the upper one, the
            // maximum, and the second call steps over it to reach the minimum.
            expectRow(2, 80);
            expectRow(2, 10, int(axis.row(80)));
        }
        if (mask & 4) {
            expectRow(4, mean + sd);
            expectRow(4, mean - sd, int(axis.row(mean + sd)));
        }
        if (mask & 8) {
            // rising data: the best-fit line climbs from left to right
            const QColor fit = GraphPalette::statColour(8);
            // The topmost row of the fit's colour in one column, since a sloping line never fills
            // a row for rowOf() to find.
            auto firstRowAt = [&](int x) {
                for (int y = int(layout.plot.top()); y <= int(layout.plot.bottom()); ++y)
                    if (near(image.pixel(x, y), fit, 30))
                        return y;
                return -1;
            };
            const int left = firstRowAt(int(layout.plot.left() + layout.plot.width() * 0.2));
            const int right = firstRowAt(int(layout.plot.left() + layout.plot.width() * 0.8));
            QVERIFY(left > 0 && right > 0);
            // Rows count downwards, so a rising line has the larger row on the left. The
            // least-squares line through these values climbs by about 5.9 per point.
            QVERIFY(left - right > layout.plot.height() * 0.3);
        }
        for (const QString& name : {QStringLiteral("Mean"), QStringLiteral("Max")}) {
            bool written = false;
            for (const GraphText& t : layout.texts)
                written = written || t.text == name;
            // The name must be written when its bit is set and must be absent when it is not.
            QCOMPARE(written, (name == QStringLiteral("Mean") ? (mask & 1) : (mask & 2)) != 0);
        }
    }

    void yAxisStartsAtZeroOrFitsTheData_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zero");
        QTest::newRow("at zero") << 0 << true;
        QTest::newRow("fitted") << 1 << false;
    }

    void yAxisStartsAtZeroOrFitsTheData()
    {
        QFETCH(int, mode);
        QFETCH(bool, zero);
        GraphSettings g = fuelLine(40);
        for (int p = 1; p <= 40; ++p) {
            g.setThisPoint(p);
            // Scatters the values between 1000 and 1099, for example 1037, 1074, 1011: a small
            // spread far away from zero, which makes the two axis styles look very different.
            g.setGraphData(1000 + (p * 37) % 100);
        }
        g.setYAxisStyle(mode);
        GraphLayout layout;
        const QImage image = render(g, 1, QSize(800, 600), &layout);
        const AxisMap axis = yAxisOf(layout);
        // At zero, the row of value 0 is the bottom of the plot. On a fitted axis the scale
        // carried on down to 0 ends far below it.
        QCOMPARE(std::abs(axis.row(0) - layout.plot.bottom()) < 2, zero);
        // the line's height: a sliver at zero, most of the plot when fitted
        int high = image.height();
        int low = 0;
        for (int y = 0; y < image.height(); ++y)
            if (countIn(image, QRect(int(layout.plot.left()), y, int(layout.plot.width()), 1),
                        GraphPalette::setColour(1)) > 0) {
                // Rows count downwards, so the top of the line is the smallest row and its foot
                // the largest.
                high = std::min(high, y);
                low = std::max(low, y);
            }
        const double share = (low - high) / layout.plot.height();
        // From zero, a spread of 100 on an axis that reaches about 1100 takes under a tenth of the
        // height; fitted, it must take more than 0.6.
        QVERIFY2(zero ? share < 0.2 : share > 0.6, qPrintable(QString::number(share)));
    }

    void gridLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("grid");
        // Three chart types with four grid styles each give twelve rows.
        for (int type : {3, 6, 9})
            for (int grid = 0; grid <= 3; ++grid)
                QTest::addRow("type %d grid %d", type, grid) << type << grid;
    }

    void gridLines()
    {
        QFETCH(int, type);
        QFETCH(int, grid);
        GraphSettings g = type == 9   ? repairTimeline({10, 40}, {100, 300}, 100)
                          : type == 6 ? fuelLine(30)
                                      : yearlyBars(3, 1, 6);
        g.setGridStyle(grid);
        GraphLayout layout;
        const QImage image = render(g, 1, QSize(800, 600), &layout);
        const QColor gridColour(96, 96, 96);
        // Three pixels in from each side, so that the edges of the plot are not counted as grid
        // lines.
        const QRect plot = layout.plot.toAlignedRect().adjusted(3, 3, -3, -3);
        int rows = 0;
        // More than a twelfth of the width is enough, over 50 of 600 pixels, so a dotted line
        // counts too.
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            if (countIn(image, QRect(plot.left(), y, plot.width(), 1), gridColour, 30) >
                plot.width() / 12)
                ++rows;
        int columns = 0;
        for (int x = plot.left(); x <= plot.right(); ++x)
            if (countIn(image, QRect(x, plot.top(), 1, plot.height()), gridColour, 30) >
                plot.height() / 12)
                ++columns;
        // Bit 1 of the style asks for lines across and bit 2 for lines up and down, so style 0
        // must show neither and style 3 both.
        QCOMPARE(rows >= 2, (grid & 1) != 0);
        QCOMPARE(columns >= 2, (grid & 2) != 0);
    }

    void thickLinesAreThicker()
    {
        auto thickness = [](int thick) {
            GraphSettings g = fuelLine(100);
            for (int p = 1; p <= 100; ++p) {
                g.setThisPoint(p);
                // Two level stretches, at 10 and then at 20. Where the line is level, the pixels
                // it takes up in one column are its thickness.
                g.setGraphData(p <= 50 ? 10 : 20);
            }
            g.setThickLines(thick);
            GraphLayout layout;
            const QImage image = render(g, 1, QSize(800, 600), &layout);
            // A quarter of the way across is the middle of the first level stretch, away from the
            // step between the two.
            const int x = int(layout.plot.left() + layout.plot.width() * 0.25);
            // pixels of the column the line darkens or tints
            int count = 0;
            // Counts everything that is not background, including the softened edges of the line.
            // It ends short of the plot's bottom so that the axis does not add to the count.
            for (int y = int(layout.plot.top()); y < int(layout.plot.bottom()) - 2; ++y)
                count += near(image.pixel(x, y), QColor(192, 192, 192), 30) ? 0 : 1;
            return count;
        };
        const int thin = thickness(0);
        const int thick = thickness(1);
        QVERIFY2(thin >= 1 && thin <= 3, qPrintable(QString::number(thin)));
        QVERIFY2(thick >= thin + 2, qPrintable(QString::number(thick)));
    }

    void fontFamilyAndSizeShowInTheText()
    {
        QCOMPARE(GraphRenderer::fontPoints(120), 10.0);
        // The scale is not proportional: four times the size gives 2.8 times the points.
        QCOMPARE(GraphRenderer::fontPoints(480), 28.0);
        // Filled as small then large for each family in turn, so the indexes 0, 2 and 4 are the
        // three families at size 120 and each following index is the same family at 480.
        QList<QRectF> titles;
        for (int family : {0, 1, 2}) {
            for (int size : {120, 480}) {
                GraphSettings g = yearlyBars(3, 1, 5);
                g.setFontFamily(family);
                g.setFontSize(size);
                GraphLayout layout;
                render(g, 1, QSize(1200, 900), &layout);
                QCOMPARE(layout.texts.first().text, g.graphTitle());
                titles.append(layout.texts.first().box);
            }
        }
        // 28 points against 10 leave room to ask for more than double the height in every family.
        for (int i = 0; i < titles.size(); i += 2)
            QVERIFY(titles[i + 1].height() > titles[i].height() * 2);
        // serif, sans and fixed-pitch faces set the same title apart
        QVERIFY(titles[0].width() != titles[2].width());
        QVERIFY(titles[2].width() != titles[4].width());
        QVERIFY(titles[0].width() != titles[4].width());
    }

    void backgrounds_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("light grey") << 7 << 1 << QColor(192, 192, 192);
        QTest::newRow("white") << 15 << 1 << QColor(Qt::white);
        // Without colour the grey background is dropped, so background 7 gives white here and grey
        // in the first row.
        QTest::newRow("black and white is on white") << 7 << 0 << QColor(Qt::white);
    }

    void backgrounds()
    {
        QFETCH(int, background);
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        GraphSettings g = yearlyBars(3, 1, 5);
        g.setBackground(background);
        const QImage image = render(g, mode, QSize(400, 300));
        // Opposite corners, each a few pixels in from the edge, show that the background fills the
        // whole image and not only the plot.
        QVERIFY(near(image.pixel(2, 2), colour, 0));
        QVERIFY(near(image.pixel(397, 297), colour, 0));
    }

    void timelinePlacesRepairsByTheirDays()
    {
        GraphLayout layout;
        const QImage image =
            render(repairTimeline({10, 40}, {150, 300}, 100), 1, QSize(800, 600), &layout);
        const QRectF plot = layout.plot;
        // Close above the axis, where the row crosses the foot of every stem.
        const int row = int(plot.bottom()) - 5;
        QList<double> stems;
        bool inside = false;
        // Records where the colour begins, as a fraction of the plot's width, so a stem several
        // pixels wide counts once. It starts 2 pixels in to miss the plot's left edge.
        for (int x = int(plot.left()) + 2; x <= int(plot.right()) + 10; ++x) {
            const bool hit = near(image.pixel(x, row), GraphPalette::setColour(1), 40);
            if (hit && !inside)
                stems.append((x - plot.left()) / plot.width());
            inside = hit;
        }
        QCOMPARE(stems.size(), 2);
        // The range is 100 days, so day 10 belongs at 0.1 and day 40 at 0.4; the tolerance of 0.01
        // is one day.
        QVERIFY(std::abs(stems[0] - 0.1) < 0.01);
        QVERIFY(std::abs(stems[1] - 0.4) < 0.01);
        // the range's last day stretches the axis but shows no repair
        QCOMPARE(countIn(image,
                         QRect(int(plot.right()) - 15, int(plot.top()), 30, int(plot.height()) - 2),
                         GraphPalette::setColour(1), 40),
                 0);
        // A hundred days after January 1, 1995: 31, 28 and 31 days lead to April 1, and ten more
        // to April 11.
        const QString bottomTitle = QStringLiteral("Jan 01, 1995  --  Apr 11, 1995");
        GraphText bottom;
        for (const GraphText& t : layout.texts)
            if (t.text == bottomTitle)
                bottom = t;
        bool axisValues = false;
        for (const GraphText& t : layout.texts) {
            if (t.text == QStringLiteral("90")) {
                axisValues = true;
                QVERIFY(t.box.top() >= plot.bottom());
                QVERIFY(bottom.box.top() >= t.box.bottom());
            }
        }
        // Shows that the value 90 was really met; without it the two position checks in the loop
        // might never have run.
        QVERIFY(axisValues);
        QCOMPARE(bottom.text, bottomTitle);
        QVERIFY(ImageProbe::darkIn(image, bottom.box.toAlignedRect()) > 30);
    }

    void valuesTheAxisCannotHoldStillDraw_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("style");
        for (int type : {1, 2, 3, 4, 6, 9})
            QTest::addRow("type %d", type) << type << 0;
        QTest::newRow("stacked") << 3 << 2;
    }

    // Not a number, infinities and the largest doubles come out as a chart
    // (not-a-number and infinities at zero), its texts apart as ever.
    void valuesTheAxisCannotHoldStillDraw()
    {
        QFETCH(int, type);
        QFETCH(int, style);
        // The sample is built as bars for type 9, and the type is set afterwards, so the timeline
        // gets the same three sets of six points as the others.
        GraphSettings g = yearlyBars(type == 9 ? 3 : type, 3, 6, style);
        g.setGraphType(type);
        g.setGraphStat(type == 6 ? 15 : 0);
        // Not a number, both infinities and values near the limits of double, where even a
        // difference of two can overflow, next to one ordinary 5.
        const QList<double> hostile = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1.7e308, -1.7e308, 5};
        for (int s = 1; s <= 3; ++s) {
            g.setThisSet(s);
            for (int p = 1; p <= 6; ++p) {
                g.setThisPoint(p);
                // Each set starts at another place in the list, so it gets all six values once and
                // the sets differ at every point. The x value is taken s places further on, so a
                // point never gets the same entry twice.
                g.setGraphData(hostile[(p + s) % 6]);
                g.setXPosData(hostile[(p + 2 * s) % 6]);
            }
        }
        GraphLayout layout;
        render(g, 1, QSize(800, 600), &layout);
        QVERIFY(!layout.texts.isEmpty());
        for (const GraphText& t : layout.texts) {
            // Written out in full, 1.7e308 has over 300 digits; the limit of 40 characters makes
            // sure that no label does this.
            QVERIFY2(t.text.size() < 40, qPrintable(t.text));
            QVERIFY(QRectF(0, 0, 800, 600).contains(t.box));
        }
    }

    void labelsNeverOverlap_data()
    {
        QTest::addColumn<GraphSettings>("settings");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dpi");
        // The least number of texts a chart must keep. Dropping labels is one way to avoid
        // overlaps, and this stops a nearly empty chart from passing.
        QTest::addColumn<int>("leastTexts");
        GraphSettings big = yearlyBars(3, 8, 10, 2);
        big.setFontSize(480);
        big.setFontFamily(0);
        GraphSettings stats = fuelLine(60);
        stats.setGraphStat(15);
        GraphSettings longNames = expensePie(
            GraphSettings::Pie3D, EightValues,
            {QStringLiteral("Fuel and oil for the long trips"), QStringLiteral("Insurance"),
             QStringLiteral("Repairs at the dealer"), QStringLiteral("Maintenance"),
             QStringLiteral("Depreciation"), QStringLiteral("Washes"), QStringLiteral("Other"),
             QStringLiteral("License")});
        QTest::newRow("100 stacked years in a small window")
            << yearlyBars(4, 8, 100, 2) << QSize(640, 480) << 96 << 20;
        QTest::newRow("2000 fill-ups on a full screen")
            << fuelLine(2000) << QSize(1920, 1080) << 96 << 30;
        QTest::newRow("2000 fill-ups in a small window")
            << fuelLine(2000) << QSize(400, 300) << 96 << 8;
        // 5100 by 3300 pixels at 600 dpi is a page area of 8.5 by 5.5 inches, so the fonts have to
        // grow with the resolution.
        QTest::newRow("2000 fill-ups on a printed page")
            << fuelLine(2000) << QSize(5100, 3300) << 600 << 30;
        QTest::newRow("statistic names") << stats << QSize(700, 300) << 96 << 10;
        QTest::newRow("pie with eight long names") << longNames << QSize(500, 350) << 96 << 10;
        GraphSettings manySlices;
        manySlices.setGraphType(GraphSettings::Pie2D);
        manySlices.setNumPoints(GraphSettings::MaxPoints);
        for (int p = 1; p <= GraphSettings::MaxPoints; ++p) {
            manySlices.setThisPoint(p);
            // Runs through 1 to 50 and never gives 0, so every point is a real slice and wants a
            // label of its own.
            manySlices.setGraphData(p % 50 + 1);
            manySlices.setLabelText(QStringLiteral("Slice %1").arg(p));
            manySlices.setLegendText(QStringLiteral("Slice %1").arg(p));
        }
        QTest::newRow("pie of 2001 slices") << manySlices << QSize(800, 600) << 96 << 40;
        GraphSettings wideLabels = yearlyBars(3, 1, 4);
        for (int p = 1; p <= 4; ++p) {
            wideLabels.setThisPoint(p);
            // Four of these have to share 420 pixels, about 105 each at the most.
            wideLabels.setLabelText(QStringLiteral("A rather long label %1").arg(p));
        }
        QTest::newRow("long point labels") << wideLabels << QSize(420, 300) << 96 << 6;
        QTest::newRow("largest font") << big << QSize(640, 400) << 96 << 10;
        // Over 3650 days on a chart 320 wide, the days 40, 41 and 42 lie less than a tenth of a
        // pixel apart.
        QTest::newRow("timeline in a small window")
            << repairTimeline({10, 40, 41, 42, 90}, {150, 300, 20, 40, 80}, 3650) << QSize(320, 240)
            << 96 << 5;
    }

    // Every text stays inside the chart, apart from every other, and is
    // really written there.
    void labelsNeverOverlap()
    {
        QFETCH(GraphSettings, settings);
        QFETCH(QSize, size);
        QFETCH(int, dpi);
        QFETCH(int, leastTexts);
        GraphLayout layout;
        const QImage image = render(settings, 1, size, &layout, dpi);
        const QList<GraphText>& texts = layout.texts;
        QVERIFY2(texts.size() >= leastTexts, qPrintable(QString::number(texts.size())));
        const QRectF whole(0, 0, size.width(), size.height());
        for (int i = 0; i < texts.size(); ++i) {
            QVERIFY2(whole.contains(texts[i].box), qPrintable(texts[i].text));
            // A box in the layout only says where a text should be; dark pixels inside it show
            // that it was drawn.
            QVERIFY2(ImageProbe::darkIn(image, texts[i].box.toAlignedRect()) > 3,
                     qPrintable(texts[i].text));
            // Starts after i, so each pair is compared once and no text with itself.
            for (int j = i + 1; j < texts.size(); ++j) {
                // Up to half a pixel of overlap in one direction is allowed for fractional box
                // edges: 10 wide by 0.4 high passes, 1 by 1 does not.
                const QRectF both = texts[i].box.intersected(texts[j].box);
                QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                         qPrintable(texts[i].text + QStringLiteral(" / ") + texts[j].text));
            }
        }
    }
};

QTEST_MAIN(TestGraphRenderer)
#include "tst_graphrenderer.moc"
