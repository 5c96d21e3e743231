#include "components/chart/GraphSettings.h"
#include "data/Failure.h"

#include <QTest>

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
        g.setLegendText(QStringLiteral("Depreciation"));
        QCOMPARE(g.legend(5), QStringLiteral("Depreciation"));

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

    void valuesOutOfRangeAreRefused_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("type 5") << 0;
        QTest::newRow("9 sets") << 1;
        QTest::newRow("2002 points") << 2;
        QTest::newRow("point past the count") << 3;
        QTest::newRow("grid 4") << 4;
    }
    void valuesOutOfRangeAreRefused()
    {
        QFETCH(int, which);
        GraphSettings g;
        g.setNumPoints(3);
        try {
            switch (which) {
            case 0:
                g.setGraphType(5);
                break;
            case 1:
                g.setNumSets(9);
                break;
            case 2:
                g.setNumPoints(2002);
                break;
            case 3:
                g.setThisPoint(4);
                break;
            case 4:
                g.setGridStyle(4);
                break;
            }
            QFAIL("accepted");
        } catch (const Failure& f) {
            QCOMPARE(f.number, FailureNumber::InvalidPropertyValue);
        }
        QCOMPARE(g.graphType(), int(GraphSettings::Bar2D));
        QCOMPARE(g.numPoints(), 3);
    }
};

QTEST_GUILESS_MAIN(TestGraphSettings)
#include "tst_graphsettings.moc"
