/*
 * Runs the graph builders on small category files and compares the chart settings they leave
 * behind with figures worked out by hand. A test writes the files through GraphVehicle, sets
 * state, and either calls runBuilder on a GraphBuild directly or goes through createGraph, which
 * also handles the range boxes, the hooks and the remembered range. Builders report through three
 * channels that the tests read back: the chart, the BuildFailed flag and the scripted message
 * boxes. A box must be announced with expect before the build that shows it. Kinds 0 to 2 are fuel
 * line graphs, 3 the expense pie, 4 to 12 yearly bars, 13 the repairs timeline and 14 all
 * categories together.
 */
#include "graphs/builders/CreateGraph.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/logic/GraphState.h"
#include "tests/support/graphs/GraphVehicle.h"

#include <QtTest>

using namespace graphs;

namespace {

// Wraps each row as one QStringList inside a QVariant, the form in which a QVariantMap of files
// can hold it in a test data table.
QVariantList rows(std::initializer_list<QStringList> list)
{
    QVariantList out;
    for (const QStringList& r : list)
        out.append(r);
    return out;
}

QVariantList numbers(std::initializer_list<double> list)
{
    QVariantList out;
    for (double v : list)
        out.append(v);
    return out;
}

// The progress steps are compared as whole variant lists, so these stay integers like the values
// the progress callback appends. The list of doubles above is for chart values, which are compared
// through near.
QVariantList ints(std::initializer_list<int> list)
{
    QVariantList out;
    for (int v : list)
        out.append(v);
    return out;
}

// A range is four texts in fixed order: first date, last date, lowest and highest reading.
// Run::build indexes all four without a check.
const QStringList Year1995 = {"01/01/1995", "12/31/1995", "0.0", "99999.0"};
const QString Bottom1995 = "01/01/1995 - 12/31/1995";
// In the order of the category numbers 1 to 8, which is also the order of the sets in the graph of
// all categories.
const QStringList Names = {"Fuel",    "Maintenance",  "Repairs", "Insurance",
                           "License", "Depreciation", "Washes",  "Other"};

// The same two fill-ups of January 1995 for the fuel graphs.
const QVariantMap TwoFillUps = {{"1", rows({{"1/5/1995", "1000", "1300", "10", "1.20"},
                                            {"1/20/1995", "1300", "1550", "10", "1.25"}})}};
// Gallons carried over, a reading that goes backwards, readings that are not
// numbers, and new months.
const QVariantMap Uneven = {{"1", rows({{"1/5/1995", "1000", "1300", "10", "1.2"},
                                        {"1/20/1995", "1300", "1600", "", "1.2"},
                                        {"2/3/1995", "1600", "1500", "10", "1.2"},
                                        {"2/20/1995", "", "", "10", "1.2"},
                                        {"3/2/1995", "1700", "1900", "10", "1.2"}})}};
// One row in each category.
const QVariantMap EveryCategory = {
    {"1",
     rows({{"1/5/1995", "1000", "1300", "10", "1.5"}, {"1/9/1995", "1300", "1400", "2", "1"}})},
    {"2", rows({{"", "6/1/1996", "oil", "2000", "", "", "40"}})},
    {"3", rows({{"7/1/1997", "3000", "brakes", "", "120"}, {"8/1/1997", "3100", "x", "", "30"}})},
    {"4", rows({{"2/1/1995", "policy", "300"}})},
    {"5", rows({{"3/1/1996", "plates", "50"}})},
    {"6", rows({{"1/1/1995", "purchase", "1000"}})},
    {"7", rows({{"4/1/1995", "wash", "5"}, {"5/1/1995", "wash", "5"}})},
    {"8", rows({{"9/9/1997", "misc", "7.5"}})}};

// Relative for large figures and absolute below 1, where a purely relative limit would be too
// strict around 0. At 1000 the limit is 1e-6, at 0.04 it is 1e-9.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9 * qMax(1.0, qAbs(b));
}

// Applies a test row's settings and options to a vehicle and runs one builder, collecting its
// progress steps. It keeps a reference, so the GraphVehicle must outlive it.
struct Run {
    explicit Run(GraphVehicle& s) : session(s) {}
    void build(int kind, const QStringList& range, const QVariantMap& settings,
               const QVariantMap& options)
    {
        // QVariantMap keys are strings, so the slot numbers are written as text in the test data
        // and turned back into indexes here. Slots not named keep what GraphVehicle set up.
        for (auto it = settings.begin(); it != settings.end(); ++it)
            session.state.settings[it.key().toInt()] = it.value().toString();
        for (auto it = options.begin(); it != options.end(); ++it)
            session.state.GraphOptions[it.key().toInt()] = it.value().toInt();
        // The callback captures this, which is fine because the GraphBuild is local and gone
        // before build returns.
        GraphBuild b(session.state, session.chart, {range[0], range[1], range[2], range[3]},
                     [this](int p) { progress.append(p); });
        runBuilder(b, kind);
    }
    GraphVehicle& session;
    QVariantList progress;
};

} // namespace

class TestGraphBuilders : public QObject {
    Q_OBJECT
private slots:
    // In a data row the file keys are category numbers, so "1" is the fuel file and "3" the
    // repairs file. Dates, readings and amounts are kept as the text the file would hold.
    void builds_data();
    void builds();
    void refusals_data();
    void refusals();
    void failures_data();
    void failures();
    void createGraphRecordsKind_data();
    void createGraphRecordsKind();
    void refusedCreateGraphKeepsRange();
    void rowsLeftOutAreNoted_data();
    void rowsLeftOutAreNoted();
    void readFailureNamesFileAndRow();
    void missingFuelFiguresAreNoValue();
};

// Each case writes the vehicle's files, runs the builder of `kind` over the
// range and compares the chart with `expect`: only the keys it names.
void TestGraphBuilders::builds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QVariantMap>("files");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QVariantMap>("expect");

    // The first row costs 12.5 * 1.10 = 13.75, the second has no gallons and adds nothing, and the
    // third lies after the range. A range within one calendar year still gets two points, the
    // second being the following year with 0.
    QTest::newRow("fuel per year, four months make two years")
        << 5 << QStringList{"03/01/1995", "06/30/1995", "0.0", "99999.0"}
        << QVariantMap{{"1", rows({{"3/5/1995", "1000", "1300", "12.5", "1.10"},
                                   {"4/5/1995", "1300", "1600", "", "1.10"},
                                   {"7/1/1995", "1600", "1900", "10", "1"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"type", 3},
                       {"option20", 3},
                       {"points", 2},
                       {"sets", 1},
                       {"displayA", 1},
                       {"displayB", 3},
                       {"style", 0},
                       {"stats", 0},
                       {"yAxis", 0},
                       {"labelsMode", 1},
                       {"title", "Work Truck: Fuel Expenses Per Year"},
                       {"bottom", "03/01/1995 - 06/30/1995"},
                       {"labels", QStringList{"`95", "`96"}},
                       {"values", QVariantList{numbers({13.75, 0})}},
                       {"progress", ints({10, 30, 50, 90})}};
    // 1e308 gallons at 1e308 cost more than a double holds: no cost at all.
    QTest::newRow("fuel per year, a cost past a double counts as none")
        << 5 << QStringList{"03/01/1995", "06/30/1995", "0.0", "99999.0"}
        << QVariantMap{{"1", rows({{"3/5/1995", "1000", "1300", "1e308", "1e308"},
                                   {"4/5/1995", "1300", "1600", "10", "1.10"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"points", 2}, {"values", QVariantList{numbers({11, 0})}}};
    // 1890 to 1999 would be 110 points. The graph stops at 100, so the last one is 1989 and the
    // rows of 1990 and 1999 must not be added to it: the sum is 100 + 50. The labels carry two
    // digits, so `90 here is 1890.
    QTest::newRow("110 years lowered to 100, rows from 1990 on skipped")
        << 8 << QStringList{"01/01/1890", "12/31/1999", "0.0", "0.0"}
        << QVariantMap{{"4", rows({{"1/1/1890", "a", "100"},
                                   {"12/31/1989", "b", "50"},
                                   {"1/1/1990", "c", "70"},
                                   {"6/6/1999", "d", "70"}})}}
        << QVariantMap() << QVariantMap{{"4", 0}}
        << QVariantMap{{"points", 100},
                       {"displayB", 1},
                       {"yAxis", 1},
                       {"title", "Work Truck: Insurance Expenses Per Year"},
                       {"labelAt", QVariantMap{{"1", "`90"}, {"11", "`00"}, {"100", "`89"}}},
                       {"valueAt", QVariantMap{{"1", 100.0}, {"100", 50.0}}},
                       {"sum", 150.0}};
    // Row 1 counts by its second field, 3/1/1995. Row 2 has the two dates swapped and falls out,
    // row 3 is beyond 2000 miles, and row 4 shows that dashes are read as a date too. Option 6
    // turns the bars into type 4, and option 12 sets the statistics lines.
    QTest::newRow("maintenance by its field 2 date and field 4 mile")
        << 6 << QStringList{"01/01/1995", "12/31/1996", "1000.0", "2000.0"}
        << QVariantMap{{"2", rows({{"12/1/1990", "3/1/1995", "", "1500", "", "", "40"},
                                   {"3/1/1995", "12/1/1990", "", "1500", "", "", "50"},
                                   {"3/1/1995", "3/1/1996", "", "2500", "", "", "60"},
                                   {"", "03-01-1996", "", "1999", "", "", "25.5"}})}}
        << QVariantMap() << QVariantMap{{"6", 1}, {"12", 3}}
        << QVariantMap{{"type", 4},
                       {"option20", 4},
                       {"stats", 3},
                       {"title", "Work Truck: Maintenance Expenses Per Year"},
                       {"values", QVariantList{numbers({40, 25.5})}}};
    // The second repair is dropped for its reading of 2500. The third is within range but its cost
    // is no number, so it counts as 0 and the build goes on.
    QTest::newRow("repairs by field 1 and their own mile in field 2")
        << 7 << QStringList{"01/01/1995", "12/31/1997", "1000.0", "2000.0"}
        << QVariantMap{{"3", rows({{"5/1/1995", "1500", "brakes", "", "120"},
                                   {"5/1/1996", "2500", "tyres", "", "80"},
                                   {"5/1/1997", "1900", "clutch", "", "abc"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"points", 3},
                       {"displayB", 1},
                       {"labels", QStringList{"`95", "`96", "`97"}},
                       {"values", QVariantList{numbers({120, 0, 0})}}};
    // The second policy is dated after the range, so the point for 1996 stays at 0 although the
    // graph has a place for that year.
    QTest::newRow("insurance counts by its date whatever the mile range")
        << 8 << QStringList{"01/01/1995", "12/31/1995", "5000.0", "6000.0"}
        << QVariantMap{{"4", rows({{"6/1/1995", "policy", "300"}, {"6/1/1996", "next", "310"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"values", QVariantList{numbers({300, 0})}}};
    // A missing file is not a refusal for the yearly bars. Setting 21 supplies the user's name for
    // the last category, which goes into the title.
    QTest::newRow("no file gives a graph of zeros")
        << 12 << Year1995 << QVariantMap() << QVariantMap{{"21", "Trailer Rent"}} << QVariantMap()
        << QVariantMap{{"title", "Work Truck: Trailer Rent Expenses Per Year"},
                       {"values", QVariantList{numbers({0, 0})}}};
    // A row counts when both readings are numbers: 1350 - 1000 = 350 in 1995 and 1700 - 1400 = 300
    // in 1996. The "x" and the blank end reading leave their rows out, not counted from 0.
    QTest::newRow("miles per year from readings that are numbers")
        << 4 << QStringList{"01/01/1995", "12/31/1996", "0.0", "99999.0"}
        << QVariantMap{{"1", rows({{"1/5/1995", "1000", "1350", "10", "1"},
                                   {"2/5/1995", "x", "1400", "5", "1"},
                                   {"3/5/1996", "1400", "1700", "5", "1"},
                                   {"3/9/1996", "1700", "", "5", "1"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"type", 3},
                       {"title", "Work Truck: Miles Per Year"},
                       {"bottom", "01/01/1995 - 12/31/1996"},
                       {"values", QVariantList{numbers({350, 300})}},
                       {"progress", ints({10, 30, 50, 90})}};
    // With setting 25 at "Hour" the same readings are hours. The row stops after its third field,
    // which is enough for this graph.
    QTest::newRow("hours per year")
        << 4 << Year1995 << QVariantMap{{"1", rows({{"1/5/1995", "100", "112.5"}})}}
        << QVariantMap{{"25", "Hour"}} << QVariantMap()
        << QVariantMap{{"title", "Work Truck: Hours Per Year"},
                       {"values", QVariantList{numbers({12.5, 0})}}};
    // Fuel is 10 * 1.5 + 2 * 1 = 17, repairs 120 + 30 = 150 and washes 5 + 5 = 10, each in the
    // year of its date. The progress values go back from 60 to 55 and from 90 to 85, so a caller
    // may not rely on them rising.
    QTest::newRow("All Eight stacked, golden values")
        << 14 << QStringList{"01/01/1995", "12/31/1997", "0.0", "99999.0"} << EveryCategory
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"type", 3},
                       {"option20", 3},
                       {"points", 3},
                       {"sets", 8},
                       {"style", 2},
                       {"displayB", 1},
                       {"title", "Work Truck: Total Annual Expenses"},
                       {"bottom", "01/01/1995 - 12/31/1997"},
                       {"labels", QStringList{"`95", "`96", "`97"}},
                       {"legends", Names},
                       {"values", QVariantList{numbers({17, 0, 0}), numbers({0, 40, 0}),
                                               numbers({0, 0, 150}), numbers({300, 0, 0}),
                                               numbers({0, 50, 0}), numbers({1000, 0, 0}),
                                               numbers({10, 0, 0}), numbers({0, 0, 7.5})}},
                       {"progress", ints({10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60,
                                          55, 60, 65, 70, 75, 80, 85, 90, 85, 90})}};
    // With just the fuel file present, progress jumps from 25 to 55: a category without rows takes
    // no steps, yet its set is there with zeros. Option 5 at 0 puts the bars side by side, option
    // 6 at 1 makes them 3-D.
    QTest::newRow("All Eight side by side in 3-D, categories without rows skipped")
        << 14 << Year1995 << QVariantMap{{"1", EveryCategory["1"]}} << QVariantMap()
        << QVariantMap{{"5", 0}, {"6", 1}}
        << QVariantMap{
               {"type", 4},
               {"option20", 4},
               {"style", 0},
               {"displayB", 3},
               {"values", QVariantList{numbers({17, 0}), numbers({0, 0})}},
               {"progress", ints({10, 15, 20, 25, 55, 60, 65, 70, 75, 80, 85, 90, 85, 90})}};

    // 300 miles on 10 gallons are 30 and 250 on 10 are 25. The second label is empty because the
    // row falls in the same month as the one before.
    QTest::newRow("miles per gallon")
        << 0 << Year1995 << TwoFillUps << QVariantMap() << QVariantMap()
        << QVariantMap{{"type", 6},
                       {"points", 2},
                       {"sets", 1},
                       {"style", 4},
                       {"displayB", 1},
                       {"thick", 1},
                       {"title", "Work Truck: MPG"},
                       {"bottom", Bottom1995},
                       {"labels", QStringList{"Jan\n1995", ""}},
                       {"values", QVariantList{numbers({30, 25})}},
                       {"progress", ints({10, 30, 50, 70, 90})}};
    // Gallons times price over the distance: 10 * 1.20 / 300 = 0.04 and 10 * 1.25 / 250 = 0.05.
    QTest::newRow("cost per mile") << 1 << Year1995 << TwoFillUps << QVariantMap() << QVariantMap()
                                   << QVariantMap{{"title", "Work Truck: Fuel Cost Per Mile"},
                                                  {"labels", QStringList{"Jan\n1995", ""}},
                                                  {"values", QVariantList{numbers({0.04, 0.05})}}};
    QTest::newRow("cost per gallon")
        << 2 << Year1995 << TwoFillUps << QVariantMap() << QVariantMap()
        << QVariantMap{{"title", "Work Truck: Fuel Cost Per Gallon"},
                       {"values", QVariantList{numbers({1.20, 1.25})}}};
    // For hours the ratio is turned over, gallons by distance: 10 / 300 and 10 / 250 = 0.04.
    QTest::newRow("gallons per hour")
        << 0 << Year1995 << TwoFillUps << QVariantMap{{"25", "Hour"}} << QVariantMap()
        << QVariantMap{{"title", "Work Truck: GPH"},
                       {"values", QVariantList{numbers({10.0 / 300, 0.04})}}};
    QTest::newRow("cost per hour")
        << 1 << Year1995 << TwoFillUps << QVariantMap{{"25", "Hour"}} << QVariantMap()
        << QVariantMap{{"title", "Work Truck: Fuel Cost Per Hour"},
                       {"values", QVariantList{numbers({0.04, 0.05})}}};
    // Row 2 has no gallons and takes the 10 of the row before, giving 300 / 10 = 30. Row 3 runs
    // backwards and row 4 has no readings, so both read as 0 but keep their places on the axis.
    // The year is written at the first label and not repeated in the months after it.
    QTest::newRow("uneven rows: gallons carried, backwards reading, month labels")
        << 0 << Year1995 << Uneven << QVariantMap() << QVariantMap{{"3", 0}}
        << QVariantMap{{"points", 5},
                       {"thick", 0},
                       {"labels", QStringList{"Jan\n1995", "", "Feb", "", "Mar"}},
                       {"values", QVariantList{numbers({30, 30, 0, 0, 20})}}};
    // Only an odometer: no distance, so no point (never 1550 miles on 10).
    QTest::newRow("row without a start reading")
        << 0 << Year1995
        << QVariantMap{{"1", rows({{"1/5/1995", "1000", "1300", "10", "1.2"},
                                   {"1/20/1995", "", "1550", "10", "1.2"},
                                   {"2/3/1995", "1550", "1800", "10", "1.2"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"points", 3}, {"values", QVariantList{numbers({30, 0, 25})}}};
    // Full, partial, partial, full, missed, full: the second full tank's
    // point is (300 + 250 + 200) / (10 + 8 + 12) = 25; a partial fill-up and
    // one after a missed fill-up have no point. The cost per mile is each
    // row's own.
    const QVariantMap marked = {{"1", rows({{"1/1/1995", "10000", "10300", "15", "3"},
                                            {"1/10/1995", "10300", "10600", "10", "3", "", "P"},
                                            {"1/20/1995", "10600", "10850", "8", "3", "", "P"},
                                            {"1/30/1995", "10850", "11050", "12", "3"},
                                            {"2/10/1995", "11050", "11550", "14", "3", "", "M"},
                                            {"2/20/1995", "11550", "11880", "11", "3"}})}};
    // The first tank gives 300 / 15 = 20 and the last 330 / 11 = 30. The four rows without a plain
    // full tank rule between them still keep their positions, so the graph has six points.
    QTest::newRow("partial and missed fill-ups")
        << 0 << Year1995 << marked << QVariantMap() << QVariantMap()
        << QVariantMap{{"points", 6}, {"values", QVariantList{numbers({20, 0, 0, 25, 0, 30})}}};
    // A row's own gallons, price and distance are enough here, so marks change nothing: the
    // partial fill-up of row 2 costs 10 * 3 / 300 = 0.1 and the one after a missed fill-up 14 * 3
    // / 500 = 0.084.
    QTest::newRow("partial and missed fill-ups, cost per mile")
        << 1 << Year1995 << marked << QVariantMap() << QVariantMap()
        << QVariantMap{{"values", QVariantList{numbers({0.15, 0.1, 0.096, 0.18, 0.084, 0.1})}}};
    // The carried gallons count for the cost as well: 10 * 1.2 / 300 = 0.04 for row 2, and 10 *
    // 1.2 / 200 = 0.06 for the last.
    QTest::newRow("uneven rows, cost per mile")
        << 1 << Year1995 << Uneven << QVariantMap() << QVariantMap()
        << QVariantMap{{"points", 5}, {"values", QVariantList{numbers({0.04, 0.04, 0, 0, 0.06})}}};
    // Row 1 is too early and row 3 ends at 2300, past the limit of 2000, so two points are left
    // and they close up. The year goes on the first label shown, February, not on the first row of
    // the file. Options 11 and 12 pass through as grid style and statistics.
    QTest::newRow("rows out of range take no point")
        << 2 << QStringList{"02/01/1995", "12/31/1995", "0.0", "2000.0"}
        << QVariantMap{{"1", rows({{"1/5/1995", "1000", "1300", "10", "1.1"},
                                   {"2/5/1995", "1300", "1600", "10", "1.2"},
                                   {"2/9/1995", "1600", "2300", "10", "9"},
                                   {"3/5/1995", "1600", "1900", "10", "1.3"}})}}
        << QVariantMap{{"14", "Diesel"}} << QVariantMap{{"11", 3}, {"12", 9}}
        << QVariantMap{{"points", 2},
                       {"grid", 3},
                       {"stats", 9},
                       {"title", "Work Truck: Diesel Cost Per Gallon"},
                       {"labels", QStringList{"Feb\n1995", "Mar"}},
                       {"values", QVariantList{numbers({1.2, 1.3})}}};

    // Of a total of 1000 the shares are 50, 20 and 30 percent. Slices are taken in turn from the
    // largest and the smallest end, so insurance with 200 comes before repairs with 300. Progress
    // repeats 10 at the start.
    QTest::newRow("pie of fuel 500, repairs 300, insurance 200")
        << 3 << Year1995
        << QVariantMap{{"1", rows({{"1/5/1995", "1000", "1300", "100", "5"}})},
                       {"3", rows({{"2/1/1995", "1200", "brakes", "", "300"}})},
                       {"4", rows({{"3/1/1995", "policy", "200"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{
               {"type", 1},
               {"option20", 1},
               {"points", 3},
               {"sets", 1},
               {"title", "Work Truck: Total Expenses"},
               {"labels", QStringList{"Fuel", "Insurance", "Repairs"}},
               {"legends", QStringList{"Fuel, 50.0%", "Insurance, 20.0%", "Repairs, 30.0%"}},
               {"values", QVariantList{numbers({500, 200, 300})}},
               {"progress", ints({10, 10, 20, 30, 40, 50, 60, 70, 80, 90})}};
    // Fuel is 5 * 5 plus another 25 for the row without a price, which takes the price before it;
    // the third row is a year late. By size the order is 400, 100, 100, 50, 25, and taking from
    // both ends gives 400, 25, 100, 50, 100, with repairs before insurance among the equal ones.
    // The percentages are of 675.
    QTest::newRow("pie in 3-D, five slices from both ends, equal values in category order")
        << 3 << QStringList{"01/01/1995", "12/31/1995", "1000.0", "2000.0"}
        << QVariantMap{{"1", rows({{"1/5/1995", "1000", "1300", "5", "5"},
                                   {"2/5/1995", "1300", "1400", "5", ""},
                                   {"2/5/1996", "1400", "1500", "5", "5"}})},
                       {"2", rows({{"", "3/1/1995", "", "1500", "", "", "400"}})},
                       {"3", rows({{"2/1/1995", "1200", "brakes", "", "100"}})},
                       {"4", rows({{"3/1/1995", "policy", "100"}, {"3/1/1995", "x", "abc"}})},
                       {"8", rows({{"3/1/1995", "misc", "25"}})}}
        << QVariantMap() << QVariantMap{{"6", 1}}
        << QVariantMap{
               {"type", 2},
               {"option20", 2},
               {"points", 5},
               {"labels", QStringList{"Maintenance", "Other", "Repairs", "Fuel", "Insurance"}},
               {"legends", QStringList{"Maintenance, 59.3%", "Other, 3.7%", "Repairs, 14.8%",
                                       "Fuel, 7.4%", "Insurance, 14.8%"}},
               {"values", QVariantList{numbers({400, 25, 100, 50, 100})}}};

    // Positions are days after the first date of the range, so 1/11 is 10 and 2/10 is 40. The mile
    // range is not applied, as readings of 1200 and 1300 count, but a row without a reading is
    // left out even at 999. A closing point with value 0 stands at day 364, the end of the range,
    // which makes three points of two repairs.
    QTest::newRow("repairs on day 10 and day 40")
        << 13 << QStringList{"01/01/1995", "12/31/1995", "5000.0", "6000.0"}
        << QVariantMap{{"3", rows({{"1/11/1995", "1200", "brakes", "", "120"},
                                   {"2/10/1995", "1300", "tyres", "", "80"},
                                   {"3/1/1995", "", "no reading", "", "999"},
                                   {"1/1/1996", "1400", "later", "", "5"}})}}
        << QVariantMap() << QVariantMap()
        << QVariantMap{{"type", 9},
                       {"points", 3},
                       {"sets", 2},
                       {"displayA", 0},
                       {"displayC", 3},
                       {"labelsMode", 3},
                       {"pointStyle", 4},
                       {"setStyle", 7},
                       {"style", 0},
                       {"title", "Work Truck: Repairs Timeline"},
                       {"bottom", "Jan 01, 1995  --  Dec 31, 1995"},
                       {"values", QVariantList{numbers({120, 80, 0})}},
                       {"x", numbers({10, 40, 364})},
                       {"progress", ints({10, 30, 50, 70, 90})}};
}

void TestGraphBuilders::builds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, range);
    QFETCH(QVariantMap, files);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, options);
    QFETCH(QVariantMap, expect);

    GraphVehicle s;
    // The files have to be on disk before the build, since the builder loads them itself.
    GraphVehicle::writeCategories(files);
    Run run(s);
    run.build(kind, range, settings, options);
    // Checked before any figure: a box or a failed build would otherwise show up as a puzzling
    // difference in the chart.
    QCOMPARE(s.box.texts(), QStringList());
    QVERIFY(!s.state.BuildFailed);

    const GraphSettings& c = s.chart;
    // Keys that read one plain property. The lambdas capture by reference and are called after the
    // build, when their key is asked for.
    const std::map<QString, std::function<QVariant()>> simple = {
        {"type", [&] { return c.graphType(); }},
        {"option20", [&] { return s.state.GraphOptions[20]; }},
        {"points", [&] { return c.numPoints(); }},
        {"sets", [&] { return c.numSets(); }},
        {"style", [&] { return c.graphStyle(); }},
        {"grid", [&] { return c.gridStyle(); }},
        {"stats", [&] { return c.graphStat(); }},
        {"yAxis", [&] { return c.yAxisStyle(); }},
        {"thick", [&] { return c.thickLines(); }},
        {"labelsMode", [&] { return c.labels(); }},
        {"displayA", [&] { return c.displayA(); }},
        {"displayB", [&] { return c.displayB(); }},
        {"displayC", [&] { return c.displayC(); }},
        {"pointStyle", [&] { return c.pointStyle(); }},
        {"setStyle", [&] { return c.setStyle(); }},
        {"title", [&] { return c.graphTitle(); }},
        {"bottom", [&] { return c.bottomTitle(); }},
    };
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        const QString& key = it.key();
        const QVariant& want = it.value();
        if (auto found = simple.find(key); found != simple.end()) {
            // Both sides are compared as text, so the variant types of the getter and of the test
            // data need not agree.
            QCOMPARE(found->second().toString(), want.toString());
        } else if (key == "labels" || key == "legends") {
            // Labels, legends, sets and points are numbered from 1 in the chart, while the
            // expected lists start at 0. The loops run over the expected entries, so a shorter
            // list checks just the first ones.
            QStringList got;
            for (int i = 1; i <= want.toStringList().size(); ++i)
                got.append(key == "labels" ? c.label(i) : c.legend(i));
            QCOMPARE(got, want.toStringList());
        } else if (key == "values" || key == "x") {
            // Positions are given as one flat list, so they are wrapped to look like a single set
            // and share the loop with the values.
            const QVariantList sets = key == "x" ? QVariantList{want} : want.toList();
            for (int set = 1; set <= sets.size(); ++set) {
                const QVariantList points = sets[set - 1].toList();
                for (int p = 1; p <= points.size(); ++p) {
                    const double got = key == "x" ? c.xPosition(set, p) : c.value(set, p);
                    QVERIFY2(
                        near(got, points[p - 1].toDouble()),
                        qPrintable(
                            QString("%1 set %2 point %3: %4").arg(key).arg(set).arg(p).arg(got)));
                }
            }
        } else if (key == "labelAt" || key == "valueAt") {
            // For long graphs: the map's keys are point numbers, so a few points can be checked
            // without listing all 100.
            const QVariantMap at = want.toMap();
            for (auto p = at.begin(); p != at.end(); ++p) {
                if (key == "labelAt")
                    QCOMPARE(c.label(p.key().toInt()), p.value().toString());
                else
                    QVERIFY(near(c.value(1, p.key().toInt()), p.value().toDouble()));
            }
        } else if (key == "sum") {
            // Adds up set 1 over all its points, which catches an amount landing on a point that
            // valueAt does not name.
            double sum = 0;
            for (int p = 1; p <= c.numPoints(); ++p)
                sum += c.value(1, p);
            QVERIFY(near(sum, want.toDouble()));
        } else if (key == "progress") {
            QCOMPARE(run.progress, want.toList());
        } else {
            // A misspelt key fails the test, as otherwise its expectation would be skipped
            // unnoticed.
            QFAIL(qPrintable("unknown key " + key));
        }
    }
}

void TestGraphBuilders::refusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QVariantMap>("files");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QString>("message");

    const QString fewFuel = "Less than two rows of data fall within the criteria selected.  At "
                            "least two are necessary for Fuel graphs.";
    QTest::newRow("no fuel file") << 0 << Year1995 << QVariantMap() << QVariantMap()
                                  << "No fuel data not found for Work Truck";
    // Setting 7 is the vehicle's name and setting 14 the user's word for fuel, which appears in
    // lower case inside the sentence.
    QTest::newRow("no fuel file, the user's name")
        << 2 << Year1995 << QVariantMap() << QVariantMap{{"14", "Diesel"}, {"7", "Tractor"}}
        << "No diesel data not found for Tractor";
    // The file as a whole has too few rows, which is refused with its own message, different from
    // the one for rows lost to the range.
    QTest::newRow("one fuel row") << 1 << Year1995 << QVariantMap{{"1", rows({{"1/5/1995"}})}}
                                  << QVariantMap()
                                  << "Fuel graphs require at least two Fuel data entries.";
    // The file has two rows, but the second is dated 1996, which leaves one within the range.
    QTest::newRow("one fuel row in range")
        << 0 << Year1995
        << QVariantMap{{"1", rows({{"1/5/1995", "1000", "1300", "10", "1"},
                                   {"1/5/1996", "1300", "1600", "10", "1"}})}}
        << QVariantMap() << fewFuel;
    // Both rows end above 1000, at 1300 and 1550. That the first one starts exactly at 1000 does
    // not bring it in.
    QTest::newRow("fuel rows out of the mile range")
        << 0 << QStringList{"01/01/1995", "12/31/1995", "0.0", "1000.0"} << TwoFillUps
        << QVariantMap() << fewFuel;
    const QString noExpenses = "Can't create total expenses pie chart.  There are no expenses "
                               "which fall within the selected criteria.";
    QTest::newRow("pie without files")
        << 3 << Year1995 << QVariantMap() << QVariantMap() << noExpenses;
    // An existing file whose rows are all out of range gets the same message as no file at all.
    QTest::newRow("pie with expenses out of range")
        << 3 << Year1995 << QVariantMap{{"4", rows({{"1/1/1994", "policy", "200"}})}}
        << QVariantMap() << noExpenses;
    // There are expenses here, but a pie of one slice is refused, with a message of its own.
    QTest::newRow("pie with only fuel")
        << 3 << Year1995 << TwoFillUps << QVariantMap()
        << "Pie chart requires data from at least two categories (data from less than 2 found)";
    const QString fewRepairs = "Less than two data points fall within the criteria selected.  Two "
                               "are necessary for this graph.";
    // The second repair has no reading, so it is not a data point and one remains.
    QTest::newRow("timeline with one repair")
        << 13 << Year1995
        << QVariantMap{{"3", rows({{"1/11/1995", "1200", "brakes", "", "120"},
                                   {"2/11/1995", "", "no reading", "", "120"}})}}
        << QVariantMap() << fewRepairs;
    QTest::newRow("timeline without a file")
        << 13 << Year1995 << QVariantMap() << QVariantMap() << fewRepairs;
}

// A refusal is one plain box and BuildFailed.
void TestGraphBuilders::refusals()
{
    QFETCH(int, kind);
    QFETCH(QStringList, range);
    QFETCH(QVariantMap, files);
    QFETCH(QVariantMap, settings);
    QFETCH(QString, message);

    GraphVehicle s;
    GraphVehicle::writeCategories(files);
    s.box.expect(1);
    // The temporary Run lives to the end of the statement, which is long enough as its progress is
    // not looked at.
    Run(s).build(kind, range, settings, {});
    QCOMPARE(s.box.texts(), QStringList{message});
    // Style 0 and the plain Graphs title tell a refusal from a failure, whose box carries the
    // GraphsError title.
    QCOMPARE(s.box.shown[0].style, 0);
    QCOMPARE(s.box.shown[0].title, ProgramTitles::Graphs);
    QVERIFY(s.state.BuildFailed);
}

void TestGraphBuilders::failures_data()
{
    // A gridStyle of 0 stands for a category that fails to load, and any other value for a setting
    // the chart refuses. The test slot chooses the way to fail by this column alone.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("gridStyle");
    QTest::addColumn<QString>("message");

    // a category that cannot be read
    QTest::newRow("fuel graph") << 0 << 0 << "Error creating Fuel graph";
    QTest::newRow("pie") << 3 << 0 << "Error creating total expenses pie graph";
    QTest::newRow("miles per year") << 4 << 0 << "Error creating miles per year graph";
    QTest::newRow("cost per year") << 9 << 0 << "Error calculating annual expense graph";
    QTest::newRow("timeline") << 13 << 0 << "Error creating Repairs timeline graph";
    QTest::newRow("All Eight") << 14 << 0 << "Error creating `All Per Year' graph";
    // a chart setting the chart refuses
    QTest::newRow("cost per year, chart") << 9 << 7 << "Error setting graph properties";
    QTest::newRow("All Eight, chart") << 14 << 7 << "Error setting graph properties";
    QTest::newRow("fuel graph, chart") << 1 << 7 << "Error setting graph properties";
}

// A failure is reported with the builder's message, and BuildFailed is set.
void TestGraphBuilders::failures()
{
    QFETCH(int, kind);
    QFETCH(int, gridStyle);
    QFETCH(QString, message);

    GraphVehicle s;
    GraphVehicle::writeCategories(EveryCategory);
    // Option 11 becomes the chart's grid style, so a 7 is carried through the build until the
    // chart refuses it.
    s.state.GraphOptions[11] = gridStyle;
    GraphBuild b(s.state, s.chart, {"01/01/1995", "12/31/1997", "0.0", "99999.0"});
    if (gridStyle == 0)
        b.loadCategory = [](int) { raiseFailure(FailureNumber::InputPastEnd); };
    s.box.expect(1);
    runBuilder(b, kind);
    QCOMPARE(s.box.shown.size(), 1);
    // Only the beginning is compared: the builder's message and its separator. The error text and
    // number that follow depend on where the failure was raised.
    QVERIFY2(s.box.shown[0].text.startsWith(message + ":  "), qPrintable(s.box.shown[0].text));
    QCOMPARE(s.box.shown[0].title, ProgramTitles::GraphsError);
    // runBuilder catches the failure and does not let it reach the caller, so the flag is how a
    // caller learns of it.
    QVERIFY(s.state.BuildFailed);
}

void TestGraphBuilders::rowsLeftOutAreNoted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariantMap>("files");
    QTest::addColumn<QString>("note");
    const QStringList good = {"3/1/1995", "1000", "1300", "10", "1.2"};
    // No note at all when every row could be used, not a note about 0 rows.
    QTest::newRow("nothing left out")
        << 7 << QVariantMap{{"3", rows({{"2/1/1995", "1200", "brakes", "", "300"}})}} << QString();
    // February 30 has the form of a date but is not one, so it counts as unreadable just like a
    // word. Rows that are merely out of range are another matter and not noted.
    QTest::newRow("two unreadable dates, repairs per year")
        << 7
        << QVariantMap{{"3", rows({{"2/1/1995", "1200", "brakes", "", "300"},
                                   {"2/30/1995", "1300", "tyres", "", "1256"},
                                   {"someday", "1400", "glass", "", "80"}})}}
        << "2 rows with unreadable dates were left out";
    QVariantList many;
    // With MaxRows at 2000 the file gets 2003 rows. Their dates are all good, so the note names
    // the surplus and not the dates.
    for (int r = 0; r < GraphState::MaxRows + 3; ++r)
        many.append(QStringList{"2/1/1995", "1200", "brakes", "", "1"});
    QTest::newRow("three rows beyond what a graph holds")
        << 7 << QVariantMap{{"3", many}} << "3 rows beyond the first 2000 of a file were left out";
    // "Oil change" stands in field 1 of both rows' place for a date, yet one row is noted: the
    // builder judges field 2, where 2/31 does not exist.
    QTest::newRow("maintenance, whose field 1 is no date")
        << 6
        << QVariantMap{{"2", rows({{"Oil change", "2/1/1995", "", "1200", "", "", "50"},
                                   {"Filter", "2/31/1995", "", "1300", "", "", "20"}})}}
        << "1 row with an unreadable date was left out";
    // The bad date is in the insurance file while fuel is fine. The graph reads several
    // categories, and the row must be counted once over the whole build.
    QTest::newRow("one, all eight")
        << 14 << QVariantMap{{"1", rows({good})}, {"4", rows({{"13/45/95", "policy", "200"}})}}
        << "1 row with an unreadable date was left out";
}

// A build that leaves rows out says how many under the bottom title.
void TestGraphBuilders::rowsLeftOutAreNoted()
{
    QFETCH(int, kind);
    QFETCH(QVariantMap, files);
    QFETCH(QString, note);
    GraphVehicle s;
    GraphVehicle::writeCategories(files);
    GraphBuild b(s.state, s.chart, {"01/01/1995", "12/31/1997", "0.0", "99999.0"});
    runBuilder(b, kind);
    // Rows left out do not fail the build, and as no box is announced, the note is the sole sign
    // of them.
    QVERIFY(!s.state.BuildFailed);
    QCOMPARE(s.chart.note(), note);
}

// A file that cannot be read whole names itself and the row where reading
// stopped, after the builder's own message.
void TestGraphBuilders::readFailureNamesFileAndRow()
{
    GraphVehicle s;
    GraphVehicle::writeCategory(
        1, {{"1/5/1995", "1000", "1300", "10", "1.1"}, {"2/5/1995", "1300", "1600", "10", "1.2"}});
    // a quote left open in the third row runs to the end of the file
    QFile fuel("CAR.DT1");
    // Appending keeps the two good rows in front, so reading gets as far as row 3 before it fails.
    QVERIFY(fuel.open(QIODevice::Append));
    fuel.write("\"3/5/1995\",\"1600\",\"1900,\"10\"\r\n");
    // Closing flushes the buffered text to disk; without it the builder could read a file that
    // lacks the third row.
    fuel.close();
    GraphBuild b(s.state, s.chart, {"01/01/1995", "12/31/1997", "0.0", "99999.0"});
    s.box.expect(1);
    runBuilder(b, 0);
    QVERIFY(s.state.BuildFailed);
    QCOMPARE(s.box.shown.size(), 1);
    const QString text = s.box.shown[0].text;
    QVERIFY2(text.startsWith("Error creating Fuel graph:  Input past end of file (Error #62-"),
             qPrintable(text));
    QVERIFY2(text.endsWith(") Reading stopped in CAR.DT1 at row 3 (line 4)."), qPrintable(text));
}

// A fill-up without a distance gives its point no value: a gap, not 0 MPG.
void TestGraphBuilders::missingFuelFiguresAreNoValue()
{
    GraphVehicle s;
    // Three ways to have no distance stand between two good rows: both readings blank, the end
    // reading blank, and start and end equal.
    GraphVehicle::writeCategory(1, {{"1/5/1995", "1000", "1300", "10", "1.1"},
                                    {"1/12/1995", "", "", "10", "1.1"},
                                    {"1/19/1995", "1600", "", "10", "1.1"},
                                    {"1/26/1995", "1600", "1600", "10", "1.1"},
                                    {"2/2/1995", "1600", "1900", "10", "1.1"}});
    // Both kinds are built into the same chart, so the second build must also replace the titles,
    // prefix and gaps of the first.
    for (int kind : {0, 1}) {
        GraphBuild b(s.state, s.chart, {"01/01/1995", "12/31/1997", "0.0", "99999.0"});
        runBuilder(b, kind);
        QVERIFY(!s.state.BuildFailed);
        QCOMPARE(s.chart.numPoints(), 5);
        const QList<bool> present = {true, false, false, false, true};
        // hasValue is what tells a gap from a figure of 0. The table of builds above reads such
        // points through value, where they look like 0.
        for (int p = 1; p <= 5; ++p)
            QCOMPARE(s.chart.hasValue(1, p), present[p - 1]);
        // the value axis says what it counts; money carries its sign
        QCOMPARE(s.chart.valueTitle(),
                 kind == 0 ? QStringLiteral("Miles per gallon") : QStringLiteral("$ per mile"));
        QCOMPARE(s.chart.valuePrefix(), kind == 0 ? QString() : QStringLiteral("$"));
    }
}

// Option 20 keeps the type of the graph built, option 21 whether a bar graph
// has several sets (-1: left as it was).
void TestGraphBuilders::createGraphRecordsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("option20");
    QTest::addColumn<int>("option21");

    // The three fuel graphs share line type 6 and leave option 21 alone, since it concerns bars.
    for (int k = 0; k <= 2; ++k)
        QTest::addRow("fuel graph %d", k) << k << 6 << -1;
    QTest::newRow("pie") << 3 << 1 << -1;
    // The nine single-set bar graphs record type 3 and clear option 21. The graph of all
    // categories below has the same type and is told apart by its 1.
    for (int k = 4; k <= 12; ++k)
        QTest::addRow("bar graph %d", k) << k << 3 << 0;
    QTest::newRow("timeline") << 13 << 9 << -1;
    QTest::newRow("All Eight") << 14 << 3 << 1;
}

void TestGraphBuilders::createGraphRecordsKind()
{
    QFETCH(int, kind);
    QFETCH(int, option20);
    QFETCH(int, option21);

    GraphVehicle s;
    GraphVehicle::writeCategories(EveryCategory);
    s.state.GraphKind = kind;
    // -1 is not a type or a flag that a build records, so an option still holding it was not
    // touched.
    s.state.GraphOptions[20] = -1;
    s.state.GraphOptions[21] = -1;
    QList<QString> calls;
    CreateGraphHooks hooks;
    hooks.showGraph = [&](bool on) { calls.append(on ? "show" : "hide"); };
    hooks.showCalculateNote = [&](bool on) { calls.append(on ? "note" : "no note"); };
    // The steps in between belong to the builder and differ by kind. 5 and 100 are the ones
    // expected for all kinds, so one list of calls fits all rows.
    hooks.progressTo = [&](int p) {
        if (p == 5 || p == 100)
            calls.append(QString::number(p));
    };
    // A two-digit year and bare numbers, as a user may type them. LastRange must hold the
    // completed forms, such as 01/01/1995 and 99999.0.
    GraphRange boxes{"1/1/95", "12/31/1997", "0", "99999"};
    QCOMPARE(createGraph(s.state, s.chart, boxes, hooks), 0);
    QCOMPARE(s.state.GraphOptions[20], option20);
    QCOMPARE(s.state.GraphOptions[21], option21);
    // The order is part of the check: the old graph is hidden before work starts, the new one is
    // shown before progress reaches 100, and the note goes last.
    QCOMPARE(calls, (QList<QString>{"hide", "5", "note", "show", "100", "no note"}));
    QVERIFY(s.state.graphShown);
    QVERIFY(!s.state.BuildFailed);
    QCOMPARE(s.state.LastRange,
             (std::array<QString, 4>{"01/01/1995", "12/31/1997", "0.0", "99999.0"}));
}

// A refused build: the graph stays hidden, the range offered next is the old
// one, BuildFailed is cleared for the next try.
void TestGraphBuilders::refusedCreateGraphKeepsRange()
{
    GraphVehicle s;
    // A pie without any file is refused for lack of expenses, which gives a refusal without
    // preparing data.
    s.state.GraphKind = 3;
    s.state.graphShown = true;
    s.state.LastRange = {"01/01/1990", "06/01/1999", "0.0", "10.0"};
    bool shown = true;
    bool note = false;
    CreateGraphHooks hooks;
    hooks.showGraph = [&](bool on) { shown = on; };
    hooks.showCalculateNote = [&](bool on) { note = on; };
    GraphRange boxes{"3/1/95", "6/30/95", "1500", "2000"};
    s.box.expect(1);
    // createGraph answers -1 for a refusal, where a finished graph gave 0.
    QCOMPARE(createGraph(s.state, s.chart, boxes, hooks), -1);
    QCOMPARE(s.box.shown.size(), 1);
    QVERIFY(!shown);
    QVERIFY(!note);
    QVERIFY(!s.state.graphShown);
    // runBuilder alone leaves the flag set; createGraph clears it after acting on it, so the next
    // attempt does not start out as failed.
    QVERIFY(!s.state.BuildFailed);
    QCOMPARE(s.state.LastRange[0], QString("01/01/1990"));
    // The boxes are still put into full form, because that happens before the build. LastRange is
    // what stays as it was.
    QCOMPARE(boxes.startDate, QString("03/01/1995"));

    // an invalid range builds nothing and hides nothing
    s.state.graphShown = true;
    // Set back to true so that a call to the hide hook would be noticed: the blank range must be
    // turned down before the graph is touched.
    shown = true;
    boxes = {"", "", "", ""};
    s.box.expect(1);
    QCOMPARE(createGraph(s.state, s.chart, boxes, hooks), -1);
    QVERIFY(shown);
    QVERIFY(s.state.graphShown);
}

// The chart here is a set of settings that is never painted, so a core application without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestGraphBuilders)
#include "tst_graphbuilders.moc"
