/*
 * Checks AxisScale's arithmetic through its limits, step and tick texts. Qt Test runs roundSteps
 * once for each row of roundSteps_data, where the axis may widen to round limits;
 * endsExactlyWhenAsked covers an axis whose end is fixed.
 */
#include "components/chart/AxisScale.h"

#include <QTest>

class TestAxisScale : public QObject {
    Q_OBJECT
private slots:
    void roundSteps_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // Bounds the steps rather than the labels in these rows: 5 allows 0 to 100 in five steps
        // of 20, which makes six labels.
        QTest::addColumn<int>("maxTicks");
        QTest::addColumn<bool>("fromZero");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("from zero")
            << 3.0 << 95.0 << 5 << true << QStringList{"0", "20", "40", "60", "80", "100"};
        QTest::newRow("fitted") << 1012.0 << 1097.0 << 5 << false
                                << QStringList{"1000", "1020", "1040", "1060", "1080", "1100"};
        // Starting from zero doesn't cut off negative data: the axis still begins at -3.
        QTest::newRow("below zero")
            << -3.0 << 7.0 << 10 << true
            << QStringList{"-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("fractions")
            << 0.0 << 0.35 << 4 << true << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4"};
        // Data without any extent still gets an axis of some length, here 0 to 1.
        QTest::newRow("all zero") << 0.0 << 0.0 << 4 << true << QStringList{"0.0", "0.5", "1.0"};
        QTest::newRow("one value, fitted")
            << 25.0 << 25.0 << 4 << false << QStringList{"22", "24", "26", "28"};
        QTest::newRow("one tick only") << 0.0 << 950.0 << 1 << true << QStringList{"0", "1000"};
        QTest::newRow("huge") << 0.0 << 3e12 << 3 << true
                              << QStringList{"0", "1e+12", "2e+12", "3e+12"};
    }

    void roundSteps()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, maxTicks);
        QFETCH(bool, fromZero);
        QFETCH(QStringList, ticks);
        const AxisScale s = AxisScale::fit(low, high, maxTicks, fromZero);
        QStringList texts;
        for (double v : s.ticks())
            texts.append(s.text(v));
        // Comparing texts checks the number format too, such as "0.0" beside "0.1".
        QCOMPARE(texts, ticks);
        QVERIFY(s.low <= low && s.high >= high);
    }

    // A range of 365 days: the axis ends on the last day, the steps stay round.
    void endsExactlyWhenAsked()
    {
        const AxisScale s = AxisScale::within(0, 365, 8);
        QCOMPARE(s.low, 0.0);
        QCOMPARE(s.high, 365.0);
        QCOMPARE(s.step, 50.0);
        // The next round step, 400, would pass 365, so the last tick stops short of the axis end.
        QCOMPARE(s.ticks().last(), 350.0);
        QCOMPARE(s.fraction(365), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestAxisScale)
#include "tst_axisscale.moc"
