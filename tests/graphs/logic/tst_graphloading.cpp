/*
 * Checks how the graph program reads the settings file and the category files into GraphState, and
 * what it makes of absent, damaged or out-of-range values. The tests follow the order of a start:
 * LoadSettings fills the slots, startupVehicleChecks corrects them and returns the window title,
 * and initialiseRunState derives the options and the first range. LoadCategory then replaces a
 * single shared table of rows, so several tests load twice to show that nothing of the earlier
 * load remains. Files are written after the GraphFolder is made, and messages are read from its
 * box.
 */
#include "data/SettingsSlots.h"
#include "graphs/logic/GraphLoading.h"
#include "graphs/logic/GraphState.h"
#include "tests/support/graphs/GraphFiles.h"

#include <QtTest>

using namespace graphs;

using namespace GraphFiles;

class TestGraphLoading : public QObject {
    Q_OBJECT
private slots:
    void noSettingsFileLeavesEverySlotButTheNamesEmpty();
    void emptyCategoryNamesGetTheMainProgramsDefaults();
    void shortSettingsFileIsReportedAndMeansNoVehicle();
    // Qt Test runs the _data function first and then the test once for each row it adds.
    void vehicleChecks_data();
    void vehicleChecks();
    void startValuesOfTheRun();
    void categoryRows_data();
    void categoryRows();
    void missingOrUnnamedCategoryGivesNoRows();
    void cutRecordKeepsTheWholeRowsAndIsRaised();
    void highestMile();
    void nothingIsWritten();
};

void TestGraphLoading::noSettingsFileLeavesEverySlotButTheNamesEmpty()
{
    GraphFolder s;
    LoadSettings(s.state);
    // Every slot stays empty but the category names, which take the main
    // program's defaults.
    const QStringList names = {"Fuel",    "Maint.",   "Repairs",  "Insurance",
                               "License", "Purchase", "Cleaning", "Misc."};
    for (int slot = 1; slot <= Settings::SlotCount; ++slot) {
        // Turns a slot into a category number: slot 16 gives 3 and so "Repairs". Slots outside the
        // eight name slots fall outside 1 to 8 and must be empty.
        const int c = slot - Slot::categoryTitle(1) + 1;
        QCOMPARE(s.state.settings[slot], c >= 1 && c <= 8 ? names[c - 1] : QString());
    }
    QCOMPARE(startupVehicleChecks(s.state), QStringLiteral("Ruvex Graphs"));
    QVERIFY(s.box.shown.isEmpty());
}

void TestGraphLoading::emptyCategoryNamesGetTheMainProgramsDefaults()
{
    GraphFolder s;
    QMap<int, QString> values = truck();
    // Slot 16 is the third category name. A stored name must win over its default, while the empty
    // ones around it are still filled.
    values[16] = "Fixes";
    TestDir::write("RUVEX3DF.DAT", settings(values));
    LoadSettings(s.state);
    const QStringList expected = {"Fuel",    "Maint.",   "Fixes",    "Insurance",
                                  "License", "Purchase", "Cleaning", "Misc."};
    for (int c = 1; c <= 8; ++c)
        QCOMPARE(s.state.settings[Slot::categoryTitle(c)], expected[c - 1]);
    // The main program saved the highest mile for this program to read.
    QCOMPARE(s.state.settings[Slot::HighestReading], QStringLiteral(" 45210"));
    QCOMPARE(startupVehicleChecks(s.state), QStringLiteral("Ruvex Graphs: Work truck"));
}

void TestGraphLoading::shortSettingsFileIsReportedAndMeansNoVehicle()
{
    GraphFolder s;
    // 30 lines: the vehicle slots are there, the file ends before slot 31.
    const QStringList lines = QString::fromLatin1(settings(truck())).split("\r\n");
    TestDir::write("RUVEX3DF.DAT", crlf(lines.mid(0, 30)));
    s.box.expect(MessageBox::AnswerOk);
    LoadSettings(s.state);
    QCOMPARE(s.box.shown.size(), 1);
    QCOMPARE(s.box.shown[0].title, QStringLiteral("Ruvex Graphs Error"));
    QVERIFY(s.box.shown[0].text.contains("Error loading Ruvex defaults for graphing module"));
    // The base name stood within the 30 lines that could be read, yet it is empty: a failed load
    // clears it. The vehicle name survives until startupVehicleChecks finds no base name and
    // clears it too.
    QCOMPARE(s.state.settings[Slot::FileBaseName], QString());
    QCOMPARE(s.state.settings[Slot::VehicleName], QStringLiteral("Work truck"));
    // The default names are filled in even after a failed load.
    QCOMPARE(s.state.settings[Slot::categoryTitle(2)], QStringLiteral("Maint."));
    QCOMPARE(startupVehicleChecks(s.state), QStringLiteral("Ruvex Graphs"));
    QCOMPARE(s.state.settings[Slot::VehicleName], QString());
}

void TestGraphLoading::vehicleChecks_data()
{
    // Each row puts stored into one slot of an otherwise valid truck. The caption, base and name
    // are what the checks must leave, and after is the final content of the changed slot.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");

    const QString truckCaption = "Ruvex Graphs: Work truck";
    const QString none = "Ruvex Graphs";
    // A base name may have at most 8 characters. One that breaks the rules is not shortened but
    // dropped together with the vehicle name, so the title names no vehicle.
    QTest::newRow("base of 9 characters") << 22 << "TRUCKLOAD" << none << ""
                                          << ""
                                          << "";
    QTest::newRow("empty base") << 22 << "" << none << ""
                                << ""
                                << "";
    // This one is exactly 8 characters long, so the length rule alone would let it through; it is
    // refused for pointing outside the folder.
    QTest::newRow("base naming another folder") << 22 << "../TRUCK" << none << ""
                                                << ""
                                                << "";
    QTest::newRow("base of 8 characters") << 22 << "TRUCKS12" << truckCaption << "TRUCKS12"
                                          << "Work truck"
                                          << "TRUCKS12";
    // Two different letters show which end is cut: the first 50 characters stay, and the title
    // uses the shortened name.
    const QString sixty = QString(50, 'N') + QString(10, 'X');
    QTest::newRow("60-character name cut to 50")
        << 7 << sixty << "Ruvex Graphs: " + QString(50, 'N') << "TRUCK" << QString(50, 'N')
        << QString(50, 'N');
    // Only the exact text "Hour" selects hours. A near match, another case or an empty slot
    // becomes "Mile".
    QTest::newRow("Hours") << 25 << "Hours" << truckCaption << "TRUCK"
                           << "Work truck"
                           << "Mile";
    QTest::newRow("mile") << 25 << "mile" << truckCaption << "TRUCK"
                          << "Work truck"
                          << "Mile";
    QTest::newRow("empty unit") << 25 << "" << truckCaption << "TRUCK"
                                << "Work truck"
                                << "Mile";
    QTest::newRow("Hour kept") << 25 << "Hour" << truckCaption << "TRUCK"
                               << "Work truck"
                               << "Hour";
    // February 30 has the form of a date but does not exist, so the slot is emptied while the
    // vehicle stays valid.
    QTest::newRow("invalid start date") << 24 << "2/30/1995" << truckCaption << "TRUCK"
                                        << "Work truck"
                                        << "";
    QTest::newRow("valid start date kept") << 24 << "02/28/1995" << truckCaption << "TRUCK"
                                           << "Work truck"
                                           << "02/28/1995";
    // The thousands comma makes the text non-numeric, and the slot is emptied rather than read as
    // 12.
    QTest::newRow("start mile not numeric") << 23 << "12,000" << truckCaption << "TRUCK"
                                            << "Work truck"
                                            << "";
    // A leading space does not make a number invalid, and the stored text is not rewritten.
    QTest::newRow("start mile kept") << 23 << " 12000.5" << truckCaption << "TRUCK"
                                     << "Work truck"
                                     << " 12000.5";
}

void TestGraphLoading::vehicleChecks()
{
    QFETCH(int, slot);
    QFETCH(QString, stored);
    GraphFolder s;
    QMap<int, QString> values = truck();
    values[slot] = stored;
    TestDir::write("RUVEX3DF.DAT", settings(values));
    LoadSettings(s.state);
    // Must run before the comparisons below, which read the slots it corrects.
    QTEST(startupVehicleChecks(s.state), "caption");
    QTEST(s.state.settings[Slot::FileBaseName], "base");
    QTEST(s.state.settings[Slot::VehicleName], "name");
    QTEST(s.state.settings[slot], "after");
    QVERIFY(s.box.shown.isEmpty());
}

void TestGraphLoading::startValuesOfTheRun()
{
    GraphFolder s;
    // Filled with 7, a value not among the expected ones, so that an option left unset shows up.
    s.state.GraphOptions.fill(7);
    s.state.settings[Slot::StartDate] = "5/1/94";
    s.state.settings[Slot::StartReading] = "12000";
    s.state.settings[Slot::HighestReading] = " 45210.25";
    initialiseRunState(s.state);
    const std::array<int, 22> expected = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QCOMPARE(s.state.GraphOptions, expected);
    QCOMPARE(s.state.LastRange[0], QStringLiteral("05/01/1994"));
    QCOMPARE(s.state.LastRange[1], QStringLiteral("06/15/2026"));
    QCOMPARE(s.state.LastRange[2], QStringLiteral("12000.0"));
    // 45210.25 is exact in binary, so this is a true half and pins the rounding: up to .3, where
    // rounding half to even would give .2.
    QCOMPARE(s.state.LastRange[3], QStringLiteral("45210.3"));

    // A second run on the same state: values that cannot be read must empty the range entries, not
    // leave those of the first run.
    s.state.settings[Slot::StartDate] = "13/45/95";
    s.state.settings[Slot::StartReading] = "";
    s.state.settings[Slot::HighestReading] = "x";
    initialiseRunState(s.state);
    QCOMPARE(s.state.LastRange[0], QString());
    QCOMPARE(s.state.LastRange[2], QString());
    QCOMPARE(s.state.LastRange[3], QString());
}

void TestGraphLoading::categoryRows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("cost");

    // The table stops at 2000 rows and ignores the rest without a message. Row n is dated n days
    // after 1/1/1995 and costs n, so row 2000 falls on 6/23/2000, leap years 1996 and 2000
    // included.
    QTest::newRow("2500 rows give 2000") << category(2500) << 2000 << 2000 << "6/23/2000"
                                         << "2000";
    // "1/4/1995" is the date of row 3. Only the date is emptied; the row still counts and keeps
    // its cost.
    QByteArray ten = category(10);
    ten.replace("\"1/4/1995\"", "\"13/45/95\"");
    QTest::newRow("invalid date emptied") << ten << 10 << 3 << ""
                                          << "3";
    // The replacement also drops the quotes, so an unquoted field with dashes and a two-digit year
    // has to be read as well.
    QByteArray written = category(3);
    written.replace("\"1/3/1995\"", "01-03-95");
    QTest::newRow("date rewritten m/d/yyyy") << written << 3 << 2 << "1/3/1995"
                                             << "2";
    QTest::newRow("header only") << category(0) << 0 << 1 << ""
                                 << "";
    // The last record has all its fields and lacks only the line end, so it counts as a whole row,
    // unlike the cut record tested further down.
    QTest::newRow("last line without its line end")
        << category(3) + "\"1/5/1995\",\"4\",\"row 4\",,,,,\"end\"" << 4 << 4 << "1/5/1995"
        << "4";
}

void TestGraphLoading::categoryRows()
{
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    GraphFolder s;
    s.state.settings[Slot::FileBaseName] = "TRUCK";
    // Rows of an earlier, longer category must not survive.
    TestDir::write("TRUCK.DT4", category(2100));
    // Fills the table to its limit, so that any row the next load fails to clear can be seen.
    LoadCategory(s.state, 4);
    TestDir::write("TRUCK.DT5", file);
    LoadCategory(s.state, 5);
    QTEST(s.state.LoadedRowCount, "count");
    QCOMPARE(s.state.LoadedCategory, 5);
    QTEST(s.state.loadedRow(row)[1], "date");
    QTEST(s.state.loadedRow(row)[2], "cost");
    // With a full table there is no row after the last one to look at.
    if (s.state.LoadedRowCount < GraphState::MaxRows)
        QCOMPARE(s.state.loadedRow(s.state.LoadedRowCount + 1)[2], QString());
    QVERIFY(s.box.shown.isEmpty());
}

void TestGraphLoading::missingOrUnnamedCategoryGivesNoRows()
{
    GraphFolder s;
    s.state.settings[Slot::FileBaseName] = "TRUCK";
    TestDir::write("TRUCK.DT3", category(5));
    LoadCategory(s.state, 3);
    QCOMPARE(s.state.LoadedRowCount, 5);

    // Category numbers outside 1 to 8 are ignored altogether: the rows and the number of the
    // loaded category stay as they were.
    LoadCategory(s.state, 0);
    LoadCategory(s.state, 9);
    QCOMPARE(s.state.LoadedRowCount, 5);
    QCOMPARE(s.state.LoadedCategory, 3);

    // A valid category without a file is different: it clears the rows of category 3.
    LoadCategory(s.state, 6);
    QCOMPARE(s.state.LoadedRowCount, 0);
    QCOMPARE(s.state.loadedRow(1)[2], QString());

    // A base name that reaches outside the folder reads like a missing file.
    QDir().mkdir("sub");
    // The file really exists and holds five rows, so a count of 0 can only mean that the name was
    // refused.
    TestDir::write("sub/X.DT3", category(5));
    s.state.settings[Slot::FileBaseName] = "sub/X";
    LoadCategory(s.state, 3);
    QCOMPARE(s.state.LoadedRowCount, 0);
    QVERIFY(s.box.shown.isEmpty());
}

void TestGraphLoading::cutRecordKeepsTheWholeRowsAndIsRaised()
{
    GraphFolder s;
    s.state.settings[Slot::FileBaseName] = "TRUCK";
    // The seventh record breaks off inside a quoted field, so the input ends before the record
    // does.
    TestDir::write("TRUCK.DT3", category(6) + "\"1/9/1995\",\"7\",\"cut");
    bool raised = false;
    try {
        LoadCategory(s.state, 3);
    } catch (const Failure& f) {
        // Another failure number leaves raised false, so the test accepts only the end-of-input
        // failure.
        raised = f.number == FailureNumber::InputPastEnd;
    }
    QVERIFY(raised);
    QCOMPARE(s.state.LoadedRowCount, 6);
    QCOMPARE(s.state.LoadedCategory, 3);
    QCOMPARE(s.state.loadedRow(6)[2], QStringLiteral("6"));
    // The date and cost of the cut record were readable, but no part of it may stay in the table.
    QCOMPARE(s.state.loadedRow(7)[1], QString());
    QCOMPARE(s.state.loadedRow(7)[2], QString());

    // A single field ends the input before any row is read. The six rows of the previous load must
    // be gone even though this load fails.
    TestDir::write("TRUCK.DT2", "\"1\"");
    raised = false;
    try {
        LoadCategory(s.state, 2);
    } catch (const Failure&) {
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(s.state.LoadedRowCount, 0);
    QCOMPARE(s.state.loadedRow(1)[2], QString());
}

void TestGraphLoading::highestMile()
{
    GraphFolder s;
    s.state.settings[Slot::FileBaseName] = "TRUCK";
    // An old value that must not survive when the fuel file is missing; that case is silent, while
    // the empty file below brings up a message.
    s.state.settings[Slot::HighestReading] = "999";
    loadHighestMile(s.state);
    QCOMPARE(s.state.settings[Slot::HighestReading], QString());

    TestDir::write("TRUCK.DT1", TestDir::fixture("TRUCK_fuel.DT1"));
    loadHighestMile(s.state);
    // Checked first, since two empty texts would also satisfy the comparison below. The expected
    // reading is the first field of the fuel file, without quotes and outer spaces.
    QVERIFY(!s.state.settings[Slot::HighestReading].isEmpty());
    QCOMPARE(s.state.settings[Slot::HighestReading].trimmed(),
             QString::fromLatin1(TestDir::fixture("TRUCK_fuel.DT1").split(',').at(0))
                 .remove('"')
                 .trimmed());

    TestDir::write("TRUCK.DT1", "");
    s.box.expect(MessageBox::AnswerOk);
    loadHighestMile(s.state);
    QCOMPARE(s.state.settings[Slot::HighestReading], QString());
    QVERIFY(s.box.lastText().contains("Error loading high mile"));
}

void TestGraphLoading::nothingIsWritten()
{
    GraphFolder s;
    TestDir::write("RUVEX3DF.DAT", TestDir::fixture("RUVEX3DF_hour.DAT"));
    TestDir::write("TRUCK.DT1", TestDir::fixture("TRUCK_fuel.DT1"));
    TestDir::write("TRUCK.DT3", TestDir::fixture("TRUCK_1252.DT3"));
    // Taken after the test's own files are written and before the first load, so any difference at
    // the end comes from the code under test.
    const QMap<QString, QByteArray> before = snapshot();
    LoadSettings(s.state);
    startupVehicleChecks(s.state);
    initialiseRunState(s.state);
    // Points the loads at the TRUCK files written above, whatever base name the settings gave.
    // Categories other than 1 and 3 have no file here, so the loop covers the missing-file path
    // too.
    s.state.settings[Slot::FileBaseName] = "TRUCK";
    for (int c = 1; c <= 8; ++c)
        LoadCategory(s.state, c);
    loadHighestMile(s.state);
    // Compares names and contents, so a file that was added, removed or changed would show.
    QCOMPARE(snapshot(), before);
}

// Nothing here opens a widget, so a plain core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestGraphLoading)
#include "tst_graphloading.moc"
