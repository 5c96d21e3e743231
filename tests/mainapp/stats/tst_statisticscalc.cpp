#include "mainapp/stats/CategoryStatistics.h"
#include "mainapp/stats/StatisticsCsv.h"
#include "tests/mainapp/stats/StatsFixture.h"

#include <QtTest>

using namespace mainapp;

class TestStatisticsCalc : public QObject {
    Q_OBJECT
private slots:
    void rangeCheck_data();
    void rangeCheck();
    void fuelFigures_data();
    void fuelFigures();
    void unitsOfMarkedFillUps_data();
    void unitsOfMarkedFillUps();
    void kilometresInTheRangeMessages_data();
    void kilometresInTheRangeMessages();
    void rowsWithoutBothReadingsHaveNoDistance();
    void emptyFuelCategory();
    void figuresPastSinglePrecisionCountAsNone();
    void maintenanceDoneDatesAndMiles();
    void simpleExpensesCountByDateAlone();
    void uncheckingChangesOnlyTheTotals();
    void yearLabelsEndAtTheStartYear();
    void progressRunsInItsOrder();
    void refusedRangeLeavesTablesEmpty();
    void failedLoadCountsNoRows();
    void realisticVehicle_data();
    void realisticVehicle();
};

void TestStatisticsCalc::rangeCheck_data()
{
    QTest::addColumn<bool>("hour");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    // TMo, TMi, AY, AM, AW, then the four boxes as they are afterwards.
    QTest::addColumn<QStringList>("after");
    const QStringList good{"1-1-95", "1/1/1996", "10000", "22000"};
    const auto with = [&](int i, const QString& v) {
        QStringList b = good;
        b[i] = v;
        return b;
    };
    const QStringList untouched{"", "", "", "", ""};
    QTest::newRow("no start date")
        << false << with(0, "") << "A starting date must be entered" << untouched + with(0, "");
    QTest::newRow("no end date") << false << with(1, "") << "An ending date must be entered"
                                 << untouched + with(1, "");
    QTest::newRow("no start mile")
        << false << with(2, "") << "A starting mile must be entered" << untouched + with(2, "");
    QTest::newRow("no start hour")
        << true << with(2, "") << "A starting hour must be entered" << untouched + with(2, "");
    QTest::newRow("no end mile") << false << with(3, "") << "An ending mile must be entered"
                                 << untouched + with(3, "");
    // The start mile is checked before the start date.
    QTest::newRow("start mile and date bad")
        << false << QStringList{"13/1/1995", "1/1/1996", "12a", "22000"}
        << "The format of starting mile is not valid"
        << untouched + QStringList{"13/1/1995", "1/1/1996", "12a", "22000"};
    QTest::newRow("start date bad")
        << false << with(0, "13/1/1995") << "The format of starting date is not valid"
        << untouched + with(0, "13/1/1995");
    QTest::newRow("end hour bad") << true << with(3, "2.2.2")
                                  << "The format of ending hour is not valid"
                                  << untouched + with(3, "2.2.2");
    QTest::newRow("end date bad") << false << with(1, "2/30/1995")
                                  << "The format of ending date is not valid"
                                  << untouched + with(1, "2/30/1995");
    QTest::newRow("same dates") << false << with(1, "01/01/1995")
                                << "The ending date must succeed the starting date"
                                << untouched + with(1, "01/01/1995");
    QTest::newRow("end mile not above start")
        << false << with(3, "10000") << "The ending mile must succeed the starting mile"
        << QStringList{"12.00", "", "", "", ""} + with(3, "10000");
    QTest::newRow("end hour below start")
        << true << with(3, "9999.5") << "The ending hour must succeed the starting hour"
        << QStringList{"12.00", "", "", "", ""} + with(3, "9999.5");
    // 365 days are 12.003 months, shown and divided by as 12.00.
    QTest::newRow("a year of miles")
        << false << good << "" << QStringList{"12.00",    "12000.0",  "12000.0", "1000.0", "230.9",
                                              "1/1/1995", "1/1/1996", "10000.0", "22000.0"};
    // 30 days are 0.99 months: 250.5 hours / 0.99 = 253.03 a month.
    QTest::newRow("a month of hours")
        << true << QStringList{"3/1/2020", "3/31/2020", "100", " 350.5"} << ""
        << QStringList{"0.99",     "250.50",    "3036.4", "253.0", "58.4",
                       "3/1/2020", "3/31/2020", "100.00", "350.50"};
}

void TestStatisticsCalc::rangeCheck()
{
    QFETCH(bool, hour);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    StatsSession s(hour);
    s.setRange(boxes[0], boxes[1], boxes[2], boxes[3]);
    if (!message.isEmpty())
        s.box.expect(1);
    const int result = s.calc.ValidateStatsRange();
    QCOMPARE(result, message.isEmpty() ? 0 : 1);
    QCOMPARE(s.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(s.box.shown.first().style, 0);
        QCOMPARE(s.box.shown.first().title, QString("Ruvex V3.8"));
    }
    const StatsRange& r = s.calc.range;
    QCOMPARE((QStringList{r.totalMonths, r.totalMiles, r.perYear, r.perMonth, r.perWeek,
                          r.boxText[1], r.boxText[2], r.boxText[3], r.boxText[4]}),
             after);
}

void TestStatisticsCalc::fuelFigures_data()
{
    QTest::addColumn<bool>("hour");
    QTest::addColumn<QStringList>("figures");
    // Over 1995 (11.97 months) and miles 10000 to 20000: fill-ups of 300
    // miles on 10 gallons at 1.10, of 200 on 8 at 1.25, and of 100 on 0
    // gallons at 1.30; one a year late, one beyond the end mile, one undated.
    QTest::newRow("miles") << false << QStringList{"18.0",  "18.0",  "1.5",   "0.3",   "33.33",
                                                   "30.00", "25.00", "0.035", "0.050", "0.000",
                                                   "1.167", "1.300", "1.100"};
    // The same rows read as hours: gallons per hour 0.033, 0.040 and 0.
    QTest::newRow("hours") << true << QStringList{"18.0",  "18.0",  "1.5",   "0.3",   "0.03",
                                                  "0.04",  "0.00",  "0.035", "0.050", "0.000",
                                                  "1.167", "1.300", "1.100"};
}

void TestStatisticsCalc::fuelFigures()
{
    QFETCH(bool, hour);
    QFETCH(QStringList, figures);
    StatsSession s(hour);
    s.write(1, {{"1/10/1995", "10000", "10300", "10", "1.10"},
                {"2/10/1995", "10300", "10500", "8", "1.25", "full"},
                {"3/10/1995", "10500", "10600", "0", "1.30"},
                {"4/10/1996", "10600", "10900", "9", "1.00"},
                {"3/20/1995", "20000", "20100", "9", "1.00"},
                {"", "10000", "10100", "9", "0.50"}});
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    QCOMPARE(s.calc.range.totalMonths, QString("11.97"));
    const QStringList gs(s.calc.results.fuelFigure.begin() + 1, s.calc.results.fuelFigure.end());
    QCOMPARE(gs, figures);
    // 21.00 over 11.97 months and 10000 miles.
    QCOMPARE(s.summaryRow(1), (QStringList{"3", "21.00", "21.05", "1.75", "0.41", "0.00"}));
    QCOMPARE(s.summaryRow(9), (QStringList{"3", "21.00", "21.05", "1.75", "0.41", "0.00"}));
    QCOMPARE(s.historyColumn(1).mid(0, 10),
             (QStringList{"21.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "21.00",
                          " 1995"}));
    QCOMPARE(s.historyColumn(1).at(10), QString("3"));
    QVERIFY(s.box.shown.isEmpty());
}

void TestStatisticsCalc::unitsOfMarkedFillUps_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("hour");
    // The start and end reading typed, then TMi, AY, AM, AW and the boxes
    // as they are afterwards.
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QStringList>("figures");
    // The summary's fuel row, and its last heading.
    QTest::addColumn<QStringList>("fuelRow");
    QTest::addColumn<QString>("perDistance");
    // The fill-ups of markedFillUps() over 1995 (11.97 months) and their
    // readings 10000 to 11250. Months: 38 gallons are 3.17 a month, 38.10 a
    // year, 0.74 a week; $47.00 are 3.93 a month, 47.12 a year, 0.91 a week.
    // Cost per gallon 47 / 38 = 1.237, high 1.40, low 1.00.
    QTest::newRow("US") << "" << false << QStringList{"10000", "11250", "1250.0",  "1253.1",
                                                      "104.4", "24.1",  "10000.0", "11250.0"}
                        << QStringList{"38.0",  "38.1",  "3.2",   "0.7",   "31.67",
                                       "40.00", "25.00", "0.041", "0.056", "0.015",
                                       "1.237", "1.400", "1.000"}
                        << QStringList{"6", "47.00", "47.12", "3.93", "0.91", "0.04"}
                        << "Avg.$/Mi.";
    // An imperial gallon is 4.54609 / 3.785411784 = 1.20095 US gallons:
    // 38 US gal = 31.64 imp. gal; 31.67 MPG = 38.03 MPG (Imp.), 40 = 48.04,
    // 25 = 30.02; $1.237 a US gallon = $1.485 an imperial one, 1.40 = 1.681,
    // 1.00 = 1.201. Miles stay miles.
    QTest::newRow("Imperial") << "Imperial" << false
                              << QStringList{"10000", "11250", "1250.0",  "1253.1",
                                             "104.4", "24.1",  "10000.0", "11250.0"}
                              << QStringList{"31.6",  "31.7",  "2.6",   "0.6",   "38.03",
                                             "48.04", "30.02", "0.041", "0.056", "0.015",
                                             "1.485", "1.681", "1.201"}
                              << QStringList{"6", "47.00", "47.12", "3.93", "0.91", "0.04"}
                              << "Avg.$/Mi.";
    // Kilometres: 10000 mi = 16093.44 km and 11250 mi = 18105.12 km, typed as
    // the table shows them, 16093.4 and 18105.1: the sixth fill-up, ending at
    // 11250 mi, is still inside (18105.1 km / 1.609344 alone would be
    // 11249.99 mi). TMi 2011.7 km, 168.1 a month. 38 US gal x 3.785411784 =
    // 143.8 l. L/100 km = 235.215 / MPG: 31.67 MPG = 7.43, and the highest
    // is the fill-up of the fewest miles per gallon, 25 MPG = 9.41; the
    // lowest 40 MPG = 5.88 (30 MPG = 7.84). Cost per km = per mile / 1.609344:
    // 0.0409 = 0.025, 0.056 = 0.035, 0.015 = 0.009; per litre = per gallon /
    // 3.785: 1.237 = 0.327, 1.40 = 0.370, 1.00 = 0.264. The summary's cost
    // per km is 47.00 / 2011.7 km.
    QTest::newRow("Metric") << "Metric" << false
                            << QStringList{"16093.4", "18105.1", "2011.7",  "2016.7",
                                           "168.1",   "38.8",    "16093.4", "18105.1"}
                            << QStringList{"143.8", "144.2", "12.0",  "2.8",   "7.43",
                                           "9.41",  "5.88",  "0.025", "0.035", "0.009",
                                           "0.327", "0.370", "0.264"}
                            << QStringList{"6", "47.00", "47.12", "3.93", "0.91", "0.02"}
                            << "Avg.$/Km";
    // Hours stay hours; gallons per hour become litres per hour, higher
    // still worse: 30 gal / 950 hr = 0.0316 GPH = 0.120 L/Hr., 10 / 250 =
    // 0.040 GPH = 0.151 L/Hr. the highest, 10 / 400 = 0.025 = 0.095 the
    // lowest. The summary keeps its "Avg.$/Mi." over the hours.
    QTest::newRow("Metric hours") << "Metric" << true
                                  << QStringList{"10000", "11250", "1250.00",  "1253.1",
                                                 "104.4", "24.1",  "10000.00", "11250.00"}
                                  << QStringList{"143.8", "144.2", "12.0",  "2.8",   "0.12",
                                                 "0.15",  "0.09",  "0.041", "0.056", "0.015",
                                                 "0.327", "0.370", "0.264"}
                                  << QStringList{"6", "47.00", "47.12", "3.93", "0.91", "0.04"}
                                  << "Avg.$/Mi.";
}

void TestStatisticsCalc::unitsOfMarkedFillUps()
{
    QFETCH(QString, units);
    QFETCH(bool, hour);
    QFETCH(QStringList, range);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, fuelRow);
    QFETCH(QString, perDistance);
    StatsSession s(hour, units);
    s.write(1, markedFillUps());
    s.setRange("1/1/1995", "12/31/1995", range[0], range[1]);
    QVERIFY(s.calc.CalculateStatistics());
    const StatsRange& r = s.calc.range;
    QCOMPARE((QStringList{range[0], range[1], r.totalMiles, r.perYear, r.perMonth, r.perWeek,
                          r.boxText[3], r.boxText[4]}),
             range);
    const QStringList gs(s.calc.results.fuelFigure.begin() + 1, s.calc.results.fuelFigure.end());
    QCOMPARE(gs, figures);
    QCOMPARE(s.summaryRow(1), fuelRow);
    QCOMPARE(s.calc.results.SummaryTable.text(10, 6), perDistance);
    QCOMPARE(StatisticsCsv::summaryRecords(s.calc.results, StatisticsPrintout{}).first().at(6),
             perDistance);
    QVERIFY(s.box.shown.isEmpty());
}

void TestStatisticsCalc::kilometresInTheRangeMessages_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("no start") << ""
                              << "2000"
                              << "A starting kilometre must be entered";
    QTest::newRow("end bad") << "1000"
                             << "1.2.3"
                             << "The format of ending kilometre is not valid";
    QTest::newRow("end below start") << "1000"
                                     << "999.9"
                                     << "The ending kilometre must succeed the starting kilometre";
}

void TestStatisticsCalc::kilometresInTheRangeMessages()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    StatsSession s(false, "Metric");
    s.setRange("1/1/1995", "12/31/1995", start, end);
    s.box.expect(1);
    QCOMPARE(s.calc.ValidateStatsRange(), 1);
    QCOMPARE(s.box.texts(), QStringList{message});
}

void TestStatisticsCalc::rowsWithoutBothReadingsHaveNoDistance()
{
    StatsSession s(false);
    // 300 miles on 10 gallons; then a fill-up of 8 gallons with no start
    // reading, whose odometer is no distance.
    s.write(1, {{"1/10/1995", "10000", "10300", "10", "1.10"},
                {"2/10/1995", "", "10500", "8", "1.25"}});
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    const QStringList gs(s.calc.results.fuelFigure.begin() + 1, s.calc.results.fuelFigure.end());
    // All the fuel bought counts; the economy and the cost per mile are the
    // first row's alone: 30 MPG, 11.00 over 300 miles.
    QCOMPARE(gs, (QStringList{"18.0", "18.0", "1.5", "0.3", "30.00", "30.00", "30.00", "0.037",
                              "0.037", "0.037", "1.167", "1.250", "1.100"}));
    QVERIFY(s.box.shown.isEmpty());
}

// Gallons of 1e308 (no single-precision figure holds them) count as none:
// the fill-up is an entry without gallons, and no figure is infinite.
void TestStatisticsCalc::figuresPastSinglePrecisionCountAsNone()
{
    StatsSession s;
    s.write(1, {{"1/10/1995", "10000", "10300", "10", "1.10"},
                {"2/10/1995", "10300", "10400", "1e308", "1"}});
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    const QStringList gs(s.calc.results.fuelFigure.begin() + 1, s.calc.results.fuelFigure.end());
    QCOMPARE(gs.at(0), QString("10.0"));
    for (const QString& figure : gs)
        QVERIFY2(!figure.contains("inf") && !figure.contains("nan"), qPrintable(gs.join(" | ")));
    QVERIFY(s.box.shown.isEmpty());
}

void TestStatisticsCalc::emptyFuelCategory()
{
    StatsSession s;
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    const QStringList gs(s.calc.results.fuelFigure.begin() + 1, s.calc.results.fuelFigure.end());
    QCOMPARE(gs, (QStringList{"0.0", "0.0", "0.0", "0.0", "0.00", "0.00", "", "0.000", "0.000", "",
                              "0.000", "0.000", ""}));
    QCOMPARE(s.summaryRow(1), (QStringList{"0", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(s.summaryRow(10), (QStringList{"Entries", "Total $", "Avg.$/Yr.", "Avg.$/Mo.",
                                            "Avg.$/Wk.", "Avg.$/Mi."}));
}

void TestStatisticsCalc::maintenanceDoneDatesAndMiles()
{
    StatsSession s;
    s.write(2, {
                   {"1/1/1995", "2/1/1995", "10000", "11000", "Oil", "Joe", "25.50"},
                   // Neither done date nor done mile: still open.
                   {"3/1/1995", "", "12000", "", "Tyres", "", "300"},
                   // Only a done mile: done on the start date.
                   {"", "", "", "12500", "Belt", "", "40"},
                   // Only a done date: done at the start mile, which the
                   // history does not know.
                   {"", "6/1/95", "", "", "Wipers", "", "60"},
                   {"", "6/1/1996", "", "15000", "Late", "", "99"},
               });
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QCOMPARE(s.calc.ValidateStatsRange(), 0);
    s.calc.MaintenanceStatistics();
    QCOMPARE(s.summaryRow(2).mid(0, 2), (QStringList{"3", "125.50"}));
    // The loaded rows carry the range's start in place of what they lacked.
    const CategoryTable& data = s.state.CategoryData;
    QCOMPARE(data.text(2, 2), QString());
    QCOMPARE(data.text(4, 2), QString());
    QCOMPARE(data.text(2, 3), QString("1/1/1995"));
    QCOMPARE(data.text(4, 4), QString("10000.0"));
    QCOMPARE(s.state.CurrentCategory, 2);

    QVERIFY(s.calc.CalculateStatistics());
    QCOMPARE(s.summaryRow(2), (QStringList{"3", "125.50", "125.81", "10.48", "2.44", "0.01"}));
    // The history takes the rows as the file holds them: only the first is
    // dated and lies at or above the start mile.
    QCOMPARE(s.historyColumn(1).at(1), QString("25.50"));
    QCOMPARE(s.historyColumn(1).at(11), QString("1"));
    QCOMPARE(s.historyColumn(1).at(18), QString("1"));
    QVERIFY(s.box.shown.isEmpty());
}

void TestStatisticsCalc::simpleExpensesCountByDateAlone()
{
    StatsSession s;
    s.write(5, {{"3/1/1995", "Plates", "45.00"},
                {"12/31/1994", "Early", "10"},
                {"12/31/1995", "Last day", "5.5"},
                {"not a date", "Undated", "7"}});
    // No row holds a mile; the range's miles are far from any the car has.
    s.setRange("1/1/1995", "12/31/1995", "50000", "60000");
    QVERIFY(s.calc.CalculateStatistics());
    QCOMPARE(s.summaryRow(5).mid(0, 2), (QStringList{"2", "50.50"}));
    QCOMPARE(s.historyColumn(1).at(4), QString("50.50"));
    QCOMPARE(s.historyColumn(1).at(14), QString("2"));
}

void TestStatisticsCalc::uncheckingChangesOnlyTheTotals()
{
    StatsSession s;
    s.write(1, {{"2/1/1995", "10000", "10300", "10", "1.10"}});
    s.write(3, {{"3/1/1995", "10400", "Brakes", "Al", "120.25"},
                {"3/1/1994", "10100", "Clutch", "Al", "300"}});
    s.write(8, {{"5/5/1995", "Parking", "3.333"}, {"5/6/1995", "Parking", "3.333"}});
    s.setRange("1/1/1994", "12/31/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    const StatisticsResults before = s.calc.results;
    QCOMPARE(s.summaryRow(9).mid(0, 2), (QStringList{"5", "437.92"}));
    QCOMPARE(s.historyColumn(1).at(8), QString("137.92"));
    QCOMPARE(s.historyColumn(1).at(18), QString("4"));

    s.calc.included[3] = false;
    s.calc.ComputeSummaryTable(1);
    s.calc.ComputeAnnualHistory(1);
    QCOMPARE(s.summaryRow(9).mid(0, 2), (QStringList{"3", "17.67"}));
    QCOMPARE(s.summaryRow(3), (QStringList{"2", "420.25", "210.39", "17.53", "4.08", "0.04"}));
    QCOMPARE(s.historyColumn(1).at(8), QString("17.67"));
    QCOMPARE(s.historyColumn(1).at(18), QString("3"));
    QCOMPARE(s.historyColumn(2).at(8), QString("0.00"));
    QCOMPARE(s.historyColumn(2).at(2), QString("300.00"));
    for (int r = 1; r <= 10; ++r)
        if (r != 9)
            for (int c = 1; c <= 6; ++c)
                QCOMPARE(s.calc.results.SummaryTable.text(r, c), before.SummaryTable.text(r, c));

    // Taken in again, the totals are those of the calculation.
    s.calc.included[3] = true;
    s.calc.ComputeSummaryTable(1);
    s.calc.ComputeAnnualHistory(1);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(s.calc.results.SummaryTable.text(r, c), before.SummaryTable.text(r, c));
    for (int r = 1; r <= 20; ++r)
        for (int y = 1; y <= 50; ++y)
            QCOMPARE(s.calc.results.AnnualHistory.text(r, y), before.AnnualHistory.text(r, y));
}

void TestStatisticsCalc::yearLabelsEndAtTheStartYear()
{
    StatsSession s;
    s.write(4, {{"7/1/1992", "Policy", "400"}});
    s.setRange("6/15/1990", "3/1/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    QStringList labels;
    for (int y = 1; y <= 7; ++y)
        labels << s.calc.results.AnnualHistory.text(10, y);
    QCOMPARE(labels, (QStringList{" 1995", " 1994", " 1993", " 1992", " 1991", " 1990", ""}));
    QCOMPARE(s.historyColumn(4).at(3), QString("400.00"));
    QCOMPARE(s.historyColumn(4).at(19), QString("0"));
    for (int y = 7; y <= 50; ++y)
        QCOMPARE(s.historyColumn(y), QStringList(20, QString()));
}

void TestStatisticsCalc::progressRunsInItsOrder()
{
    StatsSession s;
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QStringList seen;
    StatisticsCalc::Progress p;
    p.begin = [&] { seen << "begin"; };
    p.meter = [&](int percent) { seen << QString::number(percent); };
    p.display = [&] { seen << "display"; };
    p.end = [&] { seen << "end"; };
    QVERIFY(s.calc.CalculateStatistics(p));
    QCOMPARE(seen.join(' '), QString("10 begin 20 30 35 40 50 55 60 65 70 80 90 display 100 end"));
}

void TestStatisticsCalc::refusedRangeLeavesTablesEmpty()
{
    StatsSession s;
    s.write(4, {{"7/1/1995", "Policy", "400"}});
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    QVERIFY(s.calc.CalculateStatistics());
    QCOMPARE(s.summaryRow(4).at(1), QString("400.00"));

    s.calc.range.boxText[4] = "9000";
    s.box.expect(1);
    bool begun = false;
    StatisticsCalc::Progress p;
    p.begin = [&] { begun = true; };
    QVERIFY(!s.calc.CalculateStatistics(p));
    QVERIFY(!begun);
    QCOMPARE(s.box.texts(), QStringList{"The ending mile must succeed the starting mile"});
    for (int r = 1; r <= 10; ++r)
        QCOMPARE(s.summaryRow(r), QStringList(6, QString()));
    QCOMPARE(s.historyColumn(1), QStringList(20, QString()));
    // The fuel figures are those of the calculation before.
    QCOMPARE(s.calc.results.fuelFigure[1], QString("0.0"));
}

// A repairs file without even a header cannot be read: the report comes, and
// the fuel rows still in the table are not taken for repairs.
void TestStatisticsCalc::failedLoadCountsNoRows()
{
    StatsSession s;
    s.write(1, {{"2/1/1995", "10000", "10300", "10", "1.10"}});
    TestDir::write("CAR.DT3", QByteArray());
    s.setRange("1/1/1995", "12/31/1995", "10000", "20000");
    s.box.expect(1);
    QVERIFY(s.calc.CalculateStatistics());
    // One load of each file serves the summary and the history: one report.
    QCOMPARE(s.box.texts().size(), 1);
    QVERIFY(s.box.texts().first().startsWith("Error loading data:  "));
    QCOMPARE(s.summaryRow(3).mid(0, 2), (QStringList{"0", "0.00"}));
    QCOMPARE(s.historyColumn(1).at(2), QString("0.00"));
    QCOMPARE(s.summaryRow(1).mid(0, 2), (QStringList{"1", "11.00"}));
}

void TestStatisticsCalc::realisticVehicle_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("hour");
    QTest::newRow("miles") << "WAGON" << false;
    QTest::newRow("hours") << "DOZER" << true;
}

// Five years of a car and of a machine, whose every shown text was worked
// out by tests/mainapp/stats/make_stats_golden.py apart from this program.
void TestStatisticsCalc::realisticVehicle()
{
    QFETCH(QString, base);
    QFETCH(bool, hour);
    StatsSession s(hour);
    s.state.settings[22] = base;
    for (int k = 1; k <= 8; ++k) {
        const QString name = QString("%1.DT%2").arg(base).arg(k);
        TestDir::write(name, TestDir::fixture("stats/" + name));
    }
    const QStringList expected =
        QString::fromLatin1(TestDir::fixture("stats/" + base + ".expected")).split('\n');
    const QStringList typed = expected.first().section(": ", 1).split(" | ");
    s.setRange(typed[0], typed[1], typed[2], typed[3]);
    QVERIFY(s.calc.CalculateStatistics());
    QVERIFY(s.box.shown.isEmpty());

    const StatisticsCalc& c = s.calc;
    int checked = 0;
    for (const QString& line : expected.mid(1)) {
        if (line.isEmpty())
            continue;
        // name=text, or name(a)=text, or name(a,b)=text
        static const QRegularExpression form(R"(^(\w+)(?:\((\d+)(?:,(\d+))?\))?=(.*)$)");
        const QRegularExpressionMatch m = form.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const QString key = m.captured(1);
        const int a = m.captured(2).toInt();
        const int b = m.captured(3).toInt();
        const QString want = m.captured(4);
        QString got;
        if (key == "TMo")
            got = c.range.totalMonths;
        else if (key == "TMi")
            got = c.range.totalMiles;
        else if (key == "AY")
            got = c.range.perYear;
        else if (key == "AM")
            got = c.range.perMonth;
        else if (key == "AW")
            got = c.range.perWeek;
        else if (key == "TextBox")
            got = c.range.boxText[static_cast<size_t>(a)];
        else if (key == "GS")
            got = c.results.fuelFigure[static_cast<size_t>(a)];
        else if (key == "S")
            got = c.results.SummaryTable.text(a, b);
        else if (key == "H")
            got = c.results.AnnualHistory.text(a, b);
        else
            QFAIL(qPrintable("unknown key " + key));
        QVERIFY2(got == want, qPrintable(line + " expected, got " + got));
        ++checked;
    }
    QCOMPARE(checked, 5 + 4 + 13 + 9 * 6 + 20 * 50);

    // The history on its own, loading every category itself, comes out the
    // same as the calculation's.
    const StatisticsResults calculated = c.results;
    s.calc.results.AnnualHistory.clear();
    s.calc.ComputeAnnualHistory(0);
    for (int r = 1; r <= 20; ++r)
        for (int y = 1; y <= 50; ++y)
            QCOMPARE(c.results.AnnualHistory.text(r, y), calculated.AnnualHistory.text(r, y));
}

QTEST_GUILESS_MAIN(TestStatisticsCalc)
#include "tst_statisticscalc.moc"
