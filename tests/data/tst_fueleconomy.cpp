// The span a fill-up's economy is worked out over, with partial fill-ups
// carried to the next full tank and fill-ups after a missed one left out.
#include "data/FuelEconomy.h"

#include <QtTest>

using namespace FuelEconomy;

namespace {
struct Row {
    const char* date;
    double miles; // below 0: no distance
    double gallons;
    const char* mark;
};

std::vector<FillUp> fillUps(std::initializer_list<Row> rows)
{
    std::vector<FillUp> out;
    for (const Row& r : rows)
        out.push_back({QDate::fromString(QString::fromLatin1(r.date), "M/d/yyyy"),
                       r.miles < 0 ? std::nullopt : std::optional<double>(r.miles), r.gallons,
                       markOf(QString::fromLatin1(r.mark))});
    return out;
}

// The economy of each row as miles per gallon to one decimal, "-" for none.
QStringList economies(const std::vector<FillUp>& rows)
{
    QStringList out;
    for (const auto& span : spans(rows))
        out << (span && span->gallons > 0 ? QString::number(span->miles / span->gallons, 'f', 1)
                                          : QStringLiteral("-"));
    return out;
}
} // namespace

class TestFuelEconomy : public QObject {
    Q_OBJECT
private slots:
    void marks_data();
    void marks();
    void economy_data();
    void economy();
};

void TestFuelEconomy::marks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("mark");
    QTest::newRow("empty") << "" << int(Mark::Full);
    QTest::newRow("P") << "P" << int(Mark::Partial);
    QTest::newRow("p with blanks") << " p " << int(Mark::Partial);
    QTest::newRow("M") << "M" << int(Mark::AfterMissed);
    // What a hand-edited file may hold there is a full fill-up as before.
    QTest::newRow("other text") << "Partial" << int(Mark::Full);
}

void TestFuelEconomy::marks()
{
    QFETCH(QString, field);
    QFETCH(int, mark);
    QCOMPARE(int(markOf(field)), mark);
    if (mark != int(Mark::Full))
        QCOMPARE(markOf(textOf(Mark(mark))), Mark(mark));
    QVERIFY(textOf(Mark::Full).isEmpty());
}

void TestFuelEconomy::economy_data()
{
    QTest::addColumn<std::vector<FillUp>>("rows");
    QTest::addColumn<QStringList>("expected");

    // Worked out by hand: the second full tank takes 300 + 250 + 200 miles
    // over 10 + 8 + 12 gallons = 25.0; the row after the missed fill-up
    // shows nothing, the one after it its own 330 / 11 = 30.0.
    QTest::newRow("full partial partial full missed full")
        << fillUps({{"1/1/2024", 300, 12, ""},
                    {"1/10/2024", 300, 10, "P"},
                    {"1/20/2024", 250, 8, "P"},
                    {"1/30/2024", 200, 12, ""},
                    {"2/10/2024", 500, 14, "M"},
                    {"2/20/2024", 330, 11, ""}})
        << QStringList{"25.0", "-", "-", "25.0", "-", "30.0"};
    QTest::newRow("without marks every row its own")
        << fillUps({{"1/1/2024", 300, 12, ""}, {"1/10/2024", 210, 10.5, ""}})
        << QStringList{"25.0", "20.0"};
    // Sorted the other way round, the spans follow the dates all the same.
    QTest::newRow("table sorted newest first") << fillUps({{"1/30/2024", 200, 12, ""},
                                                           {"1/20/2024", 250, 8, "P"},
                                                           {"1/10/2024", 300, 10, "P"}})
                                               << QStringList{"25.0", "-", "-"};
    QTest::newRow("a partial without distance leaves the next full unknown")
        << fillUps(
               {{"1/10/2024", -1, 10, "P"}, {"1/30/2024", 200, 12, ""}, {"2/9/2024", 240, 12, ""}})
        << QStringList{"-", "-", "20.0"};
    QTest::newRow("a full row without distance has none")
        << fillUps({{"1/10/2024", -1, 10, ""}, {"1/30/2024", 200, 10, ""}})
        << QStringList{"-", "20.0"};
    QTest::newRow("partials before a missed fill-up are dropped")
        << fillUps(
               {{"1/10/2024", 100, 4, "P"}, {"1/20/2024", 300, 15, "M"}, {"1/30/2024", 240, 8, ""}})
        << QStringList{"-", "-", "30.0"};
    QTest::newRow("an unreadable date keeps its place in the table")
        << fillUps({{"1/10/2024", 100, 5, "P"}, {"soon", 100, 5, "P"}, {"1/30/2024", 200, 10, ""}})
        << QStringList{"-", "-", "20.0"};
}

void TestFuelEconomy::economy()
{
    QFETCH(std::vector<FillUp>, rows);
    QFETCH(QStringList, expected);
    QCOMPARE(economies(rows), expected);
}

QTEST_APPLESS_MAIN(TestFuelEconomy)
#include "tst_fueleconomy.moc"
