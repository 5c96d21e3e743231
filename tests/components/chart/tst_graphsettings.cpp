/*
 * Checks how a graph's settings are written through a cursor, the current set and point, and read
 * back by explicit numbers that start at 1. Setters such as setGraphData() and setLegendText()
 * take no position of their own, so a test first fixes the counts, then the cursor, then writes.
 * With automatic advance on, a value written also moves the cursor. The last test feeds single
 * values from a table to the setters and turns a thrown Failure into its number, so accepted and
 * refused values share one comparison.
 */
#include "components/chart/GraphSettings.h"
#include "data/Failure.h"

#include <QHash>
#include <QTest>

#include <functional>

class TestGraphSettings : public QObject {
    Q_OBJECT
private slots:
    void valuesFollowTheCurrentSetAndPoint()
    {
        GraphSettings g;
        g.setNumSets(2);
        g.setNumPoints(3);
        g.setThisSet(2);
        g.setThisPoint(3);
        g.setGraphData(4.5);
        g.setLabelText(QStringLiteral("`95"));
        g.setXPosData(7.0);
        QCOMPARE(g.value(2, 3), 4.5);
        // Set 1 was not written: an empty place reads as 0.0, and the value went to set 2 alone.
        QCOMPARE(g.value(1, 3), 0.0);
        QCOMPARE(g.label(3), QStringLiteral("`95"));
        QCOMPARE(g.xPosition(2, 3), 7.0);

        g.setDataReset(GraphSettings::ResetAll);
        QCOMPARE(g.value(2, 3), 0.0);
        QVERIFY(g.label(3).isEmpty());
        QCOMPARE(g.xPosition(2, 3), 0.0);
    }

    // A pie's legend names a slice, a bar graph's legend a data set.
    void legendsBelongToSlicesOnPiesAndToSetsElsewhere()
    {
        GraphSettings g;
        g.setNumSets(8);
        g.setNumPoints(2);
        g.setThisSet(5);
        g.setThisPoint(2);
        // Set 5 and point 2 differ, so the number that finds the legend shows which of the two it
        // was filed under.
        g.setLegendText(QStringLiteral("Depreciation"));
        QCOMPARE(g.legend(5), QStringLiteral("Depreciation"));

        // The reset leaves the current point where it was: the pie's legend below lands on slice
        // 2.
        g.setDataReset(GraphSettings::ResetAll);
        g.setGraphType(GraphSettings::Pie3D);
        g.setLegendText(QStringLiteral("Fuel"));
        QCOMPARE(g.legend(2), QStringLiteral("Fuel"));
        QVERIFY(g.hasLegends());
    }

    void automaticPointAdvanceWalksThePointsAndSets()
    {
        GraphSettings g;
        g.setNumSets(2);
        g.setNumPoints(2);
        g.setAutoInc(1);
        // From set 1, point 1 the writes go to (1,1), (1,2), (2,1) and (2,2); 5.0 finds no further
        // place and replaces 4.0.
        for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
            g.setGraphData(v);
        QCOMPARE(g.value(1, 1), 1.0);
        QCOMPARE(g.value(1, 2), 2.0);
        QCOMPARE(g.value(2, 1), 3.0);
        // the last point keeps what comes after it
        QCOMPARE(g.value(2, 2), 5.0);
        g.setAutoInc(0);
        g.setThisSet(1);
        g.setThisPoint(1);
        g.setGraphData(9);
        QCOMPARE(g.thisPoint(), 1);
    }

    // Each setting takes the values the program uses and refuses the next
    // one out, leaving the graph as it was.
    void valuesOutOfRangeAreRefused_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("line graph") << "graph type" << 6 << true;
        QTest::newRow("graph type 5") << "graph type" << 5 << false;
        QTest::newRow("8 sets") << "sets" << 8 << true;
        QTest::newRow("9 sets") << "sets" << 9 << false;
        QTest::newRow("2001 points") << "points" << 2001 << true;
        QTest::newRow("2002 points") << "points" << 2002 << false;
        QTest::newRow("the last point") << "current point" << 3 << true;
        QTest::newRow("point past the count") << "current point" << 4 << false;
        QTest::newRow("both grids") << "grid style" << 3 << true;
        QTest::newRow("grid style 4") << "grid style" << 4 << false;
    }
    void valuesOutOfRangeAreRefused()
    {
        QFETCH(QString, setting);
        QFETCH(int, value);
        QFETCH(bool, accepted);
        const QHash<QString, std::function<void(GraphSettings&, int)>> set{
            {"graph type", [](GraphSettings& g, int v) { g.setGraphType(v); }},
            {"sets", [](GraphSettings& g, int v) { g.setNumSets(v); }},
            {"points", [](GraphSettings& g, int v) { g.setNumPoints(v); }},
            {"current point", [](GraphSettings& g, int v) { g.setThisPoint(v); }},
            {"grid style", [](GraphSettings& g, int v) { g.setGridStyle(v); }},
        };
        // On a const QHash, [] gives an empty function for an unknown name, and calling that would
        // throw std::bad_function_call.
        QVERIFY(set.contains(setting));
        GraphSettings g;
        // Makes 3 the last valid point and 4 the first one refused, and gives the refused rows a
        // count to compare with.
        g.setNumPoints(3);
        int refused = 0;
        try {
            set[setting](g, value);
        } catch (const Failure& f) {
            refused = f.number;
        }
        QCOMPARE(refused, accepted ? 0 : FailureNumber::InvalidPropertyValue);
        if (!accepted) {
            QCOMPARE(g.graphType(), int(GraphSettings::Bar2D));
            QCOMPARE(g.numPoints(), 3);
        }
    }
};

QTEST_GUILESS_MAIN(TestGraphSettings)
#include "tst_graphsettings.moc"
