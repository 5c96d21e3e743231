/*
 * Checks the maintenance warning logic with Qt Test, from category table rows and file headers to
 * the state and colours shown. The data runs through numbered text slots in the settings:
 * FindHighestMile fills slot 40, FindNextScheduled fills 41 and 42, and LoadWarningData fills the
 * same three from the headers of a .DT1 and a .DT2 file. UpdateMaintenanceWarning then weighs them
 * against the margins in slots 25 and 27 to 29 and the switch in slot 30, and leaves its verdict
 * in slot 43 for shownState. It therefore has to run after the slots are filled. The cell
 * functions judge a table row directly and do not need slots 41 to 43.
 */
#include "data/AppState.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

using namespace mainapp;

using namespace MaintenanceWarning;

namespace {

// Day margins in the tables below count from this date: 3/25/2024 is 10 days ahead and 3/29/2024
// is 14. Changing it shifts the expected states.
const QDate Today(2024, 3, 15);

// The box is declared before the state because members are built in declaration order and the
// state's constructor takes the box.
struct Fixture {
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    Fixture()
    {
        // Replaces the date source, so results do not depend on the day the tests run.
        state.today = [] { return Today; };
    }
};

// Rows as comma-separated fields from field 1; an empty entry is an empty row.
void fillRows(AppState& state, const QStringList& rows)
{
    // Starts from an empty table, so cells left unset below really count as empty.
    state.CategoryData.clear();
    for (int r = 0; r < rows.size(); ++r) {
        // The split keeps empty parts, which is what lets a row skip fields: ",,50000" gives two
        // empty entries and then 50000 in field 3.
        const QStringList fields = rows[r].split(QLatin1Char(','));
        for (int f = 0; f < fields.size(); ++f) {
            // Empty entries are not written at all, so "" yields a row with no cell set. Cells are
            // addressed field first, then row, both counted from 1.
            if (!fields[f].isEmpty())
                state.CategoryData(f + 1, r + 1) = FieldValue::text(fields[f]);
        }
    }
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. The slots build
// their own Fixture, so no settings or table content pass from one row to the next.
class TestMaintenanceWarning : public QObject {
    Q_OBJECT
private slots:
    void findHighestMile_data();
    void findHighestMile();
    void findNextScheduled_data();
    void findNextScheduled();
    void findNextScheduledWithoutEmptyRun();
    void updateWarning_data();
    void updateWarning();
    void loadWarningData_data();
    void loadWarningData();
    void noFuelFileNeverWarnsByReading();
    void warningDataKeepsNothingOfTheFiles();
    void cellState_data();
    void cellState();
    void cellColourRequest();
    void cellColourRequestFailure();
    void colours();
    void accentColour_data();
    void accentColour();
};

// Rows hold a date, a start reading and an end reading. The expected text includes the leading
// space that a non-negative number gets when it is written to the slot, and the comparison is
// exact.
void TestMaintenanceWarning::findHighestMile_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("slot40");
    QTest::newRow("no rows") << QStringList() << " 0";
    QTest::newRow("one fill-up") << QStringList{"1/5/1995,45000,45210"} << " 45210";
    // Both reading fields count: 45480 is a start reading and exceeds both end readings, 45210 and
    // 45100.
    QTest::newRow("start above end")
        << QStringList{"1/5/1995,45480,45210", "1/9/1995,45000,45100"} << " 45480";
    QTest::newRow("decimal reading") << QStringList{"1/5/1995,45000,45210.5"} << " 45210.5";
    // The scan goes on past one or two empty rows, so 300 in row 4 is still found.
    QTest::newRow("two empty rows are a gap")
        << QStringList{"1/5/1995,100,200", "", "", "1/9/1995,200,300"} << " 300";
    // The third empty row in a row stops the scan, so the 300 below it is never reached and 200
    // stands.
    QTest::newRow("three empty rows end the table")
        << QStringList{"1/5/1995,100,200", "", "", "", "1/9/1995,200,300"} << " 200";
    // The note sits in field 6 of row 4. It breaks the run of empty rows into two and two, so the
    // count starts again and row 7 is reached.
    QTest::newRow("notes alone keep a row")
        << QStringList{"1/5/1995,100,200", "", "", ",,,,,note", "", "", "1/9/1995,200,300"}
        << " 300";
}

void TestMaintenanceWarning::findHighestMile()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, slot40);
    Fixture fx;
    fillRows(fx.state, rows);
    // The return value is only a status, 0 for no error. The reading itself is found in slot 40.
    QCOMPARE(FindHighestMile(fx.state), 0);
    QCOMPARE(fx.state.settings[40], slot40);
    QVERIFY(fx.box.shown.isEmpty());
}

void TestMaintenanceWarning::findNextScheduled_data()
{
    // Fields: 1 date scheduled, 2 date done, 3 reading scheduled, 4 reading done.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("slot41");
    QTest::addColumn<QString>("slot42");
    // With nothing open, the slots hold a reading and a date so far off that later comparisons
    // against normal margins stay quiet.
    QTest::newRow("no rows") << QStringList() << " 999999"
                             << "1/1/9999";
    // Date and reading are minimised separately and may come from different rows: 4/1/2024 is in
    // the second row, 51000 in the first.
    QTest::newRow("earliest and lowest of open rows")
        << QStringList{"6/1/2024,,51000", "4/1/2024,,52000", "5/1/2024,,53000"} << " 51000"
        << "4/1/2024";
    // Slot 42 receives the cell's own text, not a reformatted date, so the leading zeros and the
    // two-digit year survive.
    QTest::newRow("date kept as typed") << QStringList{"04/01/24"} << " 999999"
                                        << "04/01/24";
    // A completed row drops out for both results: neither its earlier date nor its lower reading
    // of 51000 is used.
    QTest::newRow("done date skips the row")
        << QStringList{"4/1/2024,3/30/2024,51000", "6/1/2024,,52000"} << " 52000"
        << "6/1/2024";
    // A 1 in field 4 is enough to mark the row done, even with no done date. Otherwise 1/1/2020
    // and 100 would win.
    QTest::newRow("done reading of 1 skips the row") << QStringList{"1/1/2020,,100,1"} << " 999999"
                                                     << "1/1/9999";
    // February 30 is not a date, so field 2 does not count as done, although it is not empty.
    QTest::newRow("invalid done date keeps the row open")
        << QStringList{"4/1/2024,2/30/2024,51000"} << " 51000"
        << "4/1/2024";
    // Month 13 and plain words are no dates, and 0 and -5 are no schedule. If they were accepted,
    // -5 would be the lowest reading and hide 52000.
    QTest::newRow("invalid date and zero reading ignored")
        << QStringList{"13/1/2024,,0", "word,,-5", "5/1/2024,,52000"} << " 52000"
        << "5/1/2024";
    QTest::newRow("two empty rows are a gap")
        << QStringList{"6/1/2024,,52000", "", "", "4/1/2024,,51000"} << " 51000"
        << "4/1/2024";
    QTest::newRow("three empty rows end the table")
        << QStringList{"6/1/2024,,52000", "", "", "", "4/1/2024,,51000"} << " 52000"
        << "6/1/2024";
    // Here the note is in field 8, the last one needed to tell an empty row from a used one. Rows
    // 2 and 3 and rows 5 and 6 stay separate gaps.
    QTest::newRow("a note keeps a row")
        << QStringList{"6/1/2024,,52000", "", "", ",,,,,,,note", "", "", "4/1/2024,,51000"}
        << " 51000"
        << "4/1/2024";
}

void TestMaintenanceWarning::findNextScheduled()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, slot41);
    QFETCH(QString, slot42);
    Fixture fx;
    fillRows(fx.state, rows);
    QCOMPARE(FindNextScheduled(fx.state), 0);
    QCOMPARE(fx.state.settings[41], slot41);
    QCOMPARE(fx.state.settings[42], slot42);
    QVERIFY(fx.box.shown.isEmpty());
}

void TestMaintenanceWarning::findNextScheduledWithoutEmptyRun()
{
    // A table with no run of three empty rows: both passes reach row 2000.
    Fixture fx;
    // One filled cell per row, in a field that holds neither date nor reading, keeps the three-row
    // stop from triggering.
    for (int r = 1; r <= CategoryTable::Rows; ++r)
        fx.state.CategoryData(8, r) = FieldValue::text(QStringLiteral("n"));
    // The only schedule is in the last row. A loop that ended one row early would leave the
    // defaults 999999 and 1/1/9999 in the slots.
    fx.state.CategoryData(1, 2000) = FieldValue::text(QStringLiteral("4/1/2024"));
    fx.state.CategoryData(3, 2000) = FieldValue::text(QStringLiteral("100"));
    QCOMPARE(FindNextScheduled(fx.state), 0);
    QCOMPARE(fx.state.settings[41], QString(" 100"));
    QCOMPARE(fx.state.settings[42], QString("4/1/2024"));
}

// Slot 43 is text: "0" for no warning, "1" for due and "2" for approaching. The shown column is
// what shownState makes of it, which differs from slot 43 when the switch hides the result.
void TestMaintenanceWarning::updateWarning_data()
{
    // Maintenance rows go through FindNextScheduled first; today is 3/15/2024.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("miles");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("slot43");
    QTest::addColumn<int>("shown");

    const QStringList none;
    // The defaults from an empty table are compared like real values: 999999 - 49600 is far more
    // than 500 miles, and the year 9999 far more than 30 days away.
    QTest::newRow("no open schedule") << none << " 49600"
                                      << "Mile"
                                      << "30"
                                      << "500"
                                      << "0"
                                      << "0"
                                      << "0" << int(None);
    // The scheduled day itself is already due, not approaching, even with a margin of 0 days.
    QTest::newRow("dated today, 0 days") << QStringList{"3/15/2024"} << " 0"
                                         << "Mile"
                                         << "0"
                                         << "0"
                                         << "0"
                                         << "0"
                                         << "1" << int(Due);
    QTest::newRow("overdue") << QStringList{"1/2/2024"} << " 0"
                             << "Mile"
                             << "0"
                             << "0"
                             << "0"
                             << "0"
                             << "1" << int(Due);
    // This row and the next two bracket the day margin. At 10 days ahead, margins of 14 and 10
    // warn and 7 does not, so the limit is inclusive.
    QTest::newRow("10 days ahead, 14 days") << QStringList{"3/25/2024"} << " 0"
                                            << "Mile"
                                            << "14"
                                            << "0"
                                            << "0"
                                            << "0"
                                            << "2" << int(Approaching);
    QTest::newRow("10 days ahead, 10 days") << QStringList{"3/25/2024"} << " 0"
                                            << "Mile"
                                            << "10"
                                            << "0"
                                            << "0"
                                            << "0"
                                            << "2" << int(Approaching);
    QTest::newRow("10 days ahead, 7 days") << QStringList{"3/25/2024"} << " 0"
                                           << "Mile"
                                           << "7"
                                           << "0"
                                           << "0"
                                           << "0"
                                           << "0" << int(None);
    // 50000 - 49600 leaves 400 miles, which is within 500.
    QTest::newRow("reading 400 short, 500 miles") << QStringList{",,50000"} << " 49600"
                                                  << "Mile"
                                                  << "0"
                                                  << "500"
                                                  << "0"
                                                  << "0"
                                                  << "2" << int(Approaching);
    // Reaching the scheduled reading is enough; it need not be exceeded.
    QTest::newRow("reading reached") << QStringList{",,50000"} << " 50000"
                                     << "Mile"
                                     << "0"
                                     << "500"
                                     << "0"
                                     << "0"
                                     << "1" << int(Due);
    // 50000 - 49499 leaves 501, one mile outside the margin.
    QTest::newRow("reading 501 short") << QStringList{",,50000"} << " 49499"
                                       << "Mile"
                                       << "0"
                                       << "500"
                                       << "0"
                                       << "0"
                                       << "0" << int(None);
    // 399.5 is rounded to 400 before the comparison, so the 400 miles left just fit. Unrounded,
    // they would not.
    QTest::newRow("miles margin rounded") << QStringList{",,50000"} << " 49600"
                                          << "Mile"
                                          << "0"
                                          << "399.5"
                                          << "0"
                                          << "0"
                                          << "2" << int(Approaching);
    // With the unit Hour the margin comes from slot 29: 400 left is more than 10, and the 500 in
    // slot 28 plays no part.
    QTest::newRow("hour unit ignores miles") << QStringList{",,50000"} << " 49600"
                                             << "Hour"
                                             << "0"
                                             << "500"
                                             << "10"
                                             << "0"
                                             << "0" << int(None);
    // The same 400 left against an hour margin of 400 shows that this limit is inclusive as well.
    QTest::newRow("hour unit uses hours") << QStringList{",,50000"} << " 49600"
                                          << "Hour"
                                          << "0"
                                          << "0"
                                          << "400"
                                          << "0"
                                          << "2" << int(Approaching);
    QTest::newRow("empty unit means miles") << QStringList{",,50000"} << " 49600"
                                            << ""
                                            << "0"
                                            << "500"
                                            << "0"
                                            << "0"
                                            << "2" << int(Approaching);
    // The date is 5 days off, which alone gives approaching, but the reading is reached. Due takes
    // precedence over approaching.
    QTest::newRow("approaching by date, due by reading")
        << QStringList{"3/20/2024,,50000"} << " 50000"
        << "Mile"
        << "14"
        << "0"
        << "0"
        << "0"
        << "1" << int(Due);
    // FindNextScheduled drops the completed row, so slots 41 and 42 hold the far-off defaults.
    // That is why an overdue date and a passed reading give no warning here.
    QTest::newRow("done reading 1 never warns") << QStringList{"1/2/2024,,50000,1"} << " 60000"
                                                << "Mile"
                                                << "30"
                                                << "500"
                                                << "0"
                                                << "0"
                                                << "0" << int(None);
    QTest::newRow("done date never warns") << QStringList{"1/2/2024,1/3/2024,50000"} << " 60000"
                                           << "Mile"
                                           << "30"
                                           << "500"
                                           << "0"
                                           << "0"
                                           << "0" << int(None);
    // Slot 43 still has to become "0": the test puts "2" there beforehand, so switching off must
    // clear an older warning rather than leave it.
    QTest::newRow("switched off") << QStringList{"1/2/2024,,50000"} << " 60000"
                                  << "Mile"
                                  << "0"
                                  << "0"
                                  << "0"
                                  << "1"
                                  << "0" << int(None);
    // Only the exact text "1" skips the checks, but any value of 1 hides them.
    QTest::newRow("switch ' 1' computes, shows nothing") << QStringList{"1/2/2024"} << " 0"
                                                         << "Mile"
                                                         << "0"
                                                         << "0"
                                                         << "0"
                                                         << " 1"
                                                         << "1" << int(None);
    // An empty switch has the value 0, so settings that never stored one get warnings.
    QTest::newRow("empty switch is on") << QStringList{"1/2/2024"} << " 0"
                                        << "Mile"
                                        << "0"
                                        << "0"
                                        << "0"
                                        << ""
                                        << "1" << int(Due);
}

void TestMaintenanceWarning::updateWarning()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, highest);
    QFETCH(QString, unit);
    QFETCH(QString, days);
    QFETCH(QString, miles);
    QFETCH(QString, hours);
    QFETCH(QString, off);
    QFETCH(QString, slot43);
    QFETCH(int, shown);

    Fixture fx;
    // A reference, so that the functions under test see these assignments.
    Settings& s = fx.state.settings;
    s[25] = unit;
    s[27] = days;
    s[28] = miles;
    s[29] = hours;
    s[30] = off;
    s[40] = highest;
    // An old warning is planted here. Rows that expect "0" or "1" then prove that the slot was
    // written, not just left alone.
    s[43] = QStringLiteral("2");
    fillRows(fx.state, rows);
    // Has to come before the update, which reads slots 41 and 42. Slot 40 is set by hand instead,
    // so a row can choose its reading freely.
    QCOMPARE(FindNextScheduled(fx.state), 0);
    QCOMPARE(UpdateMaintenanceWarning(fx.state), 0);
    QCOMPARE(s[43], slot43);
    QCOMPARE(int(shownState(fx.state)), shown);
    QVERIFY(fx.box.shown.isEmpty());
}

// Slot 40 comes from the first field of the fuel header, slots 41 and 42 from the second and third
// fields of the maintenance header. A file that does not exist is no error; a file whose header
// ends early is.
void TestMaintenanceWarning::loadWarningData_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QByteArray>("fuel"); // null: no file
    QTest::addColumn<QByteArray>("maintenance");
    QTest::addColumn<QString>("slot40");
    QTest::addColumn<QString>("slot41");
    QTest::addColumn<QString>("slot42");
    QTest::addColumn<QString>("report");

    // The second and third fields differ from those of the maintenance header, so taking slots 41
    // and 42 from the wrong file would show up.
    const QByteArray fuel = "\" 45210\",\" 999999\",\"1/1/9999\"\r\n";
    const QByteArray maintenance = "\" 45210\",\" 50000\",\"4/1/2024\"\r\n";
    // A null array means that no file is written. QByteArray("") is empty but not null and stands
    // for a file of zero length, which behaves differently.
    const QByteArray noFile;
    QTest::newRow("both headers") << "TRUCK" << fuel << maintenance << " 45210"
                                  << " 50000"
                                  << "4/1/2024"
                                  << "";
    // The extra row holds 99999, more than the header's 45210. Slot 40 staying at 45210 shows that
    // the header is trusted and the rows are not scanned.
    QTest::newRow("rows are not read")
        << "TRUCK" << fuel + "\"1/5/1995\",\"45000\",\"99999\",,,,,\r\n"
        << maintenance << " 45210"
        << " 50000"
        << "4/1/2024"
        << "";
    // Fields are copied as they stand in the file: without quotes there is no leading space, and
    // none is added.
    QTest::newRow("unquoted numbers")
        << "TRUCK" << QByteArray("45210,,\r\n") << QByteArray(",50000,\"1/1/9999\"\r\n") << "45210"
        << "50000"
        << "1/1/9999"
        << "";
    QTest::newRow("no files") << "TRUCK" << noFile << noFile << ""
                              << ""
                              << ""
                              << "";
    // The maintenance header also starts with 45210, yet slot 40 stays empty, so that field is no
    // substitute for the fuel file.
    QTest::newRow("no fuel file") << "TRUCK" << noFile << maintenance << ""
                                  << " 50000"
                                  << "4/1/2024"
                                  << "";
    QTest::newRow("no maintenance file") << "TRUCK" << fuel << noFile << " 45210"
                                         << ""
                                         << ""
                                         << "";
    QTest::newRow("no vehicle") << "" << fuel << maintenance << ""
                                << ""
                                << ""
                                << "";
    // A failed read must not leave the previous vehicle's values to warn.
    QTest::newRow("empty fuel file")
        << "TRUCK" << QByteArray("") << maintenance << ""
        << ""
        << ""
        << "Error loading maintenance warning data:  Input past end of file (Error #62-1--1-0) ";
    // The fuel header was read in full, so slot 40 keeps its value. The maintenance header lacks
    // its third field, and then the 50000 already present is not kept either. In the expected text
    // the figure after 62 is 2 here and 1 for the fuel file.
    QTest::newRow("short maintenance header")
        << "TRUCK" << fuel << QByteArray("\" 45210\",\" 50000\"\r\n") << " 45210"
        << ""
        << ""
        << "Error loading maintenance warning data:  Input past end of file (Error #62-2--1-0) ";
}

void TestMaintenanceWarning::loadWarningData()
{
    QFETCH(QString, base);
    QFETCH(QByteArray, fuel);
    QFETCH(QByteArray, maintenance);
    QFETCH(QString, slot40);
    QFETCH(QString, slot41);
    QFETCH(QString, slot42);
    QFETCH(QString, report);

    TestDir dir;
    // Without a vehicle the files are still written, as TRUCK. The empty slots then result from
    // the empty slot 22 and not from absent files.
    const QString fileBase = base.isEmpty() ? QStringLiteral("TRUCK") : base;
    // Tests for null, not for empty, because the zero-length file has to be created for its error
    // to occur.
    if (!fuel.isNull())
        TestDir::write(fileBase + ".DT1", fuel);
    if (!maintenance.isNull())
        TestDir::write(fileBase + ".DT2", maintenance);

    Fixture fx;
    Settings& s = fx.state.settings;
    s[22] = base;
    // Stands for the values of a vehicle loaded earlier. Rows expecting empty slots fail if the
    // load leaves any of it behind.
    s[40] = s[41] = s[42] = QStringLiteral("stale");
    // The scripted box must know of the message before the call; one it was not told about would
    // count as unexpected.
    if (!report.isEmpty())
        fx.box.expect(1);
    QCOMPARE(LoadWarningData(fx.state), report.isEmpty() ? 0 : 1);
    QCOMPARE(s[40], slot40);
    QCOMPARE(s[41], slot41);
    QCOMPARE(s[42], slot42);
    // Comparing the whole list catches a second report as well as a missing or altered one.
    QCOMPARE(fx.box.texts(), report.isEmpty() ? QStringList() : QStringList{report});
    if (!report.isEmpty()) {
        QCOMPARE(fx.box.shown[0].style, 0);
        QCOMPARE(fx.box.shown[0].title, ProgramTitles::MainError);
    }
    QVERIFY(fx.box.unexpected.isEmpty());
}

void TestMaintenanceWarning::noFuelFileNeverWarnsByReading()
{
    TestDir dir;
    // The date is far off and the reading real, so only the reading could raise a warning.
    TestDir::write("TRUCK.DT2", "\" 0\",\" 50000\",\"1/1/9999\"\r\n");
    Fixture fx;
    Settings& s = fx.state.settings;
    s[22] = QStringLiteral("TRUCK");
    s[28] = QStringLiteral("500");
    QCOMPARE(LoadWarningData(fx.state), 0);
    // The empty slot 40 counts as a reading of 0, which leaves 50000 to go against a margin of
    // 500.
    QCOMPARE(UpdateMaintenanceWarning(fx.state), 0);
    // Qt treats a null and an empty string as equal, so this accepts either.
    QCOMPARE(s[40], QString());
    QCOMPARE(s[43], QString("0"));
}

// The slots hold copies of the header fields: nothing of the files' text
// stays alive through them, however long the files.
void TestMaintenanceWarning::warningDataKeepsNothingOfTheFiles()
{
    TestDir dir;
    QByteArray rows;
    // A row is 57 bytes long, so either file grows to about 5.7 million bytes, and a slot that
    // kept the text alive would stand out clearly.
    for (int r = 0; r < 100000; ++r)
        rows += "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"full tank\",,\r\n";
    TestDir::write("TRUCK.DT1", "\" 45210\",\" 999999\",\"1/1/9999\"\r\n" + rows);
    TestDir::write("TRUCK.DT2", "\" 0\",\" 50000\",\"6/1/2024\"\r\n" + rows);
    Fixture fx;
    Settings& s = fx.state.settings;
    s[22] = QStringLiteral("TRUCK");
    QCOMPARE(LoadWarningData(fx.state), 0);
    QCOMPARE(s[40], QString(" 45210"));
    QCOMPARE(s[41], QString(" 50000"));
    QCOMPARE(s[42], QString("6/1/2024"));
    // The longest value here has 8 characters. A limit of 64 allows for rounding by the allocator,
    // while a string cut from the file in place would report a far larger capacity.
    for (const int slot : {40, 41, 42})
        QVERIFY2(s[slot].capacity() < 64, qPrintable(QString::number(s[slot].capacity())));
}

void TestMaintenanceWarning::cellState_data()
{
    // Slot 40 is 49600, 14 early-warning days, 500 miles, 0 hours; today 3/15/2024.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("expected");

    QTest::newRow("dated today") << "3/15/2024" << 1 << 2 << "0"
                                 << "Mile" << int(Due);
    QTest::newRow("overdue") << "1/2/2024" << 1 << 2 << "0"
                             << "Mile" << int(Due);
    // March 15 plus 14 days is March 29, the last day that still warns; the next row is one day
    // past it.
    QTest::newRow("14 days ahead") << "3/29/2024" << 1 << 2 << "0"
                                   << "Mile" << int(Approaching);
    QTest::newRow("15 days ahead") << "3/30/2024" << 1 << 2 << "0"
                                   << "Mile" << int(None);
    QTest::newRow("not a date") << "2/30/2024" << 1 << 2 << "0"
                                << "Mile" << int(None);
    // Column 3 is judged by the reading: 50000 - 49600 leaves 400 of the 500 miles allowed.
    QTest::newRow("reading within margin") << ",,50000" << 3 << 2 << "0"
                                           << "Mile" << int(Approaching);
    QTest::newRow("reading reached") << ",,49600" << 3 << 2 << "0"
                                     << "Mile" << int(Due);
    // 50101 - 49600 is 501, one more than the margin.
    QTest::newRow("reading beyond margin") << ",,50101" << 3 << 2 << "0"
                                           << "Mile" << int(None);
    // The hour margin is 0, so 400 left is too far, though the mile margin would have covered it.
    QTest::newRow("hour unit uses hours") << ",,50000" << 3 << 2 << "0"
                                          << "Hour" << int(None);
    QTest::newRow("empty unit means miles") << ",,50000" << 3 << 2 << "0"
                                            << "" << int(Approaching);
    // The two columns are judged separately. The reading is due, but the date cell is empty and
    // gets no state from it.
    QTest::newRow("date column ignores reading") << ",,49600" << 1 << 2 << "0"
                                                 << "Mile" << int(None);
    // Being done applies to the row as a whole: a done date quiets the reading cell, and in the
    // next case a done reading quiets the date cell.
    QTest::newRow("done date") << "1/2/2024,1/3/2024,49600" << 3 << 2 << "0"
                               << "Mile" << int(None);
    QTest::newRow("done reading") << "1/2/2024,,49600,1" << 1 << 2 << "0"
                                  << "Mile" << int(None);
    QTest::newRow("empty row") << "" << 1 << 2 << "0"
                               << "Mile" << int(None);
    // Field 2 holds a past date too, but only columns 1 and 3 can carry a state.
    QTest::newRow("other column") << "1/2/2024,1/2/2024" << 2 << 2 << "0"
                                  << "Mile" << int(None);
    // The same overdue row gives no state outside category 2, as other categories use the table
    // for their own rows.
    QTest::newRow("other category") << "1/2/2024" << 1 << 3 << "0"
                                    << "Mile" << int(None);
    QTest::newRow("switched off") << "1/2/2024" << 1 << 2 << "1"
                                  << "Mile" << int(None);
    // The cells are on only while the value of slot 30 is 0.
    QTest::newRow("switch of 2") << "1/2/2024" << 1 << 2 << "2"
                                 << "Mile" << int(None);
    // An empty text has the value 0, so the cells stay on.
    QTest::newRow("empty switch") << "1/2/2024" << 1 << 2 << ""
                                  << "Mile" << int(Due);
}

void TestMaintenanceWarning::cellState()
{
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(int, category);
    QFETCH(QString, off);
    QFETCH(QString, unit);
    QFETCH(int, expected);

    Fixture fx;
    Settings& s = fx.state.settings;
    s[25] = unit;
    s[27] = QStringLiteral("14");
    s[28] = QStringLiteral("500");
    s[29] = QStringLiteral("0");
    s[30] = off;
    s[40] = QStringLiteral(" 49600");
    fx.state.CurrentCategory = category;
    // The row under test is placed second, behind an empty one, so that using a fixed or shifted
    // row index would be noticed.
    fillRows(fx.state, {QString(), row});
    // The namespace must be spelled out: inside this class the plain name cellState finds the test
    // slot first. The same holds for cellColourRequest and accentColour below.
    QCOMPARE(int(MaintenanceWarning::cellState(fx.state, 2, column)), expected);
    // Asking again for the same cell shows that the stop flag overrides whatever state the row
    // has.
    fx.state.FetchStopped = true;
    QCOMPARE(int(MaintenanceWarning::cellState(fx.state, 2, column)), int(None));
}

void TestMaintenanceWarning::cellColourRequest()
{
    Fixture fx;
    fx.state.CurrentCategory = 2;
    fx.state.settings[30] = QStringLiteral("0");
    fillRows(fx.state, {"1/2/2024,,50000"});
    // Not one of the colours used for warnings, so an untouched argument can be told from a
    // painted one.
    const QColor given(1, 2, 3);

    // Columns other than 1 and 3 keep the grid's colours.
    QColor text = given, back = given;
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 1, 2, text, back), 0);
    QCOMPARE(text, given);
    QCOMPARE(back, given);

    // The date is long past, so the cell is due. Both colours are handed back through the
    // arguments, and the return value is only the status.
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 1, 1, text, back), 0);
    QCOMPARE(text, QColor(255, 255, 255));
    QCOMPARE(back, QColor(255, 0, 0));

    // No state still paints column 3: white background, black text.
    text = back = given;
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 1, 3, text, back), 0);
    QCOMPARE(text, QColor(0, 0, 0));
    QCOMPARE(back, QColor(255, 255, 255));

    // The previous call painted over both variables, so they are reset before checking that a
    // stopped fetch leaves them alone.
    text = back = given;
    fx.state.FetchStopped = true;
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 1, 1, text, back), 0);
    QCOMPARE(back, given);
    QVERIFY(fx.box.shown.isEmpty());
}

// The answer to the error box decides what follows: OK lets later requests go on, Cancel sets
// FetchStopped so that a grid asking cell by cell does not repeat the message.
void TestMaintenanceWarning::cellColourRequestFailure()
{
    Fixture fx;
    fx.state.CurrentCategory = 2;
    const QColor given(1, 2, 3);
    QColor text = given, back = given;

    // Answers are used in order: OK for the first failing request, Cancel for the second.
    fx.box.expect({MessageBox::AnswerOk, MessageBox::AnswerCancel});
    // Row 2001 lies one past the end of the table, which makes the lookup fail.
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 2001, 3, text, back), 1);
    QVERIFY(!fx.state.FetchStopped);
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 2001, 1, text, back), 1);
    QVERIFY(fx.state.FetchStopped);
    // A failed request leaves the caller's colours as they were.
    QCOMPARE(text, given);
    QCOMPARE(back, given);
    QCOMPARE(fx.box.shown.size(), 2);
    QCOMPARE(fx.box.shown[0].style, 33);
    // Only the start and the end of the message are compared. The end names the requested row and
    // column, here 2001 and 3.
    QVERIFY(fx.box.shown[0].text.startsWith(
        "Error setting maintenance warning highlights:  Subscript out of range (Error #9-"));
    QVERIFY(fx.box.shown[0].text.endsWith("-2001-3) "));

    // Once stopped, requests are answered quietly.
    QCOMPARE(MaintenanceWarning::cellColourRequest(fx.state, 2001, 1, text, back), 0);
    // Still two boxes: the third request neither failed nor asked again.
    QCOMPARE(fx.box.shown.size(), 2);
    QVERIFY(fx.box.unexpected.isEmpty());
}

void TestMaintenanceWarning::colours()
{
    const QColor red(255, 0, 0), yellow(255, 255, 128), grey(192, 192, 192);
    const QColor white(255, 255, 255), black(0, 0, 0), accent(10, 20, 30);
    auto check = [](const Colours& c, const QColor& text, const QColor& back) {
        return c.text == text && c.background == back;
    };
    // A warning colour wins over the button's selection: with Due or Approaching, neither chosen
    // nor the accent changes the result.
    for (const bool chosen : {false, true}) {
        QVERIFY(check(buttonColours(Due, chosen, accent), white, red));
        QVERIFY(check(buttonColours(Approaching, chosen, accent), black, yellow));
    }
    // Only without a warning does the selection show, as white on the accent colour instead of
    // black on grey.
    QVERIFY(check(buttonColours(None, false, accent), black, grey));
    QVERIFY(check(buttonColours(None, true, accent), white, accent));
    QVERIFY(check(lightColours(Due), white, red));
    QVERIFY(check(lightColours(Approaching), black, yellow));
    // The three palettes agree on Due and Approaching and differ for None: white on grey for a
    // light, black on white for a cell.
    QVERIFY(check(lightColours(None), white, grey));
    QVERIFY(check(cellColours(Due), white, red));
    QVERIFY(check(cellColours(Approaching), black, yellow));
    QVERIFY(check(cellColours(None), black, white));
}

// Slot 8 holds a colour as one decimal number with red in the lowest byte, then green, then blue.
// Anything outside 0 to 16777215 falls back to black.
void TestMaintenanceWarning::accentColour_data()
{
    QTest::addColumn<QString>("slot8");
    QTest::addColumn<QColor>("expected");
    // 8453952 is 64 + 255 * 256 + 128 * 65536. Three different parts make a swap of red and blue
    // visible.
    QTest::newRow("red low byte") << "8453952" << QColor(64, 255, 128);
    QTest::newRow("white") << "16777215" << QColor(255, 255, 255);
    QTest::newRow("empty") << "" << QColor(0, 0, 0);
    QTest::newRow("negative") << "-5" << QColor(0, 0, 0);
    // One more than white, the largest valid value. Masking off the upper bits would also give
    // black here, so the negative row is what shows the range check.
    QTest::newRow("too large") << "16777216" << QColor(0, 0, 0);
}

void TestMaintenanceWarning::accentColour()
{
    QFETCH(QString, slot8);
    QFETCH(QColor, expected);
    Fixture fx;
    fx.state.settings[8] = slot8;
    QCOMPARE(MaintenanceWarning::accentColour(fx.state), expected);
}

// The colour checks need no window system, so the variant without a GUI application is enough. The
// moc file is included below because a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same unit.
QTEST_GUILESS_MAIN(TestMaintenanceWarning)
#include "tst_maintenancewarning.moc"
