/*
 * Checks the spreading of a total cost over a number of months as rows of a category table. The
 * first cases call FillerTest, which checks the boxes and works out the monthly expense, and
 * FillTable, which also writes the rows, on a bare Session; later ones type into the TableFiller
 * dialog, alone and then over the main window. Message boxes are scripted: their answers are
 * queued before the call, and their texts are compared afterwards. Rows and columns of the table
 * count from 1, with date, description and cost in the first three columns.
 */
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/Text.h"
#include "mainapp/tools/FillTable.h"
#include "mainapp/tools/FillerTest.h"
#include "mainapp/tools/TableFiller.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace mainapp;

using TableFilling::FillerBoxes;

namespace {
// The cases compare message texts whole, so a change of wording in the program has to be made here
// as well.
const QString Filled = "Data has been filled into the table";
const QString NotEntered = "Data not entered into table";
const QString TooManyRows = "The number of rows necessary for this data exceeds the number of "
                            "rows available in the table.";
// First line of the insurance file. The records after it have eight fields, of which these cases
// use the first three.
const QByteArray InsuranceHeader = "\"Work truck\",\"5/1/1994\",\"12000\"\r\n";

// Stands in for the main window and keeps what the filling tells it. busy goes up and down with
// the calls, so 0 at the end means that they were balanced.
struct RecordingUi : WindowHooks {
    int busy = 0;
    int redisplays = 0;
    // The rows are kept in call order, so a case can check where the selection started and where
    // it ended.
    QList<int> currentRows;
    void setBusy(bool on) override { busy += on ? 1 : -1; }
    void tableSetCurrentRow(int row) override { currentRows.append(row); }
    void tableRedisplay() override { ++redisplays; }
};

// An insurance table of `rows` rows in memory, today in the 1990s unless a
// case says otherwise.
struct Session {
    // The date is captured by value, because the state asks for it long after the constructor has
    // returned.
    explicit Session(int rows = 0, QDate now = QDate(1999, 6, 1))
    {
        state.ui = &ui;
        state.today = [now] { return now; };
        // This name and category 4 lead to TRUCK.DT4, the file that the failure case has reloaded.
        state.settings[22] = "TRUCK";
        state.CurrentCategory = 4;
        for (int r = 1; r <= rows; ++r) {
            state.CategoryData(1, r) = FieldValue::text("1/1/1990");
            // The row number in the text shows whether an old row was moved or overwritten.
            state.CategoryData(2, r) = FieldValue::text(QString("kept %1").arg(r));
            state.CategoryData(3, r) = FieldValue::text("1");
        }
        // The count is a field apart from the table, so it is set to match the rows written above.
        state.CategoryRowCount = rows;
    }
    // Gives the date, description and cost of a row as the texts held in memory, not as the main
    // window would format them.
    QStringList row(int r) const
    {
        return {state.CategoryData.text(1, r), state.CategoryData.text(2, r),
                state.CategoryData.text(3, r)};
    }
    // The state refers to the box and points to the ui, so it is declared after them: built last
    // and destroyed first.
    TestDir dir;
    ScriptedMessageBox box;
    RecordingUi ui;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};
} // namespace

class TestTableFiller : public QObject {
    Q_OBJECT
private slots:
    void checksInOrder_data();
    void checksInOrder();
    void fillsRows_data();
    void fillsRows();
    void refusalWritesNothing_data();
    void refusalWritesNothing();
    void failurePartWayReloadsCategory();
    void sharesAddUpToTheTotal_data();
    void sharesAddUpToTheTotal();
    void fillsBelowEveryRowShown_data();
    void fillsBelowEveryRowShown();
    void keyFilters();
    void windowTestsAndEnters();
    void rowsShowInMainTable();
    void typedRowSurvivesFillAndSave();
};

// The first failing check speaks, in this order; a count above 120 asks first.
void TestTableFiller::checksInOrder_data()
{
    QTest::addColumn<QStringList>("boxes"); // cost, date, months
    // 1 is OK and 2 is Cancel, as the two rows for 121 months show.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expense");

    // The years are whole: 121 / 12 is 10.08 and reads 10, and in a later row 150 / 12 is 12.5 and
    // reads 12.
    const QString q10 = "121 months is about  10 years.";
    // All three boxes are empty, yet the cost alone is reported, since checking stops at the first
    // failure.
    QTest::newRow("no cost") << QStringList{"", "", ""} << QList<int>{1}
                             << QStringList{"\"Total Cost\" has not been entered"} << 1 << "";
    // Digits and points pass the key filter of the cost box, so a text like this can be typed and
    // has to be caught here.
    QTest::newRow("cost 1.2.3") << QStringList{"1.2.3", "1/15/1995", "12"} << QList<int>{1}
                                << QStringList{"\"Total Cost\" is in an invalid format"} << 1 << "";
    QTest::newRow("no date") << QStringList{"1000", "", "12"} << QList<int>{1}
                             << QStringList{"\"Starting Date\" has not been entered"} << 1 << "";
    QTest::newRow("2/30/1995") << QStringList{"1000", "2/30/1995", "12"} << QList<int>{1}
                               << QStringList{"Starting Date is in an invalid format"} << 1 << "";
    // Every month has a day 28, so a start day up to 28 can be kept in each row without running
    // past the end of February.
    QTest::newRow("day 29") << QStringList{"1000", "1/29/1995", "12"} << QList<int>{1}
                            << QStringList{"The day of the month must be less than 29"} << 1 << "";
    QTest::newRow("no months") << QStringList{"1000", "1/15/1995", ""} << QList<int>{1}
                               << QStringList{"\"Number of Months\" has not been entered"} << 1
                               << "";
    QTest::newRow("months abc") << QStringList{"1000", "1/15/1995", "abc"} << QList<int>{1}
                                << QStringList{"\"Number of months\" is in an invalid format"} << 1
                                << "";
    QTest::newRow("1 month") << QStringList{"1000", "1/15/1995", "1"} << QList<int>{1}
                             << QStringList{"\"Number of months\" must be greater than one"} << 1
                             << "";
    QTest::newRow("121 cancelled")
        << QStringList{"1000", "1/15/1995", "121"} << QList<int>{2} << QStringList{q10} << 1 << "";
    // Same number of months as the row before, but with OK the checks go on: 1210 / 121 = 10.
    QTest::newRow("121 OK goes on") << QStringList{"1210", "1/15/1995", "121"} << QList<int>{1}
                                    << QStringList{q10} << 0 << "$10.00";
    QTest::newRow("150 months") << QStringList{"150", "1/15/1995", "150"} << QList<int>{2}
                                << QStringList{"150 months is about  12 years."} << 1 << "";
    // The last count that passes without a question.
    QTest::newRow("120 asks nothing")
        << QStringList{"120", "1/15/1995", "120"} << QList<int>{} << QStringList{} << 0 << "$1.00";
    // 1000 / 12 rounds to 83.33. Eleven of those make 916.63, which leaves 83.37 for the last
    // month.
    QTest::newRow("1000 over 12") << QStringList{"1000", "1/15/1995", "12"} << QList<int>{}
                                  << QStringList{} << 0 << "$83.33 (last month $83.37)";
    QTest::newRow("100 over 4") << QStringList{"100", "1/15/1995", "4"} << QList<int>{}
                                << QStringList{} << 0 << "$25.00";
    // The second month is 12/15/9999, still a date with a four-digit year; one month later, in the
    // next row, it would be January 10000.
    QTest::newRow("last month in 9999") << QStringList{"1000", "11/15/9999", "2"} << QList<int>{}
                                        << QStringList{} << 0 << "$500.00";
    QTest::newRow("last month past 9999")
        << QStringList{"1000", "12/15/9999", "2"} << QList<int>{1}
        << QStringList{"Starting Date is in an invalid format"} << 1 << "";
}

void TestTableFiller::checksInOrder()
{
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(int, result);
    QFETCH(QString, expense);
    Session s;
    // One answer is queued for each message the row expects.
    for (int a : answers)
        s.box.expect(a);
    QString shown;
    // With 2000 rows on offer the table is never too small here, so its own message cannot get in
    // the way.
    QCOMPARE(
        TableFilling::FillerTest(s.state, {boxes[0], boxes[1], boxes[2], "Premium"}, 2000, shown),
        result);
    QCOMPARE(s.box.texts(), messages);
    QVERIFY(s.box.unexpected.isEmpty());
    // A refusal leaves the expense empty, so no old figure can be taken for a new one.
    QCOMPARE(shown, expense);
    for (const auto& b : s.box.shown)
        QCOMPARE(b.title, QString("Ruvex V3.8"));
    // Above 120 months the box is a question that can be cancelled, so its style is checked too.
    if (boxes[2] == "121")
        QCOMPARE(s.box.shown[0].style, 65);
}

void TestTableFiller::fillsRows_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("boxes"); // cost, date, months
    // The number of rows in the table before the filling.
    QTest::addColumn<int>("existing");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("last");

    QStringList year95;
    for (int m = 1; m <= 12; ++m)
        year95 << QString("%1/15/95").arg(m);
    // Today decides how years are written. With today in 1999, 1995 and even 1900 get two digits,
    // while 1899 keeps four, since 99 would be taken for 1999.
    const QDate nineties(1999, 6, 1);
    // With today in 2026, two digits reach 20 years ahead: 2046 is written as 46, but 2047 in
    // full. Years of the last century are written in full as well.
    const QDate now(2026, 12, 20);
    QTest::newRow("1000 over 12") << nineties << QStringList{"1000", "1/15/1995", "12"} << 0
                                  << year95 << "83.33"
                                  << "83.37";
    // The day stays and the month moves on by one, from 12/28/95 to 1/28/96. Whole amounts keep
    // their decimal point, as in "100.".
    QTest::newRow("year rolls over") << nineties << QStringList{"300", "11/28/1995", "3"} << 5
                                     << QStringList{"11/28/95", "12/28/95", "1/28/96"} << "100."
                                     << "100.";
    QTest::newRow("1899 keeps four digits")
        << nineties << QStringList{"2", "12/1/1899", "4"} << 0
        << QStringList{"12/1/1899", "1/1/00", "2/1/00", "3/1/00"} << ".5"
        << ".5";
    // A year typed with two digits is accepted and comes out the same way.
    QTest::newRow("typed short year") << nineties << QStringList{"100", "6/10/97", "2"} << 0
                                      << QStringList{"6/10/97", "7/10/97"} << "50."
                                      << "50.";
    // Read back, "50" would be 1950: the year is written whole.
    QTest::newRow("beyond the 20-year window")
        << now << QStringList{"10", "11/5/2046", "3"} << 0
        << QStringList{"11/5/46", "12/5/46", "1/5/2047"} << "3.33"
        << "3.34";
    QTest::newRow("last century today") << now << QStringList{"10", "1/5/1995", "2"} << 0
                                        << QStringList{"1/5/1995", "2/5/1995"} << "5."
                                        << "5.";
    // Half of 0.001 is less than a cent. The row then holds 0.00, not a bare point.
    QTest::newRow("tiny share") << nineties << QStringList{"0.001", "1/15/1995", "2"} << 0
                                << QStringList{"1/15/95", "2/15/95"} << "0.00"
                                << "0.00";
    // A cost of zero counts as entered; an empty box does not.
    QTest::newRow("zero cost") << nineties << QStringList{"0", "1/15/1995", "2"} << 0
                               << QStringList{"1/15/95", "2/15/95"} << "0.00"
                               << "0.00";
    // 1998 + 2 = 2000, which uses the table up exactly.
    QTest::newRow("fills to the last row") << nineties << QStringList{"20", "1/1/1995", "2"} << 1998
                                           << QStringList{"1/1/95", "2/1/95"} << "10."
                                           << "10.";
}

void TestTableFiller::fillsRows()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, boxes);
    QFETCH(int, existing);
    QFETCH(QStringList, dates);
    QFETCH(QString, share);
    QFETCH(QString, last);
    Session s(existing, today);
    // The one box expected is the note that the data has been filled in.
    s.box.expect(1);
    QString expense;
    QCOMPARE(
        TableFilling::FillTable(s.state, {boxes[0], boxes[1], boxes[2], "Premium"}, 2000, &expense),
        0);
    QCOMPARE(s.box.texts(), QStringList{Filled});
    QVERIFY(s.box.unexpected.isEmpty());
    // The step visits the first and the last old row: 1 and 5 for 5 rows, 1 and 1998 for 1998. The
    // max keeps the step from becoming 0, which would loop for ever with a single row.
    for (int r = 1; r <= existing; r += std::max(1, existing - 1))
        QCOMPARE(s.row(r)[1], QString("kept %1").arg(r));
    // The last row has a column of its own in the data because it takes what rounding left over.
    for (int k = 0; k < dates.size(); ++k)
        QCOMPARE(s.row(existing + 1 + k),
                 (QStringList{dates[k], "Premium", k + 1 < dates.size() ? share : last}));
    // When the filling ends at row 2000 there is no row below it to look at.
    if (existing + dates.size() < 2000)
        QVERIFY(s.state.CategoryData.rowEmpty(existing + dates.size() + 1));
    QCOMPARE(s.state.CategoryRowCount, existing + dates.size());
    QCOMPARE(s.state.DataChanged, 1);
    QCOMPARE(s.ui.busy, 0);
    // The selection moves to the first new row and ends on the last one.
    QCOMPARE(s.ui.currentRows.first(), existing + 1);
    QCOMPARE(s.ui.currentRows.last(), existing + int(dates.size()));
    QVERIFY(s.ui.redisplays >= 1);
    QVERIFY(!expense.isEmpty());
}

void TestTableFiller::refusalWritesNothing_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("messages");

    // 50 - 20 leaves 30 rows and 36 are needed. The refusal takes two boxes, the reason and then
    // the note that nothing was entered, hence two answers.
    QTest::newRow("30 free rows, 36 months")
        << 20 << 50 << "36" << QList<int>{1, 1} << QStringList{TooManyRows, NotEntered};
    // Exactly as many months as free rows still fits.
    QTest::newRow("30 free rows, 30 months")
        << 20 << 50 << "30" << QList<int>{1} << QStringList{Filled};
    QTest::newRow("1 month") << 0 << 2000 << "1" << QList<int>{1, 1}
                             << QStringList{"\"Number of months\" must be greater than one",
                                            NotEntered};
    // 2 cancels the question about the long term, and 1 closes the note after it.
    QTest::newRow("121 months, Cancel")
        << 0 << 2000 << "121" << QList<int>{2, 1}
        << QStringList{"121 months is about  10 years.", NotEntered};
}

void TestTableFiller::refusalWritesNothing()
{
    QFETCH(int, existing);
    QFETCH(int, tableRows);
    QFETCH(QString, months);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    Session s(existing);
    for (int a : answers)
        s.box.expect(a);
    // The last message tells whether the row expects a filling, and the checks below turn on it.
    const bool fills = messages.last() == Filled;
    // The expense argument is left out here; a caller that does not show the figure need not pass
    // one.
    QCOMPARE(TableFilling::FillTable(s.state, {"100", "1/15/1995", months, "Premium"}, tableRows),
             fills ? 0 : 1);
    QCOMPARE(s.box.texts(), messages);
    QVERIFY(s.box.unexpected.isEmpty());
    QCOMPARE(s.state.CategoryData.rowEmpty(existing + 1), !fills);
    // The one row of the data that fills goes up to the table's end, 20 + 30 = 50, so tableRows is
    // also the new count.
    QCOMPARE(s.state.CategoryRowCount, fills ? tableRows : existing);
    QCOMPARE(s.state.DataChanged, fills ? 1 : 0);
}

// A row past the table's last is a failure part-way: the report, then the
// category as its file has it.
void TestTableFiller::failurePartWayReloadsCategory()
{
    // The call claims 2010 rows, so 1995 + 10 = 2005 passes the check for space, but the table
    // ends at 2000. Rows 1996 to 2000 are written before row 2001 fails.
    Session s(1995);
    // The file holds one record, unlike the 1995 rows in memory, so a count of 1 afterwards proves
    // that the reload took place.
    TestDir::write("TRUCK.DT4", InsuranceHeader + "\"3/1/1995\",\"Premium\",\"80\",,,,,\r\n");
    s.box.expect(1);
    QCOMPARE(TableFilling::FillTable(s.state, {"100", "1/15/1995", "10", "Premium"}, 2010), 1);
    QCOMPARE(s.box.texts(), QStringList{"Error filling data into table:  Subscript out of range "
                                        "(Error #9-5-2001-1) Will re-load original data..."});
    // A failure has the error title, unlike the refusals, which have the ordinary one.
    QCOMPARE(s.box.shown[0].title, QString("Ruvex Error"));
    QCOMPARE(s.state.CategoryRowCount, 1);
    QCOMPARE(s.row(1), (QStringList{"3/1/1995", "Premium", "80"}));
    // Neither the rows written before the failure nor the old ones in memory are left over.
    QVERIFY(s.state.CategoryData.rowEmpty(2));
    // Memory matches the file again, so there is nothing to save.
    QCOMPARE(s.state.DataChanged, 0);
    QCOMPARE(s.ui.busy, 0);
}

void TestTableFiller::sharesAddUpToTheTotal_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expense");
    QTest::newRow("1000 over 12") << "1000" << 12 << "83.33"
                                  << "83.37"
                                  << "$83.33 (last month $83.37)";
    // Two shares of 13.33 make 26.66, so the last month is a cent higher.
    QTest::newRow("40 over 3") << "40" << 3 << "13.33"
                               << "13.34"
                               << "$13.33 (last month $13.34)";
    // 6.67 is rounded up from 6.667. Two of those make 13.34, so the last month is a cent lower.
    QTest::newRow("20 over 3, share rounded up") << "20" << 3 << "6.67"
                                                 << "6.66"
                                                 << "$6.67 (last month $6.66)";
    // When the months are equal, the expense has no part about the last one.
    QTest::newRow("even split") << "100" << 4 << "25."
                                << "25."
                                << "$25.00";
    // 0.05 / 3 rounds up to 0.02, which leaves 0.01. The table drops the zero before the point,
    // while the expense keeps it.
    QTest::newRow("cents over months") << "0.05" << 3 << ".02"
                                       << ".01"
                                       << "$0.02 (last month $0.01)";
    // 0.03 / 5 = 0.006 would round to a cent, and four of those would already exceed the total.
    // The shares are therefore 0.00 and the last month takes all three cents.
    QTest::newRow("fewer cents than months") << "0.03" << 5 << "0.00"
                                             << ".03"
                                             << "$0.00 (last month $0.03)";
    // The largest amount that fits the ten characters of the cost box. Six shares make 8571428.58,
    // leaving 1428571.41.
    QTest::newRow("largest cost") << "9999999.99" << 7 << "1428571.43"
                                  << "1428571.41"
                                  << "$1428571.43 (last month $1428571.41)";
    // 119 x 102.88 = 12242.72, so the small rounding in each month adds up to 7 cents in the last.
    QTest::newRow("ten years") << "12345.67" << 120 << "102.88"
                               << "102.95"
                               << "$102.88 (last month $102.95)";
}

// The rows add up to the total to the cent; the monthly expense says when the
// last month differs.
void TestTableFiller::sharesAddUpToTheTotal()
{
    QFETCH(QString, cost);
    QFETCH(int, months);
    QFETCH(QString, share);
    QFETCH(QString, last);
    QFETCH(QString, expense);
    Session s;
    s.box.expect(1);
    QString shown;
    QCOMPARE(TableFilling::FillTable(s.state, {cost, "1/15/1995", QString::number(months), "P"},
                                     2000, &shown),
             0);
    QCOMPARE(shown, expense);
    // Each cost is rounded to whole cents before it is added, so binary fractions cannot build up
    // over 120 rows and hide or fake a difference.
    long long cents = 0;
    for (int r = 1; r <= months; ++r) {
        QCOMPARE(s.row(r)[2], r < months ? share : last);
        cents += std::llround(Text::value(s.row(r)[2]) * 100);
    }
    QCOMPARE(cents, std::llround(Text::value(cost) * 100));
    QVERIFY(s.state.CategoryData.rowEmpty(months + 1));
}

// The filled rows go below the last row that holds anything, loaded or typed
// since, whatever CategoryRowCount says.
void TestTableFiller::fillsBelowEveryRowShown_data()
{
    // loaded rows are counted in CategoryRowCount; typed lists row numbers that are written
    // without touching the count; first is where the filling should begin.
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QList<int>>("typed");
    QTest::addColumn<int>("first");
    QTest::newRow("row typed below the loaded ones") << 36 << QList<int>{37} << 38;
    // Rows 37 to 39 stay empty. The filling does not use the gap but starts below row 40.
    QTest::newRow("typed after a gap") << 36 << QList<int>{40} << 41;
    QTest::newRow("typed into an empty table") << 0 << QList<int>{1, 2} << 3;
    QTest::newRow("nothing typed") << 36 << QList<int>{} << 37;
}

void TestTableFiller::fillsBelowEveryRowShown()
{
    QFETCH(int, loaded);
    QFETCH(QList<int>, typed);
    QFETCH(int, first);
    Session s(loaded);
    // The cells are written directly and the count is left as it was, as when the user has typed
    // rows since loading.
    for (int r : typed) {
        s.state.CategoryData(1, r) = FieldValue::text("3/3/2026");
        s.state.CategoryData(2, r) = FieldValue::text("MANUAL ROW");
        s.state.CategoryData(3, r) = FieldValue::text("55");
    }
    s.box.expect(1);
    QCOMPARE(TableFilling::FillTable(s.state, {"20.00", "1/15/1995", "2", "Premium"}, 2000), 0);
    for (int r : typed)
        QCOMPARE(s.row(r), (QStringList{"3/3/2026", "MANUAL ROW", "55"}));
    QCOMPARE(s.row(first), (QStringList{"1/15/95", "Premium", "10."}));
    QCOMPARE(s.row(first + 1), (QStringList{"2/15/95", "Premium", "10."}));
    QVERIFY(s.state.CategoryData.rowEmpty(first + 2));
    // The count now takes in the typed rows too, so they are not left out when the table is saved.
    QCOMPARE(s.state.CategoryRowCount, first + 1);
    // The rows the table offers are counted from the same row.
    s.box.reset();
    s.box.expect({1, 1});
    // Rows up to first + 1 are taken, so a table of first + 2 rows has one free row for two
    // months. Counted from the loaded rows alone, there would seem to be enough.
    QCOMPARE(TableFilling::FillTable(s.state, {"20", "1/15/1995", "2", "Premium"}, first + 2), 1);
    QCOMPARE(s.box.texts(), (QStringList{TooManyRows, NotEntered}));
}

void TestTableFiller::keyFilters()
{
    // A filter takes the code of a typed character and returns the code to enter, or 0 to drop it.
    QCOMPARE(TableFilling::costKey('7'), int('7'));
    QCOMPARE(TableFilling::costKey('.'), int('.'));
    QCOMPARE(TableFilling::costKey(','), 0);
    // 8 is backspace. It has to pass, or typing errors could not be removed.
    QCOMPARE(TableFilling::costKey(8), 8);
    QCOMPARE(TableFilling::monthsKey('.'), 0);
    // Text stands between quotes in the category file, where a quote inside it would end the field
    // early, so a comma is entered instead.
    QCOMPARE(TableFilling::descriptionKey('"'), int(','));

    Session s;
    TableFiller window(s.state, nullptr, 2000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* cost = window.findChild<QLineEdit*>("CostBox");
    auto* months = window.findChild<QLineEdit*>("MonthsBox");
    auto* description = window.findChild<QLineEdit*>("DescriptionBox");
    auto* date = window.findChild<QLineEdit*>("DateBox");
    // The comma, the letter and the minus sign are dropped, which leaves 123.5.
    QTest::keyClicks(cost, "1,2a3.5-");
    QCOMPARE(cost->text(), QString("123.5"));
    QTest::keyClick(cost, Qt::Key_Backspace);
    QCOMPARE(cost->text(), QString("123."));
    QTest::keyClicks(months, "1x2.4");
    QCOMPARE(months->text(), QString("124"));
    QTest::keyClicks(description, "Say \"hi\"");
    QCOMPARE(description->text(), QString("Say ,hi,"));
    // The date box has no filter, so a bad date goes in as typed and is left to FillerTest.
    QTest::keyClicks(date, "x1/2-95");
    QCOMPARE(date->text(), QString("x1/2-95"));
    QCOMPARE(cost->maxLength(), 10);
    QCOMPARE(months->maxLength(), 3);
    QCOMPARE(description->maxLength(), 50);
    // The eight characters already there count towards the limit, so 42 of these 60 go in.
    QTest::keyClicks(description, QString(60, 'q'));
    QCOMPARE(description->text().size(), 50);
}

void TestTableFiller::windowTestsAndEnters()
{
    Session s;
    TableFiller window(s.state, nullptr, 2000);
    QCOMPARE(window.windowTitle(), QString("Table Filler"));
    QCOMPARE(window.helpSection(), QString("fill"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* label = window.findChild<QLabel*>("ExpenseLabel");
    // The label's text before the first test; from then on it holds an expense or is empty.
    QCOMPARE(label->text(), QString("@@@"));

    // Keyboard order: description, cost, date, months, then the buttons.
    QStringList order;
    QWidget* w = window.findChild<QLineEdit*>("DescriptionBox");
    // Follows the focus chain from the description box. The chain also holds labels and other
    // widgets that Tab does not stop at, so the inner loop passes over them before a name is
    // noted.
    for (int k = 0; k < 7; ++k, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"DescriptionBox", "CostBox", "DateBox", "MonthsBox", "TestButton",
                                 "EnterButton", "CloseButton"}));
    // A name ending in a colon shows that the box takes it from its caption, which lets a screen
    // reader announce the box.
    for (const char* name : {"DescriptionBox", "CostBox", "DateBox", "MonthsBox"}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(
            window.findChild<QLineEdit*>(QString::fromLatin1(name)));
        QVERIFY(a && a->text(QAccessible::Name).endsWith(':'));
    }

    QTest::keyClicks(window.findChild<QLineEdit*>("DescriptionBox"), "Premium");
    QTest::keyClicks(window.findChild<QLineEdit*>("CostBox"), "1000");
    QTest::keyClicks(window.findChild<QLineEdit*>("DateBox"), "1/15/1995");
    // One month is refused, so the label's clearing can be seen first; typing 2 behind it later
    // makes 12.
    QTest::keyClicks(window.findChild<QLineEdit*>("MonthsBox"), "1");
    s.box.expect(1);
    QTest::mouseClick(window.findChild<QPushButton*>("TestButton"), Qt::LeftButton);
    QCOMPARE(label->text(), QString());
    QTest::keyClicks(window.findChild<QLineEdit*>("MonthsBox"), "2");
    // Return in a box is the Test button.
    QTest::keyClick(window.findChild<QLineEdit*>("MonthsBox"), Qt::Key_Return);
    QCOMPARE(label->text(), QString("$83.33 (last month $83.37)"));
    // Read with its caption by a screen reader.
    QAccessibleInterface* expense = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(expense->text(QAccessible::Name), QString("Monthly Expense"));
    QCOMPARE(expense->text(QAccessible::Description), QString("$83.33 (last month $83.37)"));
    // Testing works the figures out but leaves the table alone.
    QVERIFY(s.state.CategoryData.rowEmpty(1));

    s.box.expect(1);
    QTest::mouseClick(window.findChild<QPushButton*>("EnterButton"), Qt::LeftButton);
    // The first text is still there from the failed test above; entering added the second.
    QCOMPARE(s.box.texts(), (QStringList{"\"Number of months\" must be greater than one", Filled}));
    // Row 11 has the ordinary share, and row 12, the last month, has the remainder.
    QCOMPARE(s.row(11), (QStringList{"11/15/95", "Premium", "83.33"}));
    QCOMPARE(s.row(12), (QStringList{"12/15/95", "Premium", "83.37"}));
    // Entering leaves the window open for another filling; the Close button ends it.
    QVERIFY(window.isVisible());
    QTest::mouseClick(window.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(s.box.unexpected.isEmpty());
}

// Through the main window: the rows go where its table's edits go, and its
// table shows them at once.
void TestTableFiller::rowsShowInMainTable()
{
    RuvexFixture f;
    // Set before the start, so that the dates loaded and the dates filled in are read against the
    // same day.
    f.state.today = [] { return QDate(1999, 6, 1); };
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(4));
    TestDir::write("TRUCK.DT4", InsuranceHeader + "\"3/1/1995\",\"Premium\",\"80\",,,,,\r\n");
    f.start();
    // The dialog is given the main table's own row count, so the check for space fits what is on
    // screen.
    TableFiller window(f.state, f.window.get(), f.window->table()->rowCount());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 800 twips below the main window's top, centred over it.
    const int offset = ModalWindow::twipsToPixels(800, window.screen()->logicalDotsPerInchY());
    // The window manager may place the window some time after it is shown, so the position is
    // waited for.
    QTRY_COMPARE(window.frameGeometry().top(), f.window->frameGeometry().top() + offset);
    QCOMPARE(window.frameGeometry().center().x(), f.window->frameGeometry().center().x());

    QTest::keyClicks(window.findChild<QLineEdit*>("DescriptionBox"), "Licence");
    QTest::keyClicks(window.findChild<QLineEdit*>("CostBox"), "100");
    QTest::keyClicks(window.findChild<QLineEdit*>("DateBox"), "11/28/1995");
    QTest::keyClicks(window.findChild<QLineEdit*>("MonthsBox"), "4");
    f.box.expect(1);
    QTest::mouseClick(window.findChild<QPushButton*>("EnterButton"), Qt::LeftButton);
    QCOMPARE(f.box.texts(), QStringList{Filled});
    // Row 1 is the record from the file, so the four new ones take rows 2 to 5. The screen shows
    // four-digit years, although the filling writes short ones with today in 1999.
    QCOMPARE(f.shown(2, 1), QString("11/28/1995"));
    QCOMPARE(f.shown(5, 1), QString("02/28/1996"));
    QCOMPARE(f.shown(5, 2), QString("Licence"));
    QCOMPARE(f.shown(5, 3), QString("$25.00"));
    // The main table has followed the selection to the last filled row.
    QCOMPARE(f.window->table()->currentRow(), 5);
    QCOMPARE(f.state.CategoryRowCount, 5);
    QCOMPARE(f.state.DataChanged, 1);
    window.close();

    // Saved and read again, the short years come back in their century.
    f.window->save();
    // Loading replaces the rows in memory with those of the file, so the next check is on what was
    // really saved.
    QCOMPARE(LoadCategory(f.state, 4), 0);
    QCOMPARE(f.state.CategoryData.text(1, 5), QString("2/28/1996"));
    QVERIFY(f.box.unexpected.isEmpty());
}

// Insurance with 36 rows loaded and row 37 typed; Fill... answered Yes at the
// unsaved-changes question: the typed row stays, on screen and in the file.
void TestTableFiller::typedRowSurvivesFillAndSave()
{
    RuvexFixture f;
    f.state.today = [] { return QDate(2026, 6, 1); };
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(4));
    QByteArray loaded;
    // Months run from 1 to 12 and the year moves on after each twelve: row 1 is 1/1/2023 and row
    // 36 is 12/1/2025.
    for (int r = 1; r <= 36; ++r)
        loaded += "\"" + QByteArray::number((r - 1) % 12 + 1) + "/1/" +
                  QByteArray::number(2023 + (r - 1) / 12) + "\",\"Premium\",\"50\",,,,,\r\n";
    TestDir::write("TRUCK.DT4", InsuranceHeader + loaded);
    f.start();
    // Typing marks the data as changed, which brings up the question when the dialog is asked for.
    f.type(37, 1, "3/3/2026");
    f.type(37, 2, "MANUAL ROW");
    f.type(37, 3, "55");
    // The dialog runs inside the click that opens it, so what to do in it has to be set
    // beforehand.
    f.onDialog = [](QDialog& d) {
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit*>("CostBox"), "20.00");
        QTest::keyClicks(d.findChild<QLineEdit*>("DateBox"), "4/3/2026");
        QTest::keyClicks(d.findChild<QLineEdit*>("MonthsBox"), "2");
        QTest::keyClicks(d.findChild<QLineEdit*>("DescriptionBox"), "Filled");
        QTest::mouseClick(d.findChild<QPushButton*>("EnterButton"), Qt::LeftButton);
    };
    // 6 is Yes to the question about unsaved data, and 1 closes the note after filling.
    f.box.expect({6, 1});
    QTest::mouseClick(f.window->bButton(3), Qt::LeftButton);
    QCOMPARE(f.box.texts(), (QStringList{"Data has changed, but has not been saved.  Continue "
                                         "anyway?",
                                         Filled}));
    // The typed row is still in place, and the new ones follow directly below it.
    QCOMPARE(f.shown(37, 2), QString("MANUAL ROW"));
    QCOMPARE(f.shown(38, 2), QString("Filled"));
    QCOMPARE(f.shown(39, 1), QString("05/03/2026"));
    f.window->save();
    const QByteArray saved = TestDir::read("TRUCK.DT4");
    // The loaded records are written back byte for byte.
    QVERIFY(saved.startsWith(InsuranceHeader + loaded));
    // Splitting at the line feed leaves the carriage return on each record and an empty piece at
    // the end, so nothing follows the third record. The typed date keeps its four-digit year,
    // while the filled ones are short.
    QCOMPARE(saved.mid(InsuranceHeader.size() + loaded.size()).split('\n'),
             (QList<QByteArray>{"\"3/3/2026\",\"MANUAL ROW\",\"55\",,,,,\r",
                                "\"4/3/26\",\"Filled\",\"10.\",,,,,\r",
                                "\"5/3/26\",\"Filled\",\"10.\",,,,,\r", ""}));
    QVERIFY(f.box.unexpected.isEmpty());
}

// The later cases open windows, so the test needs the QApplication that QTEST_MAIN makes.
QTEST_MAIN(TestTableFiller)
#include "tst_tablefiller.moc"
