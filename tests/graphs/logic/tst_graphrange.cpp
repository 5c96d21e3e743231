/*
 * Checks how four typed boxes become a usable graph range, how a record's date and odometer or
 * hour reading are tested against that range, and which keys the boxes accept. ValidateRange works
 * on a GraphRange in place: it returns 0 and rewrites the boxes, or returns -1 with one message.
 * RangeTest then takes boxes in the rewritten form and answers 1 or 0 for each record. The
 * table-driven tests run once per row of their _data method, each time with a fresh GraphVehicle,
 * whose box records the messages.
 */
#include "data/Text.h"
#include "graphs/logic/GraphRange.h"
#include "tests/support/graphs/GraphVehicle.h"

#include <QtTest>

using namespace graphs;

class TestGraphRange : public QObject {
    Q_OBJECT
private slots:
    void validateRange_data();
    void validateRange();
    void kilometreWording();
    void inRange_data();
    void inRange();
    void keyFilters();
};

// boxes: start date, end date, start value, end value; `expected` is the one
// message shown, or the boxes as rewritten when the range is usable.
void TestGraphRange::validateRange_data()
{
    // An empty message marks a usable range, and only then is rewritten compared; rows that expect
    // a message leave it empty.
    QTest::addColumn<bool>("hours");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rewritten");

    QTest::newRow("all empty: the last box speaks")
        << false << QStringList{"", "", "", ""} << "An ending mileage must be entered"
        << QStringList();
    QTest::newRow("all empty, hours") << true << QStringList{"", "", "", ""}
                                      << "An ending hours must be entered" << QStringList();
    // Both dates are missing here too, yet only the starting value is named: among missing boxes,
    // a later one's message replaces an earlier one's.
    QTest::newRow("start value missing") << false << QStringList{"", "", "", "1500"}
                                         << "A starting mileage must be entered" << QStringList();
    QTest::newRow("end date missing") << false << QStringList{"3/1/1995", "", "1", "2"}
                                      << "An ending date must be entered" << QStringList();
    QTest::newRow("start date missing") << false << QStringList{"", "6/30/1995", "1", "2"}
                                        << "A starting date must be entered" << QStringList();
    // The key filter lets each of these characters through, so digits and points alone do not
    // prove that a value is a number.
    QTest::newRow("1.2.3 is not a number")
        << false << QStringList{"3/1/1995", "6/30/1995", "1.2.3", "2000"}
        << "The starting mileage is not in a valid format" << QStringList();
    QTest::newRow("end value, as the message has it")
        << false << QStringList{"3/1/1995", "6/30/1995", "1", "12,50"}
        << "The ending mileage in not in a valid format" << QStringList();
    QTest::newRow("hours wording")
        << true << QStringList{"3/1/1995", "6/30/1995", "x", "2"}
        << "The starting hours is not in a valid format" << QStringList();
    // For bad formats the order differs from that for missing boxes: the ending date's message
    // wins over the starting value's.
    QTest::newRow("bad value and bad date: the date speaks last")
        << false << QStringList{"3/1/1995", "2/30/1995", "x", "2"}
        << "The ending date is not in a valid format" << QStringList();
    QTest::newRow("bad start date")
        << false << QStringList{"13/45/95", "6/30/1995", "1", "2"}
        << "The starting date is not in a valid format" << QStringList();
    // Dates must strictly increase, whereas equal values pass further down.
    QTest::newRow("equal dates") << false << QStringList{"03/01/1995", "03/01/1995", "1", "2"}
                                 << "The ending date must succeed the starting date"
                                 << QStringList();
    QTest::newRow("reversed dates")
        << false << QStringList{"3/2/1995", "3/1/1995", "1", "2"}
        << "The ending date must succeed the starting date" << QStringList();
    QTest::newRow("reversed values")
        << false << QStringList{"3/1/1995", "6/30/1995", "1300", "1200"}
        << "The ending mileage must succeed the starting mileage" << QStringList();
    QTest::newRow("reversed hours")
        << true << QStringList{"3/1/1995", "6/30/1995", "13", "12"}
        << "The ending hours must succeed the starting hours" << QStringList();
    // As text, "900" would sort after "1200" because 9 is greater than 1; as numbers they are in
    // order. The result is rewritten with one decimal.
    QTest::newRow("values compared as numbers, not texts")
        << false << QStringList{"3/1/1995", "6/30/1995", "900", "1200"} << ""
        << QStringList{"03/01/1995", "06/30/1995", "900.0", "1200.0"};
    QTest::newRow("equal values allowed")
        << false << QStringList{"3/1/1995", "6/30/1995", "1200", "1200"} << ""
        << QStringList{"03/01/1995", "06/30/1995", "1200.0", "1200.0"};
    // The year 95 becomes 1995, dashes become slashes, and 99999.95 rounds up at one decimal to
    // 100000.0, gaining a digit.
    QTest::newRow("short year and dashes")
        << false << QStringList{"3/1/95", "12-31-1998", "1500", "99999.95"} << ""
        << QStringList{"03/01/1995", "12/31/1998", "1500.0", "100000.0"};
    // Leading blanks are accepted and removed, and zero is a valid starting value.
    QTest::newRow("its own forms read back")
        << true << QStringList{"03/01/1995", "06/30/1995", "       0.0", "12.5"} << ""
        << QStringList{"03/01/1995", "06/30/1995", "0.0", "12.5"};
}

void TestGraphRange::validateRange()
{
    QFETCH(bool, hours);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QStringList, rewritten);

    GraphVehicle s;
    // This setting picks the word in the messages: "Hour" gives "hours" and "Mile" gives
    // "mileage".
    s.state.settings[25] = hours ? "Hour" : "Mile";
    GraphRange range{boxes[0], boxes[1], boxes[2], boxes[3]};
    // An expected message is announced before the call; for a usable range nothing is announced,
    // and the size check below shows that nothing appeared.
    if (!message.isEmpty())
        s.box.expect(1);
    const int result = ValidateRange(s.state, range);
    const QStringList after{range.startDate, range.endDate, range.startValue, range.endValue};
    if (message.isEmpty()) {
        QCOMPARE(result, 0);
        QCOMPARE(s.box.shown.size(), 0);
        QCOMPARE(after, rewritten);
    } else {
        QCOMPARE(result, -1);
        QCOMPARE(s.box.texts(), QStringList{message});
        QCOMPARE(s.box.shown[0].style, 0);
        QCOMPARE(s.box.shown[0].title, ProgramTitles::Graphs);
        // A refused range keeps the boxes as typed, even the good ones: 3/1/1995 is not padded to
        // 03/01/1995 when another box is wrong.
        QCOMPARE(after, boxes);
    }
}

// The range 03/01/1995 to 06/30/1995, 1000.0 to 2000.0, both ends inclusive.
// In Metric the boxes hold kilometres, and the messages name them.
void TestGraphRange::kilometreWording()
{
    GraphVehicle s;
    s.state.settings[25] = "Mile";
    // The unit stays "Mile"; Metric alone turns "mileage" into "kilometre".
    s.state.settings[44] = "Metric";
    for (const auto& [boxes, message] :
         {std::pair{QStringList{"3/1/1995", "6/30/1995", "", "2"},
                    QString("A starting kilometre must be entered")},
          std::pair{QStringList{"3/1/1995", "6/30/1995", "1300", "1200"},
                    QString("The ending kilometre must succeed the starting kilometre")}}) {
        // Each case gets its own range but shares the vehicle, so the text is read from the latest
        // box.
        GraphRange range{boxes[0], boxes[1], boxes[2], boxes[3]};
        s.box.expect(1);
        QCOMPARE(ValidateRange(s.state, range), -1);
        QCOMPARE(s.box.lastText(), message);
    }
}

void TestGraphRange::inRange_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("mile");
    QTest::addColumn<int>("expected");

    // The unpadded date and the value without a decimal equal the range's 03/01/1995 and 1000.0,
    // so the limits are compared as dates and numbers, not as text.
    QTest::newRow("first day, lowest value") << "3/1/1995"
                                             << "1000" << 1;
    QTest::newRow("last day, highest value") << "6/30/1995"
                                             << "2000.0" << 1;
    QTest::newRow("day before") << "2/28/1995"
                                << "1500" << 0;
    QTest::newRow("day after") << "7/1/1995"
                               << "1500" << 0;
    QTest::newRow("below the start value") << "4/1/1995"
                                           << "999.9" << 0;
    QTest::newRow("above the end value") << "4/1/1995"
                                         << "2000.1" << 0;
    QTest::newRow("empty mile") << "4/1/1995"
                                << "" << 0;
    // The leading 1500 would lie inside the range; the whole text has to be a number.
    QTest::newRow("mile with letters") << "4/1/1995"
                                       << "1500abc" << 0;
    QTest::newRow("empty date") << ""
                                << "1500" << 0;
    // Rolled over to March 2 this date would fall inside the range, so a result of 0 shows that it
    // is refused instead.
    QTest::newRow("no such date") << "2/30/1995"
                                  << "1500" << 0;
    QTest::newRow("a date as the main program keeps it") << "04-01-95"
                                                         << " 1500 " << 1;
}

void TestGraphRange::inRange()
{
    QFETCH(QString, date);
    QFETCH(QString, mile);
    QFETCH(int, expected);

    GraphVehicle s;
    const RangeTest range(s.state, {"03/01/1995", "06/30/1995", "1000.0", "2000.0"});
    QCOMPARE(range.InRange(date, mile), expected);
    // InRange also takes the value as a number, and both forms must agree. Text that is not
    // numeric has no number to pass.
    if (Text::isNumeric(mile))
        QCOMPARE(range.InRange(date, Text::value(mile)), expected);
}

// A filter returns 0 to drop a key, which is why the loop starts at code 1.
void TestGraphRange::keyFilters()
{
    const QString dateKeys = "0123456789-/";
    const QString valueKeys = "0123456789.";
    for (int code = 1; code < 256; ++code) {
        // Control codes must pass, or editing keys such as Backspace, code 8, would stop working
        // in the boxes.
        const bool control = code < 32;
        QCOMPARE(dateBoxKey(code) != 0,
                 control || dateKeys.contains(QChar(code))); // "x", "." and blanks go
        QCOMPARE(valueBoxKey(code) != 0, control || valueKeys.contains(QChar(code)));
        // A key that passes must come back unchanged, not as some other character.
        if (dateBoxKey(code) != 0)
            QCOMPARE(dateBoxKey(code), code);
    }
    QCOMPARE(dateBoxKey(8), 8);
    QCOMPARE(valueBoxKey(8), 8);
}

QTEST_GUILESS_MAIN(TestGraphRange)
#include "tst_graphrange.moc"
