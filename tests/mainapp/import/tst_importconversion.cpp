// The conversion of the previous generation's files on small fixture folders:
// tests/fixtures/import holds an old vehicle list of three vehicles and the
// old fuel, repairs and license files of TRUCK.
#include "data/AppState.h"
#include "data/CategoryTable.h"
#include "mainapp/import/ImportConversion.h"
#include "mainapp/import/OldDataFile.h"
#include "mainapp/import/OldVehicleList.h"
#include "tests/support/common/FileSizeLimit.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QDir>
#include <QtTest>

using namespace mainapp;

namespace {
// The message texts below are compared in full, spaces included, so a change of wording in the
// conversion has to be made here as well.
const QString ListNotFoundMessage = "A Ruvex V2.X vehicle list file, \"RUVEX2VS.DAT\", was not "
                                    "found in the current working directory.";
const QString ListOverwriteQuestion =
    "A Ruvex V3.X vehicle list file, \"RUVEX3VS.DAT\", was found in the current working "
    "directory.  Overwrite with converted V2.X file?";
// Ends the report in each outcome tested here, even when no repairs data was converted.
const QString RepairsNote =
    "Note: If \"repairs\" data was imported, then this data was imported to both the "
    "maintenance and repairs categories.  Editing will be necessary to eliminate entries which "
    "are inappropriate to each category.";

// Builds the whole report from its two variable parts. Lines end in a lone carriage return, and
// "DATA CONVERSION: " keeps a blank before its line end.
QString report(const QString& list, const QString& data)
{
    return "VEHICLE LIST CONVERSION:\r" + list + "\r\rDATA CONVERSION: \r" + data + "\r\r" +
           RepairsNote;
}

// title is the category's title from the settings, vehicle the name in the current list, not the
// short name: dataQuestion("Maint.", "Old truck") is asked about TRUCK.DT2.
QString dataQuestion(const QString& title, const QString& vehicle)
{
    return "Existing " + title + " data found for \"" + vehicle +
           "\".  Overwrite with converted V2.X file?";
}

// The last line gets its line end too, so splitting such a file at '\n' leaves one empty piece at
// the end.
QByteArray crlf(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// The current list as the conversion writes it for the fixture's old list:
// three vehicles, then 97 rows without one.
QByteArray convertedList()
{
    // The current order is name, start date, start reading, unit word, short name, whereas the old
    // list has the short name second and the unit last.
    QList<QByteArray> lines{"\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\"",
                            "\"Boat\",\"6/1/1995\",\"300\",\"Hour\",\"BOAT\"",
                            "\"Scooter\",\"7/1/1996\",\"5\",\"\",\"SCOOT\""};
    // A row without a vehicle has three fields holding nothing, written as bare commas, and two
    // empty texts, written as quotes. unitWords checks the same difference in the table.
    while (lines.size() < 100)
        lines.append(",,,\"\",\"\"");
    return crlf(lines);
}

// It shares the short name TRUCK with the old list, so the old data files fit either list. Name,
// date and reading differ, which shows which list a result came from.
const QByteArray ExistingList = "\"Old truck\",\"1/1/1990\",\"100\",\"Mile\",\"TRUCK\"\r\n";

// An empty working folder, a scripted message box and a state with a vehicle open. box has to stay
// above state, which is constructed with it.
struct Fixture {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};

    Fixture()
    {
        // Two-digit years are read within 20 years after today: "95" is 1995,
        // and so is every short year of the old files.
        state.today = [] { return QDate(1999, 6, 1); };
        // Category c has its title in settings[13 + c]: Fuel for 1 is in settings[14], Misc. for 8
        // in settings[21]. The overwrite questions quote these titles.
        for (int c = 1; c <= 8; ++c)
            state.settings[13 + c] = QStringList{"Fuel",    "Maint.",   "Repairs",  "Insurance",
                                                 "License", "Purchase", "Cleaning", "Misc."}[c - 1];
        // The vehicle that is open while the import runs.
        state.settings[7] = "Open car";
        // These values differ from the ones expected for TRUCK, so a converted header that took
        // data from the open vehicle would fail the comparison. oldFiles125GiveCategories1236 also
        // checks that the import leaves them as they are.
        state.settings[22] = "OPEN";
        state.settings[23] = "7";
        state.settings[24] = "2/2/1998";
        state.settings[40] = " 900";
        state.settings[41] = " 1000";
        state.settings[42] = "3/3/1999";
        state.CurrentCategory = 5;
    }

    // Copies the fixture folder in, each name through `rename`.
    static void copyOldFiles(const std::function<QString(QString)>& rename = nullptr)
    {
        const QDir from(QStringLiteral(RUVEX_FIXTURES) + "/import");
        // The target is a bare name, so the copy lands in the current folder. A failed QVERIFY
        // returns from this helper, not from the test that called it, but the test is still marked
        // as failed.
        for (const QString& name : from.entryList(QDir::Files))
            QVERIFY(QFile::copy(from.filePath(name), rename ? rename(name) : name));
    }

    // Sorting by name is case sensitive, with capitals first: "TRUCK.DT6", then "Truck.2dt", then
    // "ruvex2vs.dat". The expected lists are written in that order.
    QStringList files() const { return QDir().entryList(QDir::Files, QDir::Name); }

    // Runs the whole import: the vehicle list, then the data files, then the report, which is both
    // shown in a box and returned. Tests that need the data step alone call ConvertVehicleData()
    // and get its summary without a report box.
    QString run(bool always)
    {
        ImportConversion conversion(state, always);
        return conversion.Import();
    }
};
} // namespace

// Qt Test calls the slots in this order and runs a slot once for each row of the function with the
// same name and "_data". A test that touches files builds its own Fixture, so none depends on what
// another left behind.
class TestImportConversion : public QObject {
    Q_OBJECT
private slots:
    void nothingFound();
    void listQuestion_data();
    void listQuestion();
    void unitWords_data();
    void unitWords();
    void oldFiles125GiveCategories1236();
    void maintenanceRow_data();
    void maintenanceRow();
    void convertsFirst2000Rows_data();
    void convertsFirst2000Rows();
    void unclosedQuoteConvertsCompleteRecords_data();
    void unclosedQuoteConvertsCompleteRecords();
    void fuelHeaderDescribesItsVehicle_data();
    void fuelHeaderDescribesItsVehicle();
    void maintenanceLayoutReachesTheLastRow();
    void cancelAfterTwoConvertedFiles();
    void oldNamesInLowerCaseFound();
    void failedWritesKeepCurrentFiles();
    void unreadableOldListLeavesTheListAlone();
};

void TestImportConversion::nothingFound()
{
    Fixture f;
    // One answer for the notice about the missing old list, one for the report.
    f.box.expect({1, 1});
    const QString text = f.run(false);
    const QString expected = report("V2.X Vehicle List not found",
                                    "Ruvex V3.X vehicle list (RUVEX3VS.DAT) not found.  No data "
                                    "converted.");
    QCOMPARE(text, expected);
    QCOMPARE(f.box.texts(), (QStringList{ListNotFoundMessage, expected}));
    QCOMPARE(f.box.shown[0].style, 0);
    QCOMPARE(f.box.shown[0].title, QString("Ruvex V3.8"));
    QCOMPARE(f.box.shown[1].title, QString("Ruvex V2.X import results"));
    QVERIFY(f.box.unexpected.isEmpty());
    // The failed import must not leave an empty current list behind.
    QVERIFY(f.files().isEmpty());
}

// The question about an existing list has three answers, and they differ in how far they reach: 2
// (Cancel) stops the data step as well, 7 (No) skips the list alone, 6 (Yes) replaces it.
void TestImportConversion::listQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("listResult");
    QTest::addColumn<QString>("dataResult");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("files");

    const QStringList oldFiles{"RUVEX2VS.DAT", "RUVEX3VS.DAT", "TRUCK.1DT", "TRUCK.2DT",
                               "TRUCK.5DT"};
    // Appending keeps the list sorted, since digits come before letters: "TRUCK.5DT" is before
    // "TRUCK.DT1".
    const QStringList converted =
        oldFiles + QStringList{"TRUCK.DT1", "TRUCK.DT2", "TRUCK.DT3", "TRUCK.DT6"};
    // Three old files make four new ones because the repairs file is converted twice: 1DT gives
    // DT1, 2DT gives DT2 and DT3, 5DT gives DT6. None of the four existed, so nothing counts as
    // overwritten.
    const QString four = "Files converted:  4\rFiles overwritten:  0";
    QTest::newRow("Cancel writes nothing") << 2 << "Operation cancelled by user"
                                           << "Not Attempted" << ExistingList << oldFiles;
    // The data of the vehicles in the list there is are converted all the same.
    QTest::newRow("No keeps the list")
        << 7 << "User chose not to overwrite existing Ruvex V3.X file" << four << ExistingList
        << converted;
    QTest::newRow("Yes overwrites it")
        << 6
        << "Ruvex V2.X vehicle list copied to Ruvex V3.X format.  Existing Ruvex V3.X file "
           "overwritten."
        << four << convertedList() << converted;
}

void TestImportConversion::listQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, listResult);
    QFETCH(QString, dataResult);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, files);
    Fixture f;
    Fixture::copyOldFiles();
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    // Two boxes are enough even without "always": the list question and the report. No data
    // question comes up because TRUCK has no current data files yet.
    f.box.expect({answer, 1});
    const QString text = f.run(false);
    QCOMPARE(text, report(listResult, dataResult));
    QCOMPARE(f.box.texts(), (QStringList{ListOverwriteQuestion, text}));
    // The second button is the default, so pressing Enter straight away does not pick the first.
    QCOMPARE(f.box.shown[0].style, 35 + MessageBox::SecondButtonDefault);
    QCOMPARE(f.box.shown[0].title, QString("Ruvex V3.8"));
    QVERIFY(f.box.unexpected.isEmpty());
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), list);
    QCOMPARE(f.files(), files);
}

// Upper and lower case do not matter, but the whole word has to match: the singular "Mile" and "
// miles" with a leading blank both end up as an empty text, like an unknown unit.
void TestImportConversion::unitWords_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("word");
    QTest::newRow("miles") << QByteArray("\"miles\"") << "Mile";
    QTest::newRow("MILES") << QByteArray("\"MILES\"") << "Mile";
    QTest::newRow("Hours") << QByteArray("\"Hours\"") << "Hour";
    QTest::newRow("km") << QByteArray("\"km\"") << "";
    QTest::newRow("Mile") << QByteArray("\"Mile\"") << "";
    QTest::newRow("blank around") << QByteArray("\" miles\"") << "";
    QTest::newRow("nothing") << QByteArray("") << "";
    QTest::newRow("a number") << QByteArray("5") << "";
}

void TestImportConversion::unitWords()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, word);
    VehicleTable table;
    int row = 0;
    // Reading, rearranging and setting the unit words work on one table in turn. Afterwards row 1
    // holds name, date, reading, unit word and short name in fields 1 to 5. A VehicleTable is
    // indexed by row first, then field, both from 1.
    OldVehicleList::read("\"Car\",\"CAR\",\"1/2/1990\",\"100\"," + unit + "\r\n", table, row);
    OldVehicleList::rearrange(table, row);
    OldVehicleList::setUnitWords(table, row);
    QCOMPARE(table.text(1, 4), word);
    // An unmatched unit must be an empty text rather than nothing, because the two are saved
    // differently: quotes for the one, a bare comma for the other.
    QVERIFY(table(1, 4).isText());
    QCOMPARE(table.text(1, 2), QString("1/2/1990"));
    QCOMPARE(table.text(1, 5), QString("CAR"));
    // A row without a vehicle holds two empty texts at its end.
    QVERIFY(table(2, 5).isText() && table(2, 4).isText() && table(2, 1).isNothing());
}

void TestImportConversion::oldFiles125GiveCategories1236()
{
    Fixture f;
    Fixture::copyOldFiles();
    // Kept to prove that converting reads the old file without changing it.
    const QByteArray oldFuel = TestDir::read("TRUCK.1DT");
    f.box.expect(1);
    const QString text = f.run(true);
    // No current list existed, so the sentence about overwriting is missing; the two blanks that
    // would lead up to it stay at the end.
    QCOMPARE(text, report("Ruvex V2.X vehicle list copied to Ruvex V3.X format.  ",
                          "Files converted:  4\rFiles overwritten:  0"));
    QCOMPARE(f.box.texts(), QStringList{text});
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), convertedList());
    QCOMPARE(f.files(),
             (QStringList{"RUVEX2VS.DAT", "RUVEX3VS.DAT", "TRUCK.1DT", "TRUCK.2DT", "TRUCK.5DT",
                          "TRUCK.DT1", "TRUCK.DT2", "TRUCK.DT3", "TRUCK.DT6"}));
    QCOMPARE(TestDir::read("TRUCK.1DT"), oldFuel);

    // The fuel header holds the highest reading of the converted rows, the
    // maintenance header the open schedules of the converted rows (none).
    // Every header describes TRUCK, not the open vehicle: the fuel and the
    // maintenance header carry TRUCK's highest reading and its open schedules
    // (none), the others its name, start date and start reading.
    QCOMPARE(TestDir::read("TRUCK.DT1"),
             crlf({"\" 45480\",\" 999999\",\"1/1/9999\"",
                   "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"full tank\",,",
                   "\"2/1/1995\",\"45210\",\"45480\",\"11.2\",\"1.129\",\"\",,"}));
    // The maintenance layout puts the six old fields into 2 and 4 to 8, leaving 1 and 3 for an
    // open schedule. The converted row fills neither, so the header shows no schedule.
    QCOMPARE(TestDir::read("TRUCK.DT2"),
             crlf({"\" 45480\",\" 999999\",\"1/1/9999\"",
                   ",\"3/5/1995\",,\"45100\",\"oil change\",\"Joe\",\"12.50\",\"synthetic\""}));
    // The repairs layout keeps the same six fields in their old order and adds two empty ones,
    // making eight.
    QCOMPARE(TestDir::read("TRUCK.DT3"),
             crlf({"\"Work truck\",\"5/1/1994\",\"12000\"",
                   "\"3/5/1995\",\"45100\",\"oil change\",\"Joe\",\"12.50\",\"synthetic\",,"}));
    // The license row fills three fields; the other five are written as nothing.
    QCOMPARE(TestDir::read("TRUCK.DT6"), crlf({"\"Work truck\",\"5/1/1994\",\"12000\"",
                                               "\"4/1/1995\",\"plates\",\"45.00\",,,,,"}));

    // The open vehicle is as it was.
    QCOMPARE(f.state.settings[22], QString("OPEN"));
    QCOMPARE(f.state.settings[7], QString("Open car"));
    QCOMPARE(f.state.settings[23], QString("7"));
    QCOMPARE(f.state.settings[24], QString("2/2/1998"));
    QCOMPARE(f.state.settings[40], QString(" 900"));
    QCOMPARE(f.state.settings[41], QString(" 1000"));
    QCOMPARE(f.state.settings[42], QString("3/3/1999"));
    QCOMPARE(f.state.CurrentCategory, 5);
}

// Dates are rewritten as month/day/four-digit year: with today in 1999, "3/5/95" becomes 3/5/1995.
// What is no date turns into an empty text, including month 13, which is not read as a day
// instead.
void TestImportConversion::maintenanceRow_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("done");
    QTest::newRow("two-digit year") << QByteArray("\"3/5/95\"") << QByteArray("\"3/5/1995\"");
    QTest::newRow("dashes") << QByteArray("\"03-05-1995\"") << QByteArray("\"3/5/1995\"");
    QTest::newRow("month 13") << QByteArray("\"13/5/1995\"") << QByteArray("\"\"");
    QTest::newRow("a word") << QByteArray("\"soon\"") << QByteArray("\"\"");
    QTest::newRow("nothing") << QByteArray("") << QByteArray("\"\"");
}

void TestImportConversion::maintenanceRow()
{
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, done);
    Fixture f;
    // The data step takes its vehicles from the current list, so this file is needed even though
    // the list itself is not converted here.
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    TestDir::write("TRUCK.2DT",
                   crlf({"\"h\",\"h\",\"h\"", date + ",\"m\",\"s\",\"x\",12.50,\"n\""}));
    ImportConversion conversion(f.state, true);
    // One old repairs file counts as two converted files, one for each category it feeds.
    QCOMPARE(conversion.ConvertVehicleData(),
             QString("Files converted:  2\rFiles overwritten:  0"));
    QVERIFY(f.box.shown.isEmpty());
    // Piece 0 is the header, piece 1 the first row with its '\r' still on. The unquoted 12.50 is
    // read as a number and written as 12.5, while the quoted "12.50" of the fixture files keeps
    // its digits.
    QCOMPARE(TestDir::read("TRUCK.DT2").split('\n').at(1),
             "," + done + ",,\"m\",\"s\",\"x\",12.5,\"n\"\r");
    QCOMPARE(TestDir::read("TRUCK.DT3").split('\n').at(1),
             done + ",\"m\",\"s\",\"x\",12.5,\"n\",,\r");
}

// A converted file takes at most 2000 rows, and the summary counts the rest: 2500 - 2000 = 500,
// 30000 - 2000 = 28000. Exactly 2000 rows bring no extra line. Old file 6 becomes category 7.
void TestImportConversion::convertsFirst2000Rows_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QString>("summary");
    QTest::newRow("2000 rows fit") << "TRUCK.6DT" << 2000 << QStringList{"TRUCK.DT7"}
                                   << "Files converted:  1\rFiles overwritten:  0";
    QTest::newRow("2500 rows") << "TRUCK.6DT" << 2500 << QStringList{"TRUCK.DT7"}
                               << "Files converted:  1\rFiles overwritten:  0\r"
                                  "TRUCK.DT7 (from TRUCK.6DT) holds its first 2000 rows; 500 rows "
                                  "were left behind";
    // The old repairs file feeds two categories: both files are named.
    QTest::newRow("30000 repairs") << "TRUCK.2DT" << 30000 << QStringList{"TRUCK.DT2", "TRUCK.DT3"}
                                   << "Files converted:  2\rFiles overwritten:  0\r"
                                      "TRUCK.DT2 (from TRUCK.2DT) holds its first 2000 rows; "
                                      "28000 rows were left behind\r"
                                      "TRUCK.DT3 (from TRUCK.2DT) holds its first 2000 rows; "
                                      "28000 rows were left behind";
}

void TestImportConversion::convertsFirst2000Rows()
{
    QFETCH(QString, source);
    QFETCH(int, rows);
    QFETCH(QStringList, targets);
    QFETCH(QString, summary);
    Fixture f;
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    // The second field is the row's number, so the last row kept can be recognised by its content
    // and not just by the line count.
    QByteArray old = "\"h\",\"h\",\"h\"\r\n";
    for (int r = 1; r <= rows; ++r)
        old += "\"1/5/1995\"," + QByteArray::number(r) + ",,,,\"\"\r\n";
    TestDir::write(source, old);
    ImportConversion conversion(f.state, false);
    QCOMPARE(conversion.ConvertVehicleData(), summary);
    QVERIFY(f.box.shown.isEmpty());
    for (const QString& target : targets) {
        const QList<QByteArray> lines = TestDir::read(target).split('\n');
        QCOMPARE(lines.size(), 2002); // the header, 2000 rows and nothing after the last line end
    }
    // With the header at 0, piece 2000 is row 2000. Its six old fields are followed by two empty
    // ones.
    if (source == "TRUCK.6DT")
        QCOMPARE(TestDir::read("TRUCK.DT7").split('\n').at(2000),
                 QByteArray("\"1/5/1995\",2000,,,,\"\",,\r"));
    // The rows left behind are still in the old file, which stays complete.
    QCOMPARE(TestDir::read(source), old);
}

// An unclosed quote runs on through the records after it: only the complete
// records before it are converted.
void TestImportConversion::unclosedQuoteConvertsCompleteRecords_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("converted");
    // The readings are chosen so that the header shows which records counted: 45210 comes from the
    // first record, while 45480 or 45700 would mean that a broken or later one was used.
    const QByteArray head = "\"Work truck\",\"5/1/1994\",\"12000\"\r\n";
    const QByteArray first = "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"ok\"\r\n";
    const QByteArray next = "\"3/1/1995\",\"45480\",\"45700\",\"9.5\",\"1.139\",\"next\"\r\n";
    const QByteArray header = "\" 45210\",\" 999999\",\"1/1/9999\"\r\n";
    const QByteArray row1 = "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"ok\",,\r\n";
    QTest::newRow("in the last record") << head + first + "\"2/1/1995\",\"45210\",\"open\r\n"
                                        << header + row1;
    QTest::newRow("records after it")
        << head + first + "\"2/1/1995\",\"45210\",\"45480\",\"open\r\n" + next + next
        << header + row1;
    // With no complete record the new file still gets its header, with 0 as the highest reading
    // and no rows.
    QTest::newRow("in the first record") << head + "\"1/5/1995\",\"45000\r\n" + next
                                         << QByteArray("\" 0\",\" 999999\",\"1/1/9999\"\r\n");
}

void TestImportConversion::unclosedQuoteConvertsCompleteRecords()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, converted);
    Fixture f;
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    TestDir::write("TRUCK.1DT", old);
    ImportConversion conversion(f.state, true);
    // The loading error is shown once, yet the file still counts as converted, because the records
    // read up to that point are saved.
    f.box.expect(1);
    QCOMPARE(conversion.ConvertVehicleData(),
             QString("Files converted:  1\rFiles overwritten:  0"));
    QCOMPARE(f.box.texts().size(), 1);
    QVERIFY2(f.box.texts()[0].startsWith("Error loading V2.X data:  Input past end of file"),
             qPrintable(f.box.texts()[0]));
    QCOMPARE(TestDir::read("TRUCK.DT1"), converted);
    QCOMPARE(TestDir::read("TRUCK.1DT"), old);
}

// The fuel header's second and third fields: the vehicle's own open
// schedules, as a save of its fuel table would write them.
void TestImportConversion::fuelHeaderDescribesItsVehicle_data()
{
    // The fuel header depends on the maintenance data the vehicle has after the import. An
    // existing schedule is taken over, but when the repairs file is converted too, its rows
    // replace that schedule and the header has to say there is none, although fuel comes before
    // maintenance in the run.
    QTest::addColumn<bool>("ownMaintenance");
    QTest::addColumn<bool>("oldRepairs");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("no maintenance")
        << false << false << QByteArray("\" 45210\",\" 999999\",\"1/1/9999\"\r\n");
    QTest::newRow("its own maintenance file")
        << true << false << QByteArray("\" 45210\",\" 50000\",\"6/1/1999\"\r\n");
    QTest::newRow("maintenance converted too")
        << true << true << QByteArray("\" 45210\",\" 999999\",\"1/1/9999\"\r\n");
}

void TestImportConversion::fuelHeaderDescribesItsVehicle()
{
    QFETCH(bool, ownMaintenance);
    QFETCH(bool, oldRepairs);
    QFETCH(QByteArray, header);
    Fixture f;
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    TestDir::write("TRUCK.1DT", crlf({"\"h\",\"h\",\"h\"",
                                      "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"\""}));
    // An open schedule has its date in field 1 and its reading in field 3. They match the header's
    // 6/1/1999 and 50000, so both sources agree.
    if (ownMaintenance)
        TestDir::write("TRUCK.DT2", crlf({"\" 1\",\" 50000\",\"6/1/1999\"",
                                          "\"6/1/1999\",,\"50000\",,\"tyres\",,,"}));
    if (oldRepairs)
        TestDir::write("TRUCK.2DT", crlf({"\"h\",\"h\",\"h\"",
                                          "\"3/5/1995\",\"45100\",\"oil\",\"Joe\",\"12\",\"\""}));
    // With "always" set, the existing TRUCK.DT2 is replaced without a question, as the check for
    // no boxes below requires.
    ImportConversion conversion(f.state, true);
    conversion.ConvertVehicleData();
    QVERIFY(f.box.shown.isEmpty());
    QVERIFY2(TestDir::read("TRUCK.DT1").startsWith(header), TestDir::read("TRUCK.DT1").constData());
}

void TestImportConversion::maintenanceLayoutReachesTheLastRow()
{
    // Rows far apart, the last of the table among them: each moves to the
    // maintenance layout, the rows between stay empty.
    CategoryTable table;
    // The value names its origin: row 1 holds 11 to 16, row 2000 holds 20001 to 20006. A
    // CategoryTable is indexed by field first, then row, the other way round from the
    // VehicleTable.
    for (const int r : {1, 2000})
        for (int f = 1; f <= OldDataFile::RowFields; ++f)
            table(f, r) = FieldValue::text(QString::number(r * 10 + f));
    int row = 0;
    OldDataFile::toMaintenanceLayout(table, row);
    // Target of each old field: 1 goes to 2, 2 to 4, 6 to 8. The targets overlap the sources, so a
    // move in the wrong order would overwrite a field before it was moved, and the distinct values
    // would show it.
    const int to[] = {2, 4, 5, 6, 7, 8};
    for (const int r : {1, 2000}) {
        QVERIFY(table(1, r).isNothing() && table(3, r).isNothing() && table(9, r).isNothing());
        for (int f = 1; f <= OldDataFile::RowFields; ++f)
            QCOMPARE(table.text(to[f - 1], r), QString::number(r * 10 + f));
    }
    // The neighbours of the two filled rows are the likeliest to be hit by a row that is off by
    // one.
    QVERIFY(table.rowEmpty(2, 9));
    QVERIFY(table.rowEmpty(1999, 9));
}

void TestImportConversion::cancelAfterTwoConvertedFiles()
{
    Fixture f;
    Fixture::copyOldFiles();
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    // The text "kept" marks the files that were there before, so a file left alone can be told
    // from a converted one.
    const QByteArray current = crlf({"\"h\",\"h\",\"h\"", "\"1/1/1999\",\"kept\",,,,,,"});
    TestDir::write("TRUCK.DT2", current);
    TestDir::write("TRUCK.DT3", current);
    // No to the list, then fuel converted, Yes to maintenance, Cancel at repairs.
    f.box.expect({7, 6, 2, 1});
    const QString text = f.run(false);
    // Cancel stops the run but does not undo it. Fuel and maintenance stay converted, and the one
    // overwritten is TRUCK.DT2, since TRUCK.DT1 was new.
    QCOMPARE(text,
             report("User chose not to overwrite existing Ruvex V3.X file",
                    "Operation cancelled by user.\rFiles converted:  2\rFiles overwritten:  1"));
    QCOMPARE(f.box.texts(), (QStringList{ListOverwriteQuestion, dataQuestion("Maint.", "Old truck"),
                                         dataQuestion("Repairs", "Old truck"), text}));
    QCOMPARE(f.box.shown[1].style, 35 + MessageBox::SecondButtonDefault);
    QCOMPARE(f.box.shown[2].title, QString("Ruvex V3.8"));
    QVERIFY(f.box.unexpected.isEmpty());
    QVERIFY(TestDir::read("TRUCK.DT1").contains("full tank"));
    QVERIFY(TestDir::read("TRUCK.DT2").contains("oil change"));
    QCOMPARE(TestDir::read("TRUCK.DT3"), current);
    // The license file comes after repairs, so the run never gets to it.
    QVERIFY(!QFile::exists("TRUCK.DT6"));
}

void TestImportConversion::oldNamesInLowerCaseFound()
{
    Fixture f;
    Fixture::copyOldFiles([](QString name) {
        // One name in each mix: all lower, one capital, the old list lower.
        if (name == "TRUCK.2DT")
            return QString("Truck.2dt");
        return name.toLower();
    });
    f.box.expect(1);
    const QString text = f.run(true);
    QCOMPARE(text, report("Ruvex V2.X vehicle list copied to Ruvex V3.X format.  ",
                          "Files converted:  4\rFiles overwritten:  0"));
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), convertedList());
    // Old files are found whatever their case and keep their spelling. The new names are in
    // capitals, built from the short name TRUCK in the list and not from the name of the old file.
    QCOMPARE(f.files(),
             (QStringList{"RUVEX3VS.DAT", "TRUCK.DT1", "TRUCK.DT2", "TRUCK.DT3", "TRUCK.DT6",
                          "Truck.2dt", "ruvex2vs.dat", "truck.1dt", "truck.5dt"}));
}

void TestImportConversion::failedWritesKeepCurrentFiles()
{
    Fixture f;
    Fixture::copyOldFiles();
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    const QByteArray current = crlf({"\"h\",\"h\",\"h\"", "\"1/1/1999\",\"kept\",,,,,,"});
    TestDir::write("TRUCK.DT1", current);
    // Six boxes open: the list's saving error, one error for each of DT1, DT2, DT3 and DT6, and
    // the report. The list question is not among them because "always" is set.
    f.box.expect({6, 1, 1, 1, 1, 1});
    // Declared outside the block because limit has to end with it, before the checks below, while
    // the report is still needed there.
    QString text;
    {
        // Every write fails once its first bytes are out.
        FileSizeLimit limit(10);
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        text = f.run(true);
    }
    QCOMPARE(text, report("Error saving vehicle list to disk.  Existing Ruvex V3.X file left "
                          "unchanged.",
                          "Files converted:  0\rFiles overwritten:  0"));
    const QStringList texts = f.box.texts();
    QCOMPARE(texts.size(), 6);
    QVERIFY(
        texts[0].startsWith("Error saving vehicle list to disk:  Device I/O error (Error #57-"));
    for (int i = 1; i < 5; ++i)
        QVERIFY2(texts[i].startsWith("Error saving data to disk:  Device I/O error (Error #57-"),
                 qPrintable(texts[i]));
    // A failed save must leave the earlier file whole, not cut off after ten bytes.
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), ExistingList);
    QCOMPARE(TestDir::read("TRUCK.DT1"), current);
    // DT2, DT3 and DT6 did not exist before, and no partial file may remain of them.
    QCOMPARE(f.files(), (QStringList{"RUVEX2VS.DAT", "RUVEX3VS.DAT", "TRUCK.1DT", "TRUCK.2DT",
                                     "TRUCK.5DT", "TRUCK.DT1"}));
}

// Runs on Linux alone: /proc/self/mem opens, but reading from its start fails with an I/O error
// because nothing is mapped at that address.
void TestImportConversion::unreadableOldListLeavesTheListAlone()
{
    // The old list opens but not one vehicle of it can be read: the list
    // there is stays as it was, and the report says why instead of "copied".
    Fixture f;
    // A file the system opens but refuses to read.
    QVERIFY(QFile::link("/proc/self/mem", "RUVEX2VS.DAT"));
    TestDir::write("RUVEX3VS.DAT", ExistingList);
    // Yes to overwriting, then the loading error, then the report. The Yes alone must not touch
    // the current list; it may be replaced once the old one has been read.
    f.box.expect({6, 1, 1});
    const QString text = f.run(false);
    const QStringList texts = f.box.texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0], ListOverwriteQuestion);
    QCOMPARE(texts[1], QString("Error loading vehicle list:  Device I/O error (Error #57-3-0-0) "));
    QCOMPARE(f.box.shown[1].style, 48);
    // The data step still runs with the current list after the failure, but TRUCK has no old files
    // here, so both counts are 0.
    QCOMPARE(text, report("Error: Device I/O error\rError number  57- 3- 0- 0",
                          "Files converted:  0\rFiles overwritten:  0"));
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), ExistingList);
}

QTEST_MAIN(TestImportConversion)
#include "tst_importconversion.moc"
