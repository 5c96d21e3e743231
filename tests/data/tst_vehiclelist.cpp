/*
 * Checks loading and saving of the vehicle list and its column widths against the exact bytes of
 * RUVEX3VS.DAT and RUVEX3CC.DAT. A test builds a Fixture, puts a file in place with TestDir, calls
 * the load or save function with the fixture's AppState, and then looks at the table, the file
 * written and the message boxes shown. The functions return 0 on success and 1 after a reported
 * error, and the failure tests announce the expected boxes before the call. The last test covers
 * the rule for names that can serve as a file base name.
 */
#include "data/AppState.h"
#include "data/FileExists.h"
#include "data/VehicleList.h"
#include "tests/support/common/FailDevice.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

namespace {
// Four commas part five fields that hold nothing. This differs from five quoted empty strings, and
// the table keeps the two apart.
const QByteArray EmptyLine = ",,,,\r\n";

QByteArray repeated(const QByteArray& line, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The order of the members matters: state is constructed from box, so box must come first, and
// destruction runs the other way, with dir going last.
struct Fixture {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};
} // namespace

class TestVehicleList : public QObject {
    Q_OBJECT
private slots:
    void noFileGivesEmptyRowsAndSavesFourCommas();
    void loads_data();
    void loads();
    void roundTrip_data();
    void roundTrip();
    void writesQuotedLine();
    void columnWidths_data();
    void columnWidths();
    void shortWidthsFileIsReported();
    void failedSaveKeepsOldFile();
    void usableFileBaseName_data();
    void usableFileBaseName();
};

void TestVehicleList::noFileGivesEmptyRowsAndSavesFourCommas()
{
    Fixture f;
    VehicleTable table;
    // A leftover cell, so the test shows that loading without a file clears the table and does not
    // just leave it alone.
    table.setText(7, 2, "x");
    QCOMPARE(LoadVehicleList(f.state, table), 0);
    for (int r = 1; r <= VehicleTable::Rows; ++r)
        for (int c = 1; c <= VehicleTable::Fields; ++c)
            QVERIFY(table(r, c).isNothing());
    QCOMPARE(SaveVehicleList(f.state, table), 0);
    // The save writes the full table of 100 rows whatever is in use, so an empty list is still 100
    // lines.
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), repeated(EmptyLine, 100));
    QVERIFY(f.box.shown.isEmpty());
}

void TestVehicleList::loads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<QStringList>("row3");
    QTest::addColumn<bool>("row4Empty");

    // Fields are quoted and lines end in CR LF. The quoted empty type in row 2 still counts as a
    // field, otherwise row 3 would shift.
    QTest::newRow("three complete lines")
        << QByteArray("\"Car\",\"1/2/1990\",\"100\",\"Mile\",\"CAR\"\r\n"
                      "\"Van\",\"3/4/1991\",\"200\",\"\",\"VAN\"\r\n"
                      "\"Tractor\",\"5/6/1992\",\"300\",\"Hour\",\"TRACTOR\"\r\n")
        << QStringList{"Car", "1/2/1990", "100", "Mile", "CAR"}
        << QStringList{"Tractor", "5/6/1992", "300", "Hour", "TRACTOR"} << true;
    // A short line continues on the next one; the end stops mid-record.
    QTest::newRow("record across lines")
        << QByteArray("\"Car\",\"1/2/1990\"\r\n\"100\",\"Mile\",\"CAR\"\r\n"
                      ",,,,\r\n\"Boat\",,  \"7\"\r\n")
        << QStringList{"Car", "1/2/1990", "100", "Mile", "CAR"}
        << QStringList{"Boat", "", "7", "", ""} << true;
}

void TestVehicleList::loads()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, row1);
    QFETCH(QStringList, row3);
    QFETCH(bool, row4Empty);
    Fixture f;
    TestDir::write("RUVEX3VS.DAT", file);
    VehicleTable table;
    // An end of file within a record is no error: the load returns 0 and the fields not reached
    // read as empty text.
    QCOMPARE(LoadVehicleList(f.state, table), 0);
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(table.text(1, c), row1.at(c - 1));
        QCOMPARE(table.text(3, c), row3.at(c - 1));
    }
    // isNothing is stricter than an empty text: these rows must never have been given a value, not
    // even "".
    if (row4Empty) {
        for (int r = 4; r <= 100; ++r)
            for (int c = 1; c <= 5; ++c)
                QVERIFY(table(r, c).isNothing());
    }
    QVERIFY(f.box.shown.isEmpty());
}

void TestVehicleList::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray used = "\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\"\r\n";
    // A row whose cells were set to empty strings. It must come back as quotes and not as bare
    // commas.
    const QByteArray cleared = "\"\",\"\",\"\",\"\",\"\"\r\n";
    const QByteArray mixed = "\"Boat\",,\"7\",\"\",\"BOAT\"\r\n";
    // 1 + 1 + 1 + 96 + 1 = 100 lines, with a used row at the very end to show that the last row is
    // both read and written.
    const QByteArray full = used + cleared + mixed + repeated(EmptyLine, 96) + used;
    QTest::newRow("100 lines") << full << full;
    // Two lines in the file are followed by 98 empty ones after the save.
    QTest::newRow("short file padded")
        << (used + cleared) << (used + cleared + repeated(EmptyLine, 98));
}

void TestVehicleList::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    Fixture f;
    TestDir::write("RUVEX3VS.DAT", file);
    VehicleTable table;
    QCOMPARE(LoadVehicleList(f.state, table), 0);
    QCOMPARE(SaveVehicleList(f.state, table), 0);
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), expected);
}

void TestVehicleList::writesQuotedLine()
{
    Fixture f;
    VehicleTable table;
    const QStringList fields{"Work truck", "5/1/1994", "12000", "Mile", "TRUCK"};
    for (int c = 1; c <= 5; ++c)
        table.setText(1, c, fields.at(c - 1));
    QCOMPARE(SaveVehicleList(f.state, table), 0);
    const QByteArray file = TestDir::read("RUVEX3VS.DAT");
    const QByteArray first = file.left(file.indexOf("\r\n"));
    QCOMPARE(first, QByteArray("\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\""));
    // Quotes and commas included: 12 + 10 + 7 + 6 + 7 characters of fields and 4 commas make 46.
    QCOMPARE(first.size(), 46);
    QCOMPARE(file.count("\r\n"), 100);
}

void TestVehicleList::columnWidths_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("in range") << QByteArray("4\r\n3\r\n12.5\r\n15\r\n9\r\n")
                              << QList<double>{4, 3, 12.5, 15, 9}
                              << QByteArray("4\r\n3\r\n12.5\r\n15\r\n9\r\n");
    // A width outside the range or not a number is replaced by the column's default, 20 for the
    // first and 13 for the others. It is not moved to the nearest limit: 16 becomes 13, not 15.
    QTest::newRow("out of range") << QByteArray("40\r\n2.5\r\n16\r\nwide\r\n\r\n")
                                  << QList<double>{20, 13, 13, 13, 13}
                                  << QByteArray("20\r\n13\r\n13\r\n13\r\n13\r\n");
    // The first column has a higher lower limit than the rest: 3 is refused there but kept in the
    // third column, while 4 passed in the first row. A quoted number is read like a bare one.
    QTest::newRow("first of 3") << QByteArray("3\r\n15\r\n3\r\n14.75\r\n\"8\"\r\n")
                                << QList<double>{20, 15, 3, 14.75, 8}
                                << QByteArray("20\r\n15\r\n3\r\n14.75\r\n8\r\n");
}

void TestVehicleList::columnWidths()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<double>, expected);
    QFETCH(QByteArray, saved);
    Fixture f;
    TestDir::write("RUVEX3CC.DAT", file);
    ListColumnWidths widths = VehicleListFiles::DesignWidths;
    QCOMPARE(LoadListColumnWidths(f.state, widths), 0);
    for (int c = 0; c < 5; ++c)
        QCOMPARE(widths.at(static_cast<size_t>(c)), expected.at(c));
    QCOMPARE(SaveListColumnWidths(f.state, widths), 0);
    QCOMPARE(TestDir::read("RUVEX3CC.DAT"), saved);
    QVERIFY(f.box.shown.isEmpty());
}

void TestVehicleList::shortWidthsFileIsReported()
{
    Fixture f;
    // Four lines where five are needed, so the fifth read runs past the end of the file.
    TestDir::write("RUVEX3CC.DAT", "30\r\n10\r\n10\r\n10\r\n");
    ListColumnWidths widths = {21, 11, 12, 13, 14};
    f.box.expect(1);
    QCOMPARE(LoadListColumnWidths(f.state, widths), 1);
    QCOMPARE(f.box.shown.size(), 1);
    QCOMPARE(f.box.shown[0].text, QString("Error loading vehicle list column widths.:  Input past "
                                          "end of file (Error #62-2-5-0) "));
    QCOMPARE(f.box.shown[0].title, QString("Ruvex Error"));
    // Four widths had been read by then, yet none is taken over: the caller's array changes after
    // a complete read or not at all.
    QCOMPARE(widths, (ListColumnWidths{21, 11, 12, 13, 14}));
}

void TestVehicleList::failedSaveKeepsOldFile()
{
    Fixture f;
    const QByteArray oldList = "\"Car\",,,,\"CAR\"\r\n";
    const QByteArray oldWidths = "20\r\n";
    TestDir::write("RUVEX3VS.DAT", oldList);
    TestDir::write("RUVEX3CC.DAT", oldWidths);
    VehicleTable table;
    table.setText(1, 1, "Van");
    FailDevice listDevice(30);
    FailDevice widthsDevice(15);
    // Two boxes are announced, one for each failing save below.
    f.box.expect({1, 1});
    QCOMPARE(SaveVehicleList(f.state, table, listDevice), 1);
    QCOMPARE(SaveListColumnWidths(f.state, {20, 13, 13, 13.5, 13}, widthsDevice), 1);
    QCOMPARE(f.box.texts(),
             (QStringList{"Error saving vehicle list to disk:  Device I/O error (Error "
                          "#57-2-5-0) ",
                          "Error saving vehicle list column widths.:  Device I/O error (Error "
                          "#57-2-4-0) "}));
    // The old files must be intact byte for byte, so a failed save may not have truncated or
    // partly overwritten them.
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), oldList);
    QCOMPARE(TestDir::read("RUVEX3CC.DAT"), oldWidths);
}

void TestVehicleList::usableFileBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << "TRUCK" << true;
    // Eight characters is the longest name accepted, and nine is refused.
    QTest::newRow("eight") << "ABCDEFGH" << true;
    QTest::newRow("nine") << "ABCDEFGHI" << false;
    QTest::newRow("empty") << "" << false;
    // These names are short enough, so it is their characters that get them refused: path
    // separators and control characters.
    QTest::newRow("slash") << "../X" << false;
    QTest::newRow("backslash") << "A\\B" << false;
    QTest::newRow("control") << "A\tB" << false;
}

void TestVehicleList::usableFileBaseName()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(usableBaseName(name), usable);
}

// A core application without a GUI is enough here, as the message box is the scripted one.
QTEST_GUILESS_MAIN(TestVehicleList)
#include "tst_vehiclelist.moc"
