/*
 * Works the graph setup dialog of a running graph program and checks which of its controls the
 * current graph leaves enabled and what a click does to the chart and to the remembered
 * GraphOptions. The window tests start a GraphProgram, build a graph by its kind and hand
 * withSetup a lambda that finds controls by object name. GraphSetupRules is also called directly,
 * where a type or a size is enough and no window is needed. Because options live in the program's
 * state, several tests build a second graph to see what carries over.
 */
#include "components/chart/Graph.h"
#include "graphs/setup/GraphSetupRules.h"
#include "tests/support/graphs/GraphProgram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace graphs;

namespace {
// Callers use the result without a null test, so a wrong number stops the run here through qFatal,
// with the missing box named.
QCheckBox* box(QDialog& setup, int i)
{
    auto* b = setup.findChild<QCheckBox*>(QStringLiteral("CB(%1)").arg(i));
    if (!b)
        qFatal("no CB(%d)", i);
    return b;
}

template <typename T> T* control(QDialog& setup, const QString& name)
{
    auto* c = setup.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// The boxes 1 to 10 that can be changed, and "L" for the line stats panel.
QString enabledBoxes(QDialog& setup)
{
    // One character stands for one box, so box 10 is written as 0 by i % 10. "12347890L" therefore
    // reads as boxes 1 to 4 and 7 to 10 plus the panel, with 5 and 6 disabled.
    QString out;
    for (int i = 1; i <= 10; ++i) {
        if (box(setup, i)->isEnabled())
            out += QString::number(i % 10);
    }
    if (control<QGroupBox>(setup, "LineStatsPanel")->isEnabled())
        out += QLatin1Char('L');
    return out;
}
} // namespace

class TestGraphSetup : public QObject {
    Q_OBJECT
private slots:
    void availabilityByGraph_data();
    void availabilityByGraph();
    void availabilityTable_data();
    void availabilityTable();
    void lineStatsMaskAndClear();
    void threeDPieAndTheNextPie();
    void fontSizeOptionOfTheChart_data();
    void fontSizeOptionOfTheChart();
    void fontSizeAndFamilyOptionsSetTheChart();
    void bothGridBoxesAndTheNextGraph();
    void titleSet();
};

void TestGraphSetup::availabilityByGraph_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("enabled");
    // Box 5 is what separates this row from the next: a graph of several categories has something
    // to stack, the cost of a single one has not.
    QTest::newRow("All Eight offers stacking") << int(GraphProgram::AllEight) << "1456";
    QTest::newRow("one category's cost does not") << int(GraphProgram::FuelCostPerYear) << "146";
    QTest::newRow("line graph") << int(GraphProgram::MilesPerGallon) << "12347890L";
    QTest::newRow("pie") << int(GraphProgram::TotalExpensesPie) << "6";
    QTest::newRow("timeline") << 13 << "12";
}

void TestGraphSetup::availabilityByGraph()
{
    QFETCH(int, kind);
    GraphProgram p;
    p.start();
    QVERIFY(p.build(kind));
    QString enabled;
    // A QCOMPARE that fails in here leaves the lambda, not the test. The string then stays empty,
    // and the comparison after the dialog fails as well.
    p.withSetup([&](QDialog& setup) {
        QCOMPARE(setup.windowTitle(), QStringLiteral("Graphs Setup"));
        enabled = enabledBoxes(setup);
    });
    QTEST(enabled, "enabled");
    QVERIFY(p.box.shown.isEmpty());
}

void TestGraphSetup::availabilityTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("several");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("3-D pie") << 2 << 0 << "6";
    QTest::newRow("3-D bar, several sets") << 4 << 1 << "1456";
    QTest::newRow("2-D bar, one set") << 3 << 0 << "146";
    QTest::newRow("nothing built yet") << 0 << 0 << "";
}

void TestGraphSetup::availabilityTable()
{
    QFETCH(int, type);
    QFETCH(int, several);
    // Same rules as above, asked without a window. Type 4 alone does not decide box 5: a yearly
    // cost graph is type 4 too, yet offers "146", because it has one set.
    const GraphSetupRules::Availability a = GraphSetupRules::availableFor(type, several);
    QString enabled;
    for (int i = 1; i <= 10; ++i) {
        // The array is indexed by box number, so entry 0 is not read and the digits match those of
        // enabledBoxes.
        if (a.box.at(static_cast<size_t>(i)))
            enabled += QString::number(i % 10);
    }
    if (a.lineStats)
        enabled += QLatin1Char('L');
    QTEST(enabled, "enabled");
}

void TestGraphSetup::lineStatsMaskAndClear()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::MilesPerGallon));
    // A reference to the live settings, not a copy: it is read again after clicks and after the
    // next build, and must show their effect.
    const GraphSettings& chart = p.window->graph()->settings();
    p.withSetup([&](QDialog& setup) {
        box(setup, 7)->click();
        box(setup, 10)->click();
        // The two boxes contribute the bits 1 and 8, and 1 + 8 = 9. The same sum has to reach both
        // the remembered option and the chart.
        QCOMPARE(p.state.GraphOptions[GraphOption::LineStats], 9);
        QCOMPARE(chart.graphStat(), 9);
        control<QPushButton>(setup, "ClearButton")->click();
        // The options of these four boxes are stored under the box numbers themselves, so one
        // index serves for the control and for the state.
        for (int i = 7; i <= 10; ++i) {
            QVERIFY(!box(setup, i)->isChecked());
            QCOMPARE(p.state.GraphOptions[static_cast<size_t>(i)], 0);
        }
        QCOMPARE(p.state.GraphOptions[GraphOption::LineStats], 0);
        QCOMPARE(chart.graphStat(), 0);
    });
    // The next line graph starts from the cleared statistics too.
    QVERIFY(p.build(GraphProgram::MilesPerGallon));
    QCOMPARE(chart.graphStat(), 0);
}

void TestGraphSetup::threeDPieAndTheNextPie()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::TotalExpensesPie));
    const GraphSettings& chart = p.window->graph()->settings();
    QCOMPARE(chart.graphType(), 1);
    // Box 6 switches between flat and 3-D: it takes a pie from type 1 to 2 and, further down, a
    // bar from 4 to 3.
    p.withSetup([&](QDialog& setup) { box(setup, 6)->click(); });
    QCOMPARE(chart.graphType(), 2);
    QCOMPARE(p.state.GraphOptions[GraphOption::LastType], 2);
    QVERIFY(p.build(GraphProgram::TotalExpensesPie));
    QCOMPARE(chart.graphType(), 2);
    // And back: a 3-D bar of the next yearly graph turns 2-D.
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    // The remembered type 2 belongs to a pie and must not turn this graph into one: the yearly
    // graph is built as a bar, type 4.
    QCOMPARE(chart.graphType(), 4);
    p.withSetup([&](QDialog& setup) { box(setup, 6)->click(); });
    QCOMPARE(chart.graphType(), 3);
    QCOMPARE(p.state.GraphOptions[GraphOption::LastType], 3);
}

void TestGraphSetup::fontSizeOptionOfTheChart_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("option");
    // The rows fit size / 100 - 1 rounded to the nearest whole number, halves to the even one: 390
    // gives 2.9 and so 3, 250 gives 1.5 and so 2, 350 gives 2.5 and so 2 again, 150 gives 0.5 and
    // so 0.
    QTest::newRow("300") << 300 << 2;
    QTest::newRow("120") << 120 << 0;
    QTest::newRow("390") << 390 << 3;
    QTest::newRow("480") << 480 << 4;
    QTest::newRow("250 halves to even 2") << 250 << 2;
    QTest::newRow("350 halves to even 2") << 350 << 2;
    QTest::newRow("150 halves to even 0") << 150 << 0;
}

void TestGraphSetup::fontSizeOptionOfTheChart()
{
    QFETCH(int, size);
    QFETCH(int, option);
    QCOMPARE(GraphSetupRules::fontSizeOption(size), option);
    // The five sizes the dialog offers are 120 to 480 in steps of 90, and all leave 30 when
    // divided by 90. The halfway rows, such as 250 with remainder 70, test the rounding alone and
    // stop here.
    if (size % 90 != 30)
        return;
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    p.window->graph()->settings().setFontSize(size);
    p.withSetup([&](QDialog& setup) {
        for (int k = 0; k < 5; ++k) {
            // Comparing all five buttons proves that the matching one is checked and the other
            // four are not.
            QCOMPARE(
                control<QRadioButton>(setup, QStringLiteral("FontSizeOB(%1)").arg(k))->isChecked(),
                k == option);
        }
    });
    // Opening the window changes nothing on the chart.
    QCOMPARE(p.window->graph()->settings().fontSize(), size);
}

void TestGraphSetup::fontSizeAndFamilyOptionsSetTheChart()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    const GraphSettings& chart = p.window->graph()->settings();
    p.withSetup([&](QDialog& setup) {
        const QList<int> sizes = {120, 210, 300, 390, 480};
        // Counts down so that option 0 is clicked last. That is why 120 is the size expected after
        // the next build.
        for (int k = 4; k >= 0; --k) {
            control<QRadioButton>(setup, QStringLiteral("FontSizeOB(%1)").arg(k))->click();
            QCOMPARE(chart.fontSize(), sizes[k]);
        }
        control<QRadioButton>(setup, "FontFamilyOB(0)")->click();
        QCOMPARE(chart.fontFamily(), 0);
        control<QRadioButton>(setup, "FontFamilyOB(2)")->click();
        QCOMPARE(chart.fontFamily(), 2);
    });
    // Font family and size outlast the next build.
    QVERIFY(p.build(GraphProgram::AllEight));
    QCOMPARE(chart.fontFamily(), 2);
    QCOMPARE(chart.fontSize(), 120);
}

void TestGraphSetup::bothGridBoxesAndTheNextGraph()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::MilesPerGallon));
    const GraphSettings& chart = p.window->graph()->settings();
    p.withSetup([&](QDialog& setup) {
        // Boxes 1 and 2 are bits of one grid style: the first gives 1, and the second adds 2 to
        // make 3.
        box(setup, 1)->click();
        QCOMPARE(chart.gridStyle(), 1);
        box(setup, 2)->click();
        QCOMPARE(chart.gridStyle(), 3);
        box(setup, 3)->click();
        QCOMPARE(chart.thickLines(), 0);
        box(setup, 4)->click();
        QCOMPARE(chart.yAxisStyle(), 1);
    });
    QCOMPARE(p.state.GraphOptions[GraphOption::GridStyle], 3);
    QVERIFY(p.build(GraphProgram::AllEight));
    // The first graph was a line graph and this one is a bar graph, so the grid and axis choices
    // belong to the program and not to one kind of graph.
    QCOMPARE(chart.gridStyle(), 3);
    QCOMPARE(chart.yAxisStyle(), 1);
    p.withSetup([&](QDialog& setup) {
        // Reopening the dialog has to split the stored 3 into its two bits and tick both boxes.
        QVERIFY(box(setup, 1)->isChecked() && box(setup, 2)->isChecked());
        box(setup, 5)->click();
        QCOMPARE(chart.graphStyle(), 0);
    });
    QCOMPARE(p.state.GraphOptions[GraphOption::StackedBars], 0);
    QVERIFY(p.box.shown.isEmpty());
}

void TestGraphSetup::titleSet()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::FuelCostPerYear));
    Graph* graph = p.window->graph();
    // Kept as a copy, since the title is changed below and the old text is needed to show when
    // that happens.
    const QString built = graph->settings().graphTitle();
    p.withSetup([&](QDialog& setup) {
        auto* title = control<QLineEdit>(setup, "TitleBox");
        QCOMPARE(title->text(), built);
        title->setText(QStringLiteral("Truck fuel"));
        // Typing alone leaves the chart as it was; the new title is taken when the button is
        // clicked.
        QCOMPARE(graph->settings().graphTitle(), built);
        control<QPushButton>(setup, "TextSetButton")->click();
    });
    QCOMPARE(graph->settings().graphTitle(), QStringLiteral("Truck fuel"));
    QCOMPARE(graph->accessibleDescription(), QStringLiteral("Truck fuel"));
}

QTEST_MAIN(TestGraphSetup)
#include "tst_graphsetup.moc"
