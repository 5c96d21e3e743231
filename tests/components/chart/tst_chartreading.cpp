// What a reader takes from a chart at a glance: gaps where a line has no
// value, one colour and hatch per category whatever its place, time axes
// that name their years without turned or touching labels, dates along the
// timeline.
#include "components/chart/GraphPalette.h"
#include "components/chart/GraphRenderer.h"
#include "components/chart/GraphSettings.h"
#include "components/chart/StatLine.h"
#include "tests/components/chart/ChartImage.h"
#include "tests/components/chart/ImageProbe.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using ImageProbe::near;

namespace {

QImage render(const GraphSettings& g, int mode, GraphLayout* layout = nullptr,
              QSize size = QSize(800, 600))
{
    return ChartImage::render(g, mode, size, layout);
}

int countColour(const QImage& image, const QColor& colour, const QRect& within)
{
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (near(image.pixel(x, y), colour, 30))
                ++n;
    return n;
}

// Share of dark pixels in a box: what tells one hatch from another.
double darkShare(const QImage& image, const QRectF& box)
{
    int dark = 0;
    int all = 0;
    const QRect r = box.toAlignedRect().adjusted(2, 2, -2, -2);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++all)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return all ? double(dark) / all : 0.0;
}

// The legend's swatch beside `text`: the square left of its text box.
QRectF swatchOf(const GraphLayout& layout, const QString& text)
{
    for (const GraphText& t : layout.texts)
        if (t.text == text) {
            const double side = t.box.height() * 0.6;
            return QRectF(t.box.left() - side * 1.5 - 2, t.box.center().y() - side / 2, side, side);
        }
    return QRectF();
}

// A chart of kind `type` whose one named set (or slice) is category `key`.
GraphSettings keyed(int type, int key)
{
    GraphSettings g;
    g.setGraphType(type);
    g.setThickLines(1);
    const bool pie = type == GraphSettings::Pie2D || type == GraphSettings::Pie3D;
    g.setNumSets(1);
    g.setNumPoints(pie ? 2 : 4);
    for (int p = 1; p <= g.numPoints(); ++p) {
        g.setThisPoint(p);
        g.setGraphData(pie ? (p == 1 ? 70 : 30) : 10.0 * p);
        g.setXPosData(10.0 * p);
        if (type == GraphSettings::Scatter)
            g.setPointStyle(4);
        if (pie) {
            g.setLegendText(p == 1 ? QStringLiteral("Keyed") : QStringLiteral("Other"));
            g.setColourKey(p == 1 ? key : 1);
        }
    }
    if (!pie) {
        g.setLegendText(QStringLiteral("Keyed"));
        g.setColourKey(key);
    }
    return g;
}

// Labels as the fuel graphs write them: the month where it changes, the
// year under the first month of each year.
GraphSettings weeklyLine(const QDate& first, int weeks)
{
    GraphSettings g;
    g.setGraphType(GraphSettings::Line);
    g.setNumPoints(weeks);
    int month = 0;
    int year = 0;
    for (int p = 1; p <= weeks; ++p) {
        const QDate d = first.addDays(7 * (p - 1));
        g.setThisPoint(p);
        g.setGraphData(25 + (p % 7));
        if (d.month() != month || d.year() != year) {
            QString label = QLocale::c().toString(d, QStringLiteral("MMM"));
            if (d.year() != year)
                label += QLatin1Char('\n') + QString::number(d.year());
            g.setLabelText(label);
            month = d.month();
            year = d.year();
        }
    }
    return g;
}

// The texts written under the plot.
QList<GraphText> under(const GraphLayout& layout)
{
    QList<GraphText> texts;
    for (const GraphText& t : layout.texts)
        if (t.box.top() >= layout.plot.bottom() && t.box.bottom() < layout.plot.bottom() + 60)
            texts.append(t);
    return texts;
}

} // namespace

class TestChartReading : public QObject {
    Q_OBJECT

private slots:
    void missingValuesAreGaps_data();
    void missingValuesAreGaps();
    void statisticsLeaveMissingValuesOut();
    void eachCategoryKeepsItsColour_data();
    void eachCategoryKeepsItsColour();
    void timeAxesNameTheirYears_data();
    void timeAxesNameTheirYears();
    void timelineIsLabelledWithDates_data();
    void timelineIsLabelledWithDates();
};

void TestChartReading::missingValuesAreGaps_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("colour") << 1;
    QTest::newRow("black and white") << 0;
}

// Five points at 30 with the third given no value: nothing is drawn
// between the second and the fourth, and nothing falls to the axis.
void TestChartReading::missingValuesAreGaps()
{
    QFETCH(int, mode);
    GraphSettings g;
    g.setGraphType(GraphSettings::Line);
    g.setThickLines(1);
    g.setNumPoints(5);
    for (int p = 1; p <= 5; ++p) {
        g.setThisPoint(p);
        if (p != 3)
            g.setGraphData(30);
    }
    // a point above keeps the line off the plot's top edge
    g.setNumSets(2);
    g.setThisSet(2);
    g.setThisPoint(1);
    g.setGraphData(60);
    g.setThisSet(1);
    QVERIFY(g.hasValue(1, 2));
    QVERIFY(!g.hasValue(1, 3));
    QCOMPARE(g.value(1, 3), 0.0);
    GraphLayout layout;
    const QImage image = render(g, mode, &layout);
    const QRectF plot = layout.plot;
    const QColor ink = mode ? GraphPalette::setColour(1) : QColor(Qt::black);
    const double step = (plot.width() - 2 * 16.0 / 3) / 4; // 4 pt inset at 96 dpi
    const double x2 = plot.left() + 4 + step;
    const double x4 = plot.left() + 4 + 3 * step;
    // between the symbols of points 2 and 4, over the plot's whole height
    // but the axis itself
    const QRect gap(int(x2 + 10), int(plot.top()) + 1, int(x4 - x2 - 20), int(plot.height()) - 3);
    QCOMPARE(countColour(image, ink, gap), 0);
    // the line is there on either side
    QVERIFY(countColour(image, ink,
                        QRect(int(plot.left()) + 10, int(plot.top()), int(step) - 20,
                              int(plot.height()) - 3)) > 0);
}

void TestChartReading::statisticsLeaveMissingValuesOut()
{
    const QList<double> values = {10, 20, 0, 30};
    const QList<bool> present = {true, true, false, true};
    const int all = GraphSettings::StatMean | GraphSettings::StatMinMax |
                    GraphSettings::StatStdDev | GraphSettings::StatBestFit;
    const QList<StatLine> lines = statLines(values, present, all);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0].first, 20.0); // mean of 10, 20, 30
    QCOMPARE(lines[1].first, 30.0); // max
    QCOMPARE(lines[2].first, 10.0); // min, not the missing 0
    QCOMPARE(lines[3].first, 30.0); // +1 SD: 20 + 10
    // the least-squares line through (1,10), (2,20), (4,30), from point 1 to point 4
    const double xs[] = {1, 2, 4};
    const double ys[] = {10, 20, 30};
    double sxy = 0;
    double sxx = 0;
    for (int i = 0; i < 3; ++i) {
        sxy += (xs[i] - 7.0 / 3) * (ys[i] - 20);
        sxx += (xs[i] - 7.0 / 3) * (xs[i] - 7.0 / 3);
    }
    QVERIFY(std::abs(lines[5].first - (20 + sxy / sxx * (1 - 7.0 / 3))) < 1e-9);
    QVERIFY(std::abs(lines[5].last - (20 + sxy / sxx * (4 - 7.0 / 3))) < 1e-9);
    // all present: the former statistics exactly
    const QList<StatLine> whole = statLines(QList<double>{1, 2, 3}, all);
    QCOMPARE(whole[0].first, 2.0);
    QCOMPARE(whole[5].first, 1.0);
    QCOMPARE(whole[5].last, 3.0);
}

void TestChartReading::eachCategoryKeepsItsColour_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    const struct {
        const char* name;
        int type;
    } kinds[] = {{"2-D bars", GraphSettings::Bar2D}, {"3-D bars", GraphSettings::Bar3D},
                 {"line", GraphSettings::Line},      {"2-D pie", GraphSettings::Pie2D},
                 {"3-D pie", GraphSettings::Pie3D},  {"scatter", GraphSettings::Scatter}};
    for (const auto& kind : kinds)
        for (int key : {3, 6})
            QTest::addRow("%s, category %d", kind.name, key) << kind.type << key;
}

// A set or slice keyed to category k draws in category k's colour (never in
// the colour of its place), and in black and white its legend swatch has
// category k's hatch.
void TestChartReading::eachCategoryKeepsItsColour()
{
    QFETCH(int, type);
    QFETCH(int, key);
    const GraphSettings g = keyed(type, key);
    GraphLayout layout;
    const QImage colour = render(g, 1, &layout);
    const QRect plot = layout.plot.toAlignedRect();
    QVERIFY(countColour(colour, GraphPalette::setColour(key), plot) > 20);
    if (type != GraphSettings::Pie2D && type != GraphSettings::Pie3D)
        QCOMPARE(countColour(colour, GraphPalette::setColour(1), plot), 0);

    // black and white: the same hatch as the set that is category k by its place
    const bool lines = type == GraphSettings::Line || type == GraphSettings::Scatter;
    if (lines)
        return; // lines tell sets apart by dash and symbol, drawn in black
    GraphLayout keyedLayout;
    const QImage mono = render(g, 0, &keyedLayout);
    GraphSettings placed;
    placed.setGraphType(type);
    const bool pie = g.isPie();
    placed.setNumSets(pie ? 1 : key);
    placed.setNumPoints(pie ? key : 4);
    for (int i = 1; i <= key; ++i) {
        if (pie)
            placed.setThisPoint(i);
        else
            placed.setThisSet(i);
        placed.setGraphData(10);
        if (i == key)
            placed.setLegendText(QStringLiteral("Keyed"));
    }
    GraphLayout placedLayout;
    const QImage reference = render(placed, 0, &placedLayout);
    const double a = darkShare(mono, swatchOf(keyedLayout, QStringLiteral("Keyed")));
    const double b = darkShare(reference, swatchOf(placedLayout, QStringLiteral("Keyed")));
    QVERIFY2(std::abs(a - b) < 0.08, qPrintable(QStringLiteral("%1 against %2").arg(a).arg(b)));
}

void TestChartReading::timeAxesNameTheirYears_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<int>("years");
    QTest::newRow("a month") << QDate(2021, 3, 2) << 5 << 1;
    QTest::newRow("a year") << QDate(2021, 1, 5) << 52 << 1;
    QTest::newRow("sixteen years") << QDate(2006, 1, 3) << 16 * 52 << 16;
}

// Every label is flat (wider than high), none touches another, and the
// years of the range are written.
void TestChartReading::timeAxesNameTheirYears()
{
    QFETCH(QDate, first);
    QFETCH(int, weeks);
    QFETCH(int, years);
    GraphLayout layout;
    render(weeklyLine(first, weeks), 1, &layout, QSize(900, 500));
    const QList<GraphText> labels = under(layout);
    QVERIFY(!labels.isEmpty());
    QSet<int> yearsWritten;
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY2(labels[i].box.width() > labels[i].box.height() * 0.9 || labels[i].text.size() <= 2,
                 qPrintable(labels[i].text));
        if (QRegularExpression(QStringLiteral("^\\d{4}$")).match(labels[i].text).hasMatch())
            yearsWritten.insert(labels[i].text.toInt());
        for (int j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].box.intersects(labels[j].box),
                     qPrintable(labels[i].text + QStringLiteral(" and ") + labels[j].text));
    }
    QVERIFY(yearsWritten.contains(first.year()));
    // sixteen years fit one year label each
    QCOMPARE(int(yearsWritten.size()), years);
}

void TestChartReading::timelineIsLabelledWithDates_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("form");
    QTest::newRow("a year, by months") << 365 << QStringLiteral("^[A-Z][a-z]{2} \\d{4}$");
    QTest::newRow("five years, by years") << 5 * 365 + 1 << QStringLiteral("^\\d{4}$");
    QTest::newRow("forty years, by years") << 40 * 365 << QStringLiteral("^\\d{4}$");
}

// Days from the range's start are written as dates, at the first of a
// month or a year, the points where they were.
void TestChartReading::timelineIsLabelledWithDates()
{
    QFETCH(int, days);
    QFETCH(QString, form);
    GraphSettings g;
    g.setGraphType(GraphSettings::Scatter);
    g.setLabels(3);
    g.setDisplayC(3);
    g.setNumSets(2);
    g.setNumPoints(3);
    const QDate start(2019, 6, 15);
    g.setXOriginDate(start);
    g.setThisPoint(3);
    g.setGraphData(0);
    g.setXPosData(days);
    for (int p = 1; p <= 2; ++p) {
        g.setThisPoint(p);
        g.setPointStyle(4);
        g.setGraphData(100.0 * p);
        g.setXPosData(days / 3.0 * p);
    }
    GraphLayout layout;
    render(g, 1, &layout);
    const QList<GraphText> labels = under(layout);
    QVERIFY(labels.size() >= 2);
    const QRegularExpression pattern(form);
    const double perDay = layout.plot.width() / days;
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY2(pattern.match(labels[i].text).hasMatch(), qPrintable(labels[i].text));
        // the label stands at its date's day
        const QDate d = labels[i].text.size() == 4
                            ? QDate(labels[i].text.toInt(), 1, 1)
                            : QLocale::c().toDate(labels[i].text, QStringLiteral("MMM yyyy"));
        QVERIFY(d.isValid());
        const double x = layout.plot.left() + start.daysTo(d) * perDay;
        QVERIFY2(std::abs(labels[i].box.center().x() - x) < 2 || labels[i].box.left() <= 1 ||
                     labels[i].box.right() >= 799,
                 qPrintable(labels[i].text));
        if (i > 0)
            QVERIFY(!labels[i].box.intersects(labels[i - 1].box));
    }
}

QTEST_MAIN(TestChartReading)
#include "tst_chartreading.moc"
