/*
 * Checks that the settings and the column widths survive a trip through RUVEX3DF.DAT and
 * RUVEX3CW.DAT byte for byte, and that missing, short or unwritable files leave a known state
 * behind. A test builds a Session, puts raw bytes on disk through TestDir, calls a load or save
 * function, and then looks at the state, the bytes on disk, the return code and the message boxes.
 * The functions return 0 on success, which includes a missing file on load, and 1 after a failure
 * that was shown in a box.
 */
#include "data/AppState.h"
#include "data/SettingsFile.h"
#include "data/Text.h"
#include "tests/support/common/FailDevice.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

namespace {
// Members are built in the order declared, so the directory is there before the state, and the box
// outlives the state that is built from it. Keep this order.
struct Session {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};

QByteArray widthLines(const QByteArray& firstField)
{
    QByteArray bytes = firstField + ",10,10,7,7,14,8,7,9\r\n";
    for (int k = 2; k <= 8; ++k)
        bytes += "1,2,3,4,5,6,7,8,9\r\n";
    return bytes;
}
} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void settingsRoundTripByteExact();
    void emptySlotIsTwoQuotes();
    void loadEmptiesSlots40To43();
    void shortSettingsFileIsReported();
    void missingFilesGiveEmptySlotsAndDefaultWidths();
    void widthFieldsOutOfRangeBecome10_data();
    void widthFieldsOutOfRangeBecome10();
    void widthsRoundTripByteExact();
    void shortWidthsFileFallsBackToDefaults();
    void failedSavesKeepTheOldFiles();
};

void TestSettingsFile::settingsRoundTripByteExact()
{
    Session s;
    const QByteArray golden = TestDir::fixture("RUVEX3DF_hour.DAT");
    TestDir::write("RUVEX3DF.DAT", golden);
    QCOMPARE(LoadSettings(s.state), 0);
    QCOMPARE(s.state.settings[25], QString("Hour"));
    QVERIFY(s.state.settings.isHour());
    QCOMPARE(s.state.settings[7], QStringLiteral("Caf\u00e9 Truck"));
    QCOMPARE(s.state.settings[26], QString(" 1"));
    QCOMPARE(s.state.settings[3], QString());

    // Without this overwrite the golden bytes would still be on disk, and the comparison below
    // would pass even if the save wrote nothing.
    TestDir::write("RUVEX3DF.DAT", "old");
    QCOMPARE(SaveSettings(s.state), 0);
    const QByteArray saved = TestDir::read("RUVEX3DF.DAT");
    QCOMPARE(saved, golden);
    // Slots count from 1 and the split list from 0, so index 24 is slot 25. Splitting at LF leaves
    // the CR on the line.
    QCOMPARE(saved.split('\n').at(24), QByteArray("\"Hour\"\r"));
    QVERIFY(s.box.shown.isEmpty());
}

void TestSettingsFile::emptySlotIsTwoQuotes()
{
    Session s;
    QCOMPARE(SaveSettings(s.state), 0);
    QByteArray expected;
    for (int i = 1; i <= 50; ++i)
        expected += "\"\"\r\n";
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), expected);
}

// Slots 40 to 43 come back empty even though the file holds text for them. Filling a slot with its
// own number also reveals a shift by one.
void TestSettingsFile::loadEmptiesSlots40To43()
{
    Session s;
    QByteArray bytes;
    for (int i = 1; i <= 50; ++i)
        bytes += "\"" + QByteArray::number(i) + "\"\r\n";
    TestDir::write("RUVEX3DF.DAT", bytes);
    QCOMPARE(LoadSettings(s.state), 0);
    for (int i = 1; i <= 50; ++i)
        QCOMPARE(s.state.settings[i], (i >= 40 && i <= 43) ? QString() : QString::number(i));
}

void TestSettingsFile::shortSettingsFileIsReported()
{
    Session s;
    // A full load would empty this slot, so the text shows whether the load stopped before that
    // step.
    s.state.settings[41] = " 999999";
    s.box.expect(1);
    // Four lines fill slots 1 to 4, and the file ends at slot 5, which is the 5 in the error
    // number below.
    TestDir::write("RUVEX3DF.DAT", "\"1\"\r\n\"2\"\r\n\"\"\r\n\"False\"\r\n");
    QCOMPARE(LoadSettings(s.state), 1);
    QCOMPARE(s.box.texts(), QStringList{"Error loading default setup preferences:  Input past end "
                                        "of file (Error #62-3-5-0) "});
    QCOMPARE(s.box.shown[0].title, QString("Ruvex Error"));
    QCOMPARE(s.state.settings[1], QString("1"));
    QCOMPARE(s.state.settings[4], QString("False"));
    QCOMPARE(s.state.settings[5], QString());
    // The slots past the failure are not touched, 40 to 43 included.
    QCOMPARE(s.state.settings[41], QString(" 999999"));
}

void TestSettingsFile::missingFilesGiveEmptySlotsAndDefaultWidths()
{
    Session s;
    // 99 differs from the default of 25, so the check below proves that a load without a file puts
    // the defaults back instead of leaving the old widths.
    s.state.ColumnWidths(3, 3) = 99;
    QCOMPARE(LoadSettings(s.state), 0);
    QCOMPARE(LoadColumnWidths(s.state), 0);
    for (int i = 1; i <= 50; ++i)
        QVERIFY(s.state.settings[i].isEmpty());
    QCOMPARE(s.state.ColumnWidths(3, 3), 25);
    QVERIFY(s.box.shown.isEmpty());
}

// Widths from 1 to 150 are kept, both ends included, and fractions are rounded, so 12.6 becomes
// 13. Anything else becomes 10; "12abc" is refused whole and does not count as 12.
void TestSettingsFile::widthFieldsOutOfRangeBecome10_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("width");
    QTest::newRow("0") << QByteArray("0") << 10;
    QTest::newRow("151") << QByteArray("151") << 10;
    QTest::newRow("letters") << QByteArray("abc") << 10;
    QTest::newRow("number then letters") << QByteArray("12abc") << 10;
    QTest::newRow("negative") << QByteArray("-5") << 10;
    QTest::newRow("nothing") << QByteArray("") << 10;
    QTest::newRow("150") << QByteArray("150") << 150;
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("rounded") << QByteArray("12.6") << 13;
    QTest::newRow("quoted number") << QByteArray("\"20\"") << 20;
}

void TestSettingsFile::widthFieldsOutOfRangeBecome10()
{
    QFETCH(QByteArray, field);
    QFETCH(int, width);
    Session s;
    TestDir::write("RUVEX3CW.DAT", widthLines(field));
    QCOMPARE(LoadColumnWidths(s.state), 0);
    QCOMPARE(s.state.ColumnWidths(1, 1), width);
    // A bad first field must not disturb its neighbours or the last field of the file.
    QCOMPARE(s.state.ColumnWidths(1, 2), 10);
    QCOMPARE(s.state.ColumnWidths(8, 9), 9);
    QVERIFY(s.box.shown.isEmpty());
}

void TestSettingsFile::widthsRoundTripByteExact()
{
    Session s;
    QCOMPARE(SaveColumnWidths(s.state), 0);
    const QByteArray saved = TestDir::read("RUVEX3CW.DAT");
    QCOMPARE(saved, TestDir::fixture("RUVEX3CW_defaults.DAT"));
    QVERIFY(saved.startsWith("12,10,10,7,7,14,8,7,9\r\n"));

    // 33 is not the default of 12, so this half fails if the load leaves the state alone.
    TestDir::write("RUVEX3CW.DAT", widthLines("33"));
    QCOMPARE(LoadColumnWidths(s.state), 0);
    QCOMPARE(SaveColumnWidths(s.state), 0);
    QCOMPARE(TestDir::read("RUVEX3CW.DAT"), widthLines("33"));
}

void TestSettingsFile::shortWidthsFileFallsBackToDefaults()
{
    Session s;
    s.box.expect(1);
    TestDir::write("RUVEX3CW.DAT", "20,20,20\r\n");
    QCOMPARE(LoadColumnWidths(s.state), 1);
    QCOMPARE(s.box.texts(), QStringList{"Error loading column widths:  Input past end of file "
                                        "(Error #62-3-0-0) Will use default settings instead."});
    // The file gave 20 for this field before it ended. Getting 12 shows that the fields already
    // read are dropped too, not mixed with defaults.
    QCOMPARE(s.state.ColumnWidths(1, 1), 12);
    QCOMPARE(s.state.ColumnWidths(4, 2), 65);
}

void TestSettingsFile::failedSavesKeepTheOldFiles()
{
    Session s;
    s.state.settings[1] = "1";
    s.state.CurrentCategory = 4;
    const QByteArray oldSettings = TestDir::fixture("RUVEX3DF_hour.DAT");
    // The old widths start with 33 while the state holds the default 12, so a save that reached
    // the old file would change it.
    const QByteArray oldWidths = widthLines("33");
    TestDir::write("RUVEX3DF.DAT", oldSettings);
    TestDir::write("RUVEX3CW.DAT", oldWidths);
    // `"1"` CR LF and two empty slots need 13 bytes; the third slot fails.
    FailDevice settingsDevice(10);
    FailDevice widthsDevice(10);
    s.box.expect({1, 1});
    QCOMPARE(SaveSettings(s.state, settingsDevice), 1);
    QCOMPARE(SaveColumnWidths(s.state, widthsDevice), 1);
    QCOMPARE(s.box.texts(),
             (QStringList{"Error saving default setup preferences to disk:  Device I/O error "
                          "(Error #57-2-3-0) ",
                          "Error saving column widths to disk:  Device I/O error (Error "
                          "#57-2-1-4) "}));
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), oldSettings);
    QCOMPARE(TestDir::read("RUVEX3CW.DAT"), oldWidths);
    // Hidden files are counted as well, so a temporary file left over from a failed save would
    // make this more than two.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 2);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
