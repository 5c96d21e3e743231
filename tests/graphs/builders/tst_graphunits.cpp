/*
 * Checks that fuel graphs, their captions, range boxes and the vehicle list follow the chosen
 * measuring system, US, Metric or Imperial, while the stored readings stay in miles and US
 * gallons. Graph tests write the same three fill-ups as category 1, put the system in settings
 * slot 44, run a builder or createGraph, and read the points back from the session's chart. The
 * wording tests need no graph: they ask the unit and vehicle list functions directly. Most
 * expected figures are worked out by hand from the fill-ups, so changing a fill-up means reworking
 * the tables below.
 */
#include "components/chart/StatLine.h"
#include "data/Text.h"
#include "data/VehicleList.h"
#include "graphs/builders/CreateGraph.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/logic/GraphRange.h"
#include "graphs/logic/GraphState.h"
#include "graphs/logic/GraphUnits.h"
#include "graphs/vehicles/GraphVehicleList.h"
#include "tests/support/graphs/GraphVehicle.h"

#include <QtTest>

using namespace graphs;

namespace {

// Three fill-ups of 10 US gallons over 300, 250 and 400 miles in 1995: 30,
// 25 and 40 MPG, 12.00, 12.50 and 12.00 dollars.
const QList<QStringList> FillUps = {{"1/5/1995", "1000", "1300", "10", "1.20"},
                                    {"2/5/1995", "1300", "1550", "10", "1.25"},
                                    {"3/5/1995", "1550", "1950", "10", "1.20"}};
// Start date, end date, lowest and highest reading. The span takes in all three fill-ups, so no
// point is lost to the range and a wrong count comes from the builder.
const QStringList Year1995 = {"01/01/1995", "12/31/1995", "0.0", "99999.0"};

// The tolerance is relative to the expected value b once that exceeds 1, and a flat 1e-9 below it.
// For 1528.8768 it allows about 1.5e-6, while for 0.04 it stays 1e-9. Pass the expected figure
// second.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9 * qMax(1.0, qAbs(b));
}

// Reads the chart's first data set. Chart points count from 1, the returned list from 0, so point
// 1 lands at index 0.
QList<double> chartValues(const GraphSettings& chart)
{
    QList<double> values;
    for (int p = 1; p <= chart.numPoints(); ++p)
        values.append(chart.value(1, p));
    return values;
}

// Builds one graph in a session of its own. The session is a member because the chart it holds is
// read after the constructor has ended, when the builder itself is gone. Fill-ups and both
// settings are in place before the builder is made, so it works from the finished state. An
// instance must outlive any reference taken to its chart.
struct Built {
    explicit Built(const QString& system, const QString& unit, int kind)
    {
        GraphVehicle::writeCategory(1, FillUps);
        session.state.settings[44] = system;
        session.state.settings[25] = unit;
        GraphBuild b(session.state, session.chart,
                     {Year1995[0], Year1995[1], Year1995[2], Year1995[3]});
        runBuilder(b, kind);
    }
    GraphVehicle session;
};

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a test with its table by name:
// a slot called name_data fills the rows for the slot called name. Renaming one without the other
// leaves the test without its rows.
class TestGraphUnits : public QObject {
    Q_OBJECT
private slots:
    void graphsInEachSystem_data();
    void graphsInEachSystem();
    void metricEconomyStatisticsAreOnLitresPer100Km();
    void choiceWording_data();
    void choiceWording();
    void rangeBoxesShowKilometres();
    void vehicleListStartReading_data();
    void vehicleListStartReading();
};

// Each fuel graph and the distance per year over the three fill-ups, worked
// out from 1 mi = 1.609344 km, 1 US gal = 3.785411784 l, 1 imp. gal = 4.54609 l.
void TestGraphUnits::graphsInEachSystem_data()
{
    // Each row streams its values in the order of these columns, and the test fetches them by the
    // same names and types, so a column added here needs a value in every row and a matching
    // QFETCH.
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QList<double>>("points");

    // US: as it always was
    QTest::newRow("US economy") << "US"
                                << "Mile" << 0 << "Work Truck: MPG"
                                << "Miles per gallon" << QList<double>{30, 25, 40};
    // An empty system slot must give the US figures: 12.00 dollars over 300 miles is 0.04.
    QTest::newRow("empty slot, cost per mile") << ""
                                               << "Mile" << 1 << "Work Truck: Fuel Cost Per Mile"
                                               << "$ per mile" << QList<double>{0.04, 0.05, 0.03};
    QTest::newRow("US price") << "US"
                              << "Mile" << 2 << "Work Truck: Fuel Cost Per Gallon"
                              << "$ per gallon" << QList<double>{1.20, 1.25, 1.20};
    // The year's distance is one point, 300 + 250 + 400 = 950, and a second point of 0 is expected
    // after it.
    QTest::newRow("US miles per year") << "US"
                                       << "Mile" << 4 << "Work Truck: Miles Per Year"
                                       << "Miles per year" << QList<double>{950, 0};

    // 10 US gal = 37.85411784 l over 482.8032, 402.336 and 643.7376 km
    QTest::newRow("Metric economy")
        << "Metric"
        << "Mile" << 0 << "Work Truck: L/100 km"
        << "Litres per 100 km"
        << QList<double>{7.84048611111111, 9.408583333333333, 5.880364583333333};
    // Only the distance is converted, the money is not: 12.00 dollars over 482.8032 km is about
    // 0.02486.
    QTest::newRow("Metric cost per km")
        << "Metric"
        << "Mile" << 1 << "Work Truck: Fuel Cost Per Kilometre"
        << "$ per kilometre" << QList<double>{12 / 482.8032, 12.5 / 402.336, 12 / 643.7376};
    // The price is divided by the litres in a US gallon: 1.20 / 3.785411784 = 0.3170.
    QTest::newRow("Metric price per litre")
        << "Metric"
        << "Mile" << 2 << "Work Truck: Fuel Cost Per Litre"
        << "$ per litre"
        << QList<double>{0.31700646282977807, 0.33021506544768553, 0.31700646282977807};
    QTest::newRow("Metric km per year") << "Metric"
                                        << "Mile" << 4 << "Work Truck: Kilometres Per Year"
                                        << "Kilometres per year" << QList<double>{1528.8768, 0};

    // 10 US gal = 8.32674184628... imp. gal
    QTest::newRow("Imperial economy")
        << "Imperial"
        << "Mile" << 0 << "Work Truck: MPG (Imp.)"
        << "Miles per imp. gallon"
        << QList<double>{36.02849776514565, 30.023748137621375, 48.037997020194206};
    QTest::newRow("Imperial cost per mile") << "Imperial"
                                            << "Mile" << 1 << "Work Truck: Fuel Cost Per Mile"
                                            << "$ per mile" << QList<double>{0.04, 0.05, 0.03};
    QTest::newRow("Imperial price per imp. gallon")
        << "Imperial"
        << "Mile" << 2 << "Work Truck: Fuel Cost Per Imp. Gallon"
        << "$ per imp. gallon"
        << QList<double>{1.441139910605826, 1.5011874068810689, 1.441139910605826};
    QTest::newRow("Imperial miles per year") << "Imperial"
                                             << "Mile" << 4 << "Work Truck: Miles Per Year"
                                             << "Miles per year" << QList<double>{950, 0};

    // hours stay hours; their fuel changes
    QTest::newRow("Metric litres per hour")
        << "Metric"
        << "Hour" << 0 << "Work Truck: L/Hr."
        << "Litres per hour"
        << QList<double>{37.85411784 / 300, 37.85411784 / 250, 37.85411784 / 400};
    QTest::newRow("Imperial gallons per hour")
        << "Imperial"
        << "Hour" << 0 << "Work Truck: Imp. GPH"
        << "Imp. Gallons per hour"
        << QList<double>{8.326741846289888 / 300, 8.326741846289888 / 250, 8.326741846289888 / 400};
    QTest::newRow("Metric cost per hour") << "Metric"
                                          << "Hour" << 1 << "Work Truck: Fuel Cost Per Hour"
                                          << "$ per hour" << QList<double>{0.04, 0.05, 0.03};
    QTest::newRow("Metric hours per year") << "Metric"
                                           << "Hour" << 4 << "Work Truck: Hours Per Year"
                                           << "Hours per year" << QList<double>{950, 0};
}

void TestGraphUnits::graphsInEachSystem()
{
    QFETCH(QString, system);
    QFETCH(QString, unit);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, axis);
    QFETCH(QList<double>, points);

    // The build happens in this constructor; all that follows only reads its result.
    Built b(system, unit, kind);
    // Checked first, so that a build that put up a message fails showing that text and not a
    // puzzling chart difference.
    QCOMPARE(b.session.box.texts(), QStringList());
    const GraphSettings& chart = b.session.chart;
    QCOMPARE(chart.graphTitle(), title);
    QCOMPARE(chart.valueTitle(), axis);
    // Kinds 1 and 2 are the money graphs; economy and distance per year must carry no prefix.
    QCOMPARE(chart.valuePrefix(), kind == 1 || kind == 2 ? QStringLiteral("$") : QString());
    // A failed QCOMPARE leaves the function, so the loop below can index the chart's values by the
    // expected count without running past their end.
    QCOMPARE(chart.numPoints(), points.size());
    const QList<double> got = chartValues(chart);
    for (qsizetype p = 0; p < points.size(); ++p)
        QVERIFY2(near(got[p], points[p]),
                 qPrintable(QString("point %1: %2").arg(p + 1).arg(got[p])));
}

// Litres per 100 km are not proportional to MPG: the lines are those of the
// figures shown. The best economy, 40 MPG, is the lowest line (Min).
void TestGraphUnits::metricEconomyStatisticsAreOnLitresPer100Km()
{
    Built b("Metric", "Mile", 0);
    const QList<StatLine> lines = statLines(chartValues(b.session.chart),
                                            GraphSettings::StatMinMax | GraphSettings::StatBestFit);
    // Three lines from two flags: StatMinMax gives Max and then Min, StatBestFit one more. The
    // count is settled before the list is indexed.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].text, QStringLiteral("Max"));
    QVERIFY(near(lines[0].first, 9.408583333333333));
    QCOMPARE(lines[1].text, QStringLiteral("Min"));
    QVERIFY(near(lines[1].first, 5.880364583333333));
    // mean 7.70981134, slope (5.88036458 - 7.84048611) / 2 over points 1 to 3;
    // the MPG fit converted would start at 235.2145833 / 26.6667 = 8.8205
    QCOMPARE(lines[2].text, QStringLiteral("Best Fit"));
    // The fit passes through the mean at point 2, so its ends lie one slope of -0.98006 to either
    // side: 7.70981 + 0.98006 = 8.68987 at point 1 and 7.70981 - 0.98006 = 6.72975 at point 3.
    QVERIFY(near(lines[2].first, 8.68987210648148));
    QVERIFY(near(lines[2].last, 6.729750578703703));
}

// The graph selection's captions of kinds 0 to 4 and its range labels, and
// the main window's guidance word.
void TestGraphUnits::choiceWording_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("guidance");

    QTest::newRow("US miles") << ""
                              << "Mile"
                              << QStringList{"Miles Per Gallon", "Cost Per Mile", "Cost per Gallon",
                                             "Total Expenses Pie", "Miles Per Year"}
                              << QStringList{"S&tart Mile:", "E&nd Mile:"} << "miles";
    // The hour labels end without a colon, unlike those for miles and kilometres; the comparison
    // is exact, so this counts.
    QTest::newRow("US hours") << "US"
                              << "Hour"
                              << QStringList{"Gallons Per Hour", "Cost Per Hour", "Cost per Gallon",
                                             "Total Expenses Pie", "Hours Per Year"}
                              << QStringList{"S&tart Hour", "E&nd Hour"} << "hours";
    QTest::newRow("Metric miles") << "Metric"
                                  << "Mile"
                                  << QStringList{"Litres Per 100 Km", "Cost Per Kilometre",
                                                 "Cost per Litre", "Total Expenses Pie",
                                                 "Kilometres Per Year"}
                                  << QStringList{"S&tart Km:", "E&nd Km:"} << "kilometres";
    // With hours, Metric changes only the captions that name fuel; the cost per hour, the yearly
    // hours, the labels and the guidance word equal those of US hours.
    QTest::newRow("Metric hours") << "Metric"
                                  << "Hour"
                                  << QStringList{"Litres Per Hour", "Cost Per Hour",
                                                 "Cost per Litre", "Total Expenses Pie",
                                                 "Hours Per Year"}
                                  << QStringList{"S&tart Hour", "E&nd Hour"} << "hours";
    QTest::newRow("Imperial miles")
        << "Imperial"
        << "Mile"
        << QStringList{"Miles Per Imp. Gallon", "Cost Per Mile", "Cost per Imp. Gallon",
                       "Total Expenses Pie", "Miles Per Year"}
        << QStringList{"S&tart Mile:", "E&nd Mile:"} << "miles";
}

// Builds the conversion straight from the system's name and an hour flag, with no session or
// chart. The position in the captions list is the graph kind, so the order of the rows' captions
// matters.
void TestGraphUnits::choiceWording()
{
    QFETCH(QString, system);
    QFETCH(QString, unit);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, labels);
    QFETCH(QString, guidance);

    const Units::Conversion units(Units::systemOf(system), unit == "Hour");
    QStringList got;
    for (int k = 0; k < 5; ++k)
        got.append(GraphUnits::kindCaption(units, k));
    QCOMPARE(got, captions);
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    QCOMPARE((QStringList{GraphUnits::startLabel(units), GraphUnits::endLabel(units)}), labels);
    QCOMPARE(GraphUnits::distanceInText(units), guidance);
}

// In Metric the boxes hold kilometres; the rows are tested in the files'
// miles, and a reading counts when it shows within the boxes at their one
// decimal. The range offered next shows as the boxes did.
void TestGraphUnits::rangeBoxesShowKilometres()
{
    GraphVehicle s;
    GraphVehicle::writeCategory(1, FillUps);
    s.state.settings[44] = "Metric";
    // Taken while slot 44 says Metric, and used only for the Metric half of the test.
    const Units::Conversion units = GraphUnits::of(s.state.settings);
    // the highest mile, 1950, shows as 3138.2 km (3138.2208)
    QCOMPARE(GraphUnits::boxText(units, "1950.0"), QStringLiteral("3138.2"));
    // Text that is not a number gives an empty box.
    QCOMPARE(GraphUnits::boxText(units, "x"), QString());

    s.state.GraphKind = 0;
    // 1300 mi is 2092.1472 km: the first fill-up ends before the start box
    GraphRange boxes{"1/1/95", "12/31/95", "2092.2", "3138.2"};
    QCOMPARE(createGraph(s.state, s.chart, boxes, CreateGraphHooks()), 0);
    QCOMPARE(s.chart.numPoints(), 2);
    QVERIFY(near(s.chart.value(1, 2), 5.880364583333333));
    // createGraph takes the boxes in kilometres and must hand this one back unchanged, not turned
    // into miles.
    QCOMPARE(boxes.startValue, QStringLiteral("2092.2"));
    // LastRange is in miles, yet must be fine enough to show the same box again: 2092.2 km is
    // about 1300.03 mi, and a rounded 1300.0 would show as 2092.1.
    QCOMPARE(GraphUnits::boxText(units, s.state.LastRange[2]), QStringLiteral("2092.2"));
    QCOMPARE(GraphUnits::boxText(units, s.state.LastRange[3]), QStringLiteral("3138.2"));

    // the same boxes in US are miles
    s.state.settings[44] = "US";
    // Both limits are inclusive: the first fill-up ends at exactly 1300 and the last at exactly
    // 1950, so all three count. The chart still holds the two Metric points and must be refilled.
    boxes = {"1/1/95", "12/31/95", "1300", "1950"};
    QCOMPARE(createGraph(s.state, s.chart, boxes, CreateGraphHooks()), 0);
    QCOMPARE(s.chart.numPoints(), 3);
    QCOMPARE(s.state.LastRange[3], QStringLiteral("1950.0"));
}

void TestGraphUnits::vehicleListStartReading_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("US") << ""
                        << "Mile"
                        << "Start Mi|Hr"
                        << "12000"
                        << "12500"
                        << "12500";
    QTest::newRow("Imperial") << "Imperial"
                              << "Mile"
                              << "Start Mi|Hr"
                              << "12000"
                              << "12500"
                              << "12500";
    // 12000 mi = 19312.128 km, shown whole as the list shows its readings;
    // 20000 km = 12427.424 mi, and 12427.4 mi (19999.96 km) shows as 20000
    // again (12427 mi would show 19999)
    QTest::newRow("Metric miles") << "Metric"
                                  << "Mile"
                                  << "Start Km|Hr"
                                  << "19312"
                                  << "20000"
                                  << "12427.4";
    // The caption heads a column shared by both types, so it says Km even here, but a reading in
    // hours is shown and kept unconverted.
    QTest::newRow("Metric hours") << "Metric"
                                  << "Hour"
                                  << "Start Km|Hr"
                                  << "12000"
                                  << "500"
                                  << "500";
}

// Follows one start reading through display, typing and storing. Column 3 holds the reading and
// column 4 the row's type, which alone separates the two Metric rows, so it is set before anything
// is shown or kept.
void TestGraphUnits::vehicleListStartReading()
{
    QFETCH(QString, system);
    QFETCH(QString, type);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    GraphVehicle s;
    s.state.settings[44] = system;
    VehicleTable table;
    table.setText(1, 1, "Van");
    table.setText(1, 3, "12000");
    table.setText(1, 4, type);
    QCOMPARE(VehicleList::startCaption(s.state.settings), caption);
    QCOMPARE(VehicleList::shownField(s.state.settings, table, 1, 3), shown);
    // Other columns pass through as they are, in Metric too.
    QCOMPARE(VehicleList::shownField(s.state.settings, table, 1, 1), QStringLiteral("Van"));
    const QString stored = VehicleList::keptField(s.state.settings, table, 1, 3, typed);
    QCOMPARE(stored, kept);
    // Storing the kept text and showing it again must bring back the number the user typed. Values
    // are compared, not texts, so a difference in formatting alone does not fail.
    table.setText(1, 3, stored);
    QCOMPARE(Text::value(VehicleList::shownField(s.state.settings, table, 1, 3)),
             Text::value(typed));
}

// Runs the tests under a core application without a GUI, so they must not create widgets. The moc
// include after it is needed because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestGraphUnits)
#include "tst_graphunits.moc"
