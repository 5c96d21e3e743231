// Figures converted between the files' miles and US gallons and the units the
// user reads and types, and typed values that come back as they were typed.
#include "data/Categories.h"
#include "data/Text.h"
#include "data/Units.h"

#include <QtTest>

using namespace Units;

// addColumn and QFETCH carry values by metatype, so both enums must be declared to Qt before the
// first data function uses them. The macro has to stand at global scope, hence the qualified names
// despite the using directive.
Q_DECLARE_METATYPE(Units::System)
Q_DECLARE_METATYPE(Units::Quantity)

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data. The data slot runs first
    // and fills a table, then the test slot runs once per row, so columns must match the QFETCH
    // names and types exactly.
    void slotChoice_data();
    void slotChoice();
    void knownFigures_data();
    void knownFigures();
    void roundTrip_data();
    void roundTrip();
    void fileValues_data();
    void fileValues();
    void figures_data();
    void figures();
    void captions_data();
    void captions();
};

void TestUnits::slotChoice_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<System>("system");
    QTest::newRow("empty: as before") << "" << System::Us;
    QTest::newRow("US") << "US" << System::Us;
    QTest::newRow("Imperial") << "Imperial" << System::Imperial;
    QTest::newRow("Metric") << "Metric" << System::Metric;
    // A text that is none of the known names falls back to US units, just as an empty one does, so
    // systemOf has a result for whatever a settings slot holds.
    QTest::newRow("anything else") << "metres" << System::Us;
}

void TestUnits::slotChoice()
{
    QFETCH(QString, slot);
    QFETCH(System, system);
    QCOMPARE(systemOf(slot), system);
}

// The stored figure is in file units: miles or hours, US gallons, and figures built from them.
// With hour set, a distance is a count of hours and has no metric or imperial form, while volumes
// still convert.
void TestUnits::knownFigures_data()
{
    QTest::addColumn<System>("system");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<Quantity>("quantity");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown"); // to 4 decimals, "-" for none

    // A mile is 1.609344 km, so 100 mi show as 160.9344.
    QTest::newRow("100 mi") << System::Metric << false << Quantity::Reading << 100.0 << "160.9344";
    QTest::newRow("100 hours stay hours")
        << System::Metric << true << Quantity::Reading << 100.0 << "100.0000";
    QTest::newRow("1 US gal in litres")
        << System::Metric << false << Quantity::Volume << 1.0 << "3.7854";
    // 3.785411784 l to the US gallon over 4.54609 l to the imperial one gives 0.8327.
    QTest::newRow("1 US gal in imp. gal")
        << System::Imperial << false << Quantity::Volume << 1.0 << "0.8327";
    // A price per volume divides where a volume multiplies: the same factor is applied the other
    // way round.
    QTest::newRow("$3.785411784/gal is $1/l")
        << System::Metric << false << Quantity::PricePerVolume << 3.785411784 << "1.0000";
    QTest::newRow("$1/US gal per imp. gal")
        << System::Imperial << false << Quantity::PricePerVolume << 1.0 << "1.2009";
    // 300 mi on 10 US gal: 482.8032 km on 37.85411784 l.
    QTest::newRow("30 MPG in L/100 km")
        << System::Metric << false << Quantity::Economy << 30.0 << "7.8405";
    // An imperial gallon is 1.20095 US gallons, so the same car goes further on one: 30 * 1.20095
    // = 36.0285.
    QTest::newRow("30 MPG (US) is 36.0285 MPG (Imp.)")
        << System::Imperial << false << Quantity::Economy << 30.0 << "36.0285";
    // L/100 km is the reciprocal of MPG, so 0 would divide by zero. The conversion returns no
    // value instead of infinity.
    QTest::newRow("no MPG has no L/100 km")
        << System::Metric << false << Quantity::Economy << 0.0 << "-";
    // For an hour vehicle economy is volume per hour, so it is scaled and not inverted: 2 *
    // 3.785411784 = 7.5708.
    QTest::newRow("2 GPH in l per hour")
        << System::Metric << true << Quantity::Economy << 2.0 << "7.5708";
    QTest::newRow("2 GPH in imp. gal per hour")
        << System::Imperial << true << Quantity::Economy << 2.0 << "1.6653";
    QTest::newRow("$1.609344/mi is $1/km")
        << System::Metric << false << Quantity::CostPerDistance << 1.609344 << "1.0000";
    QTest::newRow("$/Hr. stays") << System::Metric << true << Quantity::CostPerDistance << 2.5
                                 << "2.5000";
    QTest::newRow("US changes nothing")
        << System::Us << false << Quantity::Economy << 30.0 << "30.0000";
}

void TestUnits::knownFigures()
{
    QFETCH(System, system);
    QFETCH(bool, hour);
    QFETCH(Quantity, quantity);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    const Conversion c(system, hour);
    const std::optional<double> got = c.shown(quantity, stored);
    // A missing result becomes "-", so one text comparison covers both the value and its absence.
    QCOMPARE(got ? QString::number(*got, 'f', 4) : QStringLiteral("-"), shown);
    if (got) {
        const std::optional<double> back = c.stored(quantity, *got);
        QVERIFY(back);
        // The way back is checked with a relative tolerance, because two conversions in doubles
        // need not return the same bits. For 100 the limit is 1e-7; below 1 it stays at 1e-9.
        QVERIFY(qAbs(*back - stored) < 1e-9 * qMax(1.0, stored));
    }
}

// Every column a user types a number into, in every system and kind of
// vehicle: what is typed is kept in file units and shows again as typed.
void TestUnits::roundTrip_data()
{
    QTest::addColumn<System>("system");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("column");
    // Category and column numbers, counted from 1: the fuel readings, gallons and price, the two
    // maintenance readings and the repair reading. With 3 systems and 2 kinds of vehicle the 7
    // pairs give 42 rows.
    const struct {
        int category;
        int column;
    } typedColumns[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {3, 2}};
    for (System system : {System::Us, System::Imperial, System::Metric})
        for (bool hour : {false, true})
            for (const auto& tc : typedColumns)
                QTest::addRow("%s %s %d.%d", qPrintable(slotText(system)), hour ? "hour" : "mile",
                              tc.category, tc.column)
                    << system << hour << tc.category << tc.column;
}

void TestUnits::roundTrip()
{
    QFETCH(System, system);
    QFETCH(bool, hour);
    QFETCH(int, category);
    QFETCH(int, column);
    const Conversion c(system, hour);
    // The optional is dereferenced unchecked, so a pair added to typedColumns must be one for
    // which quantityOf has a quantity.
    const Quantity q = *quantityOf(category, column);
    const QString mask = Categories::mask(category, column, hour);
    const int decimals = decimalsOf(mask);
    // One unit in the column's last decimal: three decimals give 0.001, two give 0.01, and other
    // masks are stepped by 0.1.
    const double step = decimals == 3 ? 0.001 : decimals == 2 ? 0.01 : 0.1;

    // Values as a user types them, at the column's decimals and beyond,
    // small and large (a 250,000 km odometer), with and without a fraction.
    QStringList typed{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("100"),
                      QStringLiteral("12.3456"), QStringLiteral("250000.5")};
    // The values are i * (i + 37) steps, so the gaps widen and the last digits vary. At three
    // decimals they run from 0.038 to 174.800, at one decimal from 3.8 to 17480.0.
    for (int i = 1; i <= 400; ++i)
        typed << Text::formatNumber(i * 37 * step + i * i * step,
                                    QStringLiteral("0.") + QString(decimals, '0'));
    for (const QString& t : typed) {
        // The typed text goes to file units and back through text both times, so digits lost in
        // the stored text would show up here.
        const QString kept = c.storedText(q, t, decimals);
        QVERIFY2(Text::isNumeric(kept), qPrintable(t + " kept as " + kept));
        const QString back = c.shownText(q, kept, decimals);
        // Shown at the column's precision, as the cell's mask shows it...
        QCOMPARE(Text::formatNumber(Text::value(back), mask),
                 Text::formatNumber(t.toDouble(), mask));
        // ...and in the editor as typed, when typed at the column's decimals.
        if (Text::formatNumber(t.toDouble(), mask) == t)
            QCOMPARE(back, t);
    }
}

void TestUnits::fileValues_data()
{
    QTest::addColumn<System>("system");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    // 45210 * 1.609344 = 72758.44224, cut to the one decimal of the reading column.
    QTest::newRow("reading") << System::Metric << 2 << "45210"
                             << "72758.4";
    // 10.5 gal are 39.7468 l. The short 39.7 is enough, as it converts back to 10.488, which
    // rounds to 10.5.
    QTest::newRow("gallons") << System::Metric << 4 << "10.5"
                             << "39.7";
    // More digits than the column shows are shown until they give the
    // file's value back.
    QTest::newRow("gallons with three decimals") << System::Metric << 4 << "10.537"
                                                 << "39.887";
    // 0.290 would convert back to 1.098, so a fourth decimal is shown: 0.2903 gives 1.0989, which
    // rounds to 1.099.
    QTest::newRow("price") << System::Metric << 5 << "1.099"
                           << "0.2903";
    // 1.099 * 1.20095 = 1.3198. Three decimals are enough here, and the closing zero stays because
    // the column has three.
    QTest::newRow("imperial price") << System::Imperial << 5 << "1.099"
                                    << "1.320";
    QTest::newRow("a word stays") << System::Metric << 2 << "abc"
                                  << "abc";
    QTest::newRow("empty stays") << System::Metric << 2 << ""
                                 << "";
    // In US units the text is passed through and not parsed and formatted again, so leading and
    // trailing zeros survive.
    QTest::newRow("US keeps the bytes") << System::Us << 2 << "045210.00"
                                        << "045210.00";
}

void TestUnits::fileValues()
{
    QFETCH(System, system);
    QFETCH(int, column);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    const Conversion c(system, false);
    // The number of decimals comes from the column's own mask for a mile vehicle, matching the
    // false given to Conversion.
    const int decimals = decimalsOf(Categories::mask(Categories::Fuel, column, false));
    QCOMPARE(c.shownText(*quantityOf(Categories::Fuel, column), field, decimals), shown);
}

void TestUnits::figures_data()
{
    QTest::addColumn<System>("system");
    QTest::addColumn<Quantity>("quantity");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("figure");
    // The whole value: only a report's mask rounds it.
    QTest::newRow("reading") << System::Metric << Quantity::Reading << "45210"
                             << "72758.44224";
    // The expected text is computed, about 11.76, and written by numberText, so all the digits it
    // writes are compared.
    QTest::newRow("economy") << System::Metric << Quantity::Economy << "20"
                             << Text::numberText(100 * 3.785411784 / 1.609344 / 20);
    QTest::newRow("no economy") << System::Metric << Quantity::Economy << "0"
                                << "";
    // 1.2e308 is a valid double but 1.609344 times it is not, so the figure is empty instead of
    // "inf".
    QTest::newRow("past a double") << System::Metric << Quantity::Reading << "1.2e308"
                                   << "";
    QTest::newRow("a word stays") << System::Metric << Quantity::Volume << "abc"
                                  << "abc";
    QTest::newRow("US keeps the bytes") << System::Us << Quantity::Reading << "045210.00"
                                        << "045210.00";
}

void TestUnits::figures()
{
    QFETCH(System, system);
    QFETCH(Quantity, quantity);
    QFETCH(QString, field);
    QFETCH(QString, figure);
    QCOMPARE(Conversion(system, false).shownFigure(quantity, field), figure);
}

void TestUnits::captions_data()
{
    QTest::addColumn<System>("system");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("captions");
    // The lists hold nine captions, the width of the fuel table. Categories with fewer columns end
    // in empty strings.
    QTest::newRow("US fuel") << System::Us << false << 1
                             << QStringList{"Date",  "Start Mi.", "End Mi.", "Gal.", "$/Gal.",
                                            "Notes", "Miles",     "MPG",     "$/Mi."};
    QTest::newRow("Metric fuel") << System::Metric << false << 1
                                 << QStringList{"Date",   "Start Km", "End Km",
                                                "Litres", "$/Litre",  "Notes",
                                                "Km",     "L/100 km", "$/Km"};
    QTest::newRow("Imperial fuel")
        << System::Imperial << false << 1
        << QStringList{"Date",  "Start Mi.", "End Mi.",    "Imp. Gal.", "$/Imp. Gal.",
                       "Notes", "Miles",     "MPG (Imp.)", "$/Mi."};
    // The hour flag replaces the distance captions and the metric system the volume ones,
    // independently of each other.
    QTest::newRow("Metric hour fuel")
        << System::Metric << true << 1
        << QStringList{"Date",  "Start Hr.", "End Hr.", "Litres", "$/Litre",
                       "Notes", "Hours",     "L/Hr.",   "$/Hr."};
    QTest::newRow("Metric maintenance")
        << System::Metric << false << 2
        << QStringList{"Date Sched.", "Date Done", "Km Sched.", "Km Done", "Description",
                       "Mechanic",    "Cost",      "Notes",     ""};
    QTest::newRow("Metric repairs")
        << System::Metric << false << 3
        << QStringList{"Date", "Km", "Service Performed", "Mechanic", "Cost", "Notes", "", "", ""};
}

void TestUnits::captions()
{
    QFETCH(System, system);
    QFETCH(bool, hour);
    QFETCH(int, category);
    QFETCH(QStringList, captions);
    const Conversion c(system, hour);
    QStringList got;
    for (int col = 1; col <= 9; ++col)
        got << caption(category, col, c);
    QCOMPARE(got, captions);
}

// No application object is created, so nothing tested here may depend on one. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestUnits)
#include "tst_units.moc"
