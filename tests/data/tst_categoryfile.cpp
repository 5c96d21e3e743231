#include "AppState.h"
#include "CategoryFile.h"
#include "ScriptedMessageBox.h"
#include "TestDir.h"
#include "Text.h"

#include <QtTest>

namespace {
struct RecordingUi : UiHooks {
    int busy = 0;
    int busyCalls = 0;
    int processed = 0;
    int redisplays = 0;
    QList<int> currentRows;
    void setBusy(bool on) override
    {
        busy += on ? 1 : -1;
        ++busyCalls;
    }
    void processEvents() override { ++processed; }
    void tableSetCurrentRow(int row) override { currentRows.append(row); }
    void tableRedisplay() override { ++redisplays; }
};

struct Session {
    Session()
    {
        state.ui = &ui;
        state.today = [] { return QDate(2024, 6, 1); };
        state.settings[22] = "TRUCK";
    }
    TestDir dir;
    ScriptedMessageBox box;
    RecordingUi ui;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};

    void fillRow(int row, const QString& marker)
    {
        state.CategoryData(1, row) = FieldValue::text("1/5/1995");
        state.CategoryData(6, row) = FieldValue::text(marker);
    }
};

const QByteArray fuelHeader = "\" 45210\",\" 999999\",\"1/1/9999\"\r\n";

QByteArray fuelRows(int count)
{
    QByteArray bytes = fuelHeader;
    for (int r = 1; r <= count; ++r)
        bytes += "\"1/" + QByteArray::number(r % 28 + 1) + "/1995\",\"" + QByteArray::number(r) +
                 "\",,,,,,\r\n";
    return bytes;
}
} // namespace

class TestCategoryFile : public QObject {
    Q_OBJECT
private slots:
    void fuelExampleByteExact();
    void loadsHeaderOnlyAndAtMost2000Rows();
    void normalisesTheDateField_data();
    void normalisesTheDateField();
    void savesCompacted_data();
    void savesCompacted();
    void saves2000FullRows();
    void keepsEmptyTextApartFromNothing();
    void readFailuresAreReported_data();
    void readFailuresAreReported();
    void failedWriteLeavesTheOldFile();
    void unsafeBaseNameTouchesNoFile_data();
    void unsafeBaseNameTouchesNoFile();
    void windows1252RoundTrip();
};

void TestCategoryFile::fuelExampleByteExact()
{
    Session s;
    s.state.settings[40] = " 45210";
    s.state.settings[41] = " 999999";
    s.state.settings[42] = "1/1/9999";
    const QStringList texts{"1/5/1995", "45000", "45210", "10.5", "1.099", "full tank"};
    for (int f = 1; f <= 6; ++f)
        s.state.CategoryData(f, 1) = FieldValue::text(texts[f - 1]);
    s.state.CurrentCategory = 1;
    s.state.DataChanged = 1;

    QCOMPARE(SaveCategory(s.state), 0);
    QCOMPARE(s.state.DataChanged, 0);
    const QByteArray saved = TestDir::read("TRUCK.DT1");
    QCOMPARE(saved, TestDir::fixture("TRUCK_fuel.DT1"));
    const QList<QByteArray> lines = saved.split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].size(), 29 + 1);
    QCOMPARE(lines[1].size(), 55 + 1);
    QCOMPARE(s.ui.busy, 0);
    QCOMPARE(s.ui.processed, 1);

    s.state.CategoryData.clear();
    s.state.CurrentCategory = 0;
    QCOMPARE(LoadCategory(s.state, 1), 0);
    QCOMPARE(s.state.CategoryRowCount, 1);
    QCOMPARE(s.state.CurrentCategory, 1);
    for (int f = 1; f <= 6; ++f)
        QCOMPARE(s.state.CategoryData(f, 1), FieldValue::text(texts[f - 1]));
    QVERIFY(s.state.CategoryData(7, 1).isNothing());
    QVERIFY(s.state.CategoryData.rowEmpty(2));
    QCOMPARE(s.ui.busy, 0);
    QVERIFY(s.box.shown.isEmpty());
}

void TestCategoryFile::loadsHeaderOnlyAndAtMost2000Rows()
{
    Session s;
    s.fillRow(7, "stale");
    TestDir::write("TRUCK.DT1", fuelHeader);
    QCOMPARE(LoadCategory(s.state, 1), 0);
    QCOMPARE(s.state.CategoryRowCount, 0);
    QCOMPARE(s.state.CurrentCategory, 1);
    QVERIFY(s.state.CategoryData.rowEmpty(7));

    TestDir::write("TRUCK.DT2", fuelRows(2003));
    QCOMPARE(LoadCategory(s.state, 2), 0);
    QCOMPARE(s.state.CategoryRowCount, 2000);
    QCOMPARE(s.state.CurrentCategory, 2);
    QCOMPARE(s.state.CategoryData.text(2, 2000), QString("2000"));
    QVERIFY(s.box.shown.isEmpty());
}

void TestCategoryFile::normalisesTheDateField_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("two-digit parts") << QByteArray("\"01/05/1995\"") << "1/5/1995";
    QTest::newRow("hyphens, short year") << QByteArray("\"1-5-24\"") << "1/5/2024";
    QTest::newRow("month 13") << QByteArray("\"13/1/1995\"") << "";
    QTest::newRow("day not in month") << QByteArray("\"2/30/1995\"") << "";
    QTest::newRow("a word") << QByteArray("\"soon\"") << "";
    QTest::newRow("a number") << QByteArray("12") << "";
    QTest::newRow("nothing") << QByteArray("") << "";
}

void TestCategoryFile::normalisesTheDateField()
{
    QFETCH(QByteArray, date);
    QFETCH(QString, loaded);
    Session s;
    TestDir::write("TRUCK.DT2", fuelHeader + date + ",\"2/1/1995\",\"x\",,,,,\r\n");
    QCOMPARE(LoadCategory(s.state, 2), 0);
    QCOMPARE(s.state.CategoryRowCount, 1);
    QCOMPARE(s.state.CategoryData(1, 1), FieldValue::text(loaded));
    // Only field 1 is normalised.
    QCOMPARE(s.state.CategoryData.text(2, 1), QString("2/1/1995"));
    QCOMPARE(s.state.CategoryData.text(3, 1), QString("x"));
}

void TestCategoryFile::savesCompacted_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::newRow("1, 2, 4") << QList<int>{1, 2, 4};
    QTest::newRow("1, 5") << QList<int>{1, 5};
    QTest::newRow("last row only") << QList<int>{2000};
}

void TestCategoryFile::savesCompacted()
{
    QFETCH(QList<int>, filled);
    Session s;
    s.state.CurrentCategory = 4;
    s.state.settings[7] = "Truck";
    for (int row : filled)
        s.fillRow(row, QString::number(row));
    // Field 9 is scratch and never makes a row worth storing.
    s.state.CategoryData(9, 3) = FieldValue::text("scratch");
    QCOMPARE(SaveCategory(s.state), 0);

    QByteArray expected = "\"Truck\",\"\",\"\"\r\n";
    for (int row : filled)
        expected += "\"1/5/1995\",,,,,\"" + QByteArray::number(row) + "\",,\r\n";
    QCOMPARE(TestDir::read("TRUCK.DT4"), expected);

    QCOMPARE(LoadCategory(s.state, 4), 0);
    QCOMPARE(s.state.CategoryRowCount, filled.size());
    for (int i = 0; i < filled.size(); ++i)
        QCOMPARE(s.state.CategoryData.text(6, i + 1), QString::number(filled[i]));
}

void TestCategoryFile::saves2000FullRows()
{
    Session s;
    s.state.CurrentCategory = 3;
    for (int r = 1; r <= 2000; ++r)
        for (int f = 1; f <= 8; ++f)
            s.state.CategoryData(f, r) = FieldValue::number(r * 10 + f);
    QCOMPARE(SaveCategory(s.state), 0);
    const QByteArray saved = TestDir::read("TRUCK.DT3");
    QCOMPARE(saved.count("\r\n"), 2001);
    QVERIFY(saved.endsWith("\r\n20001,20002,20003,20004,20005,20006,20007,20008\r\n"));
    QCOMPARE(LoadCategory(s.state, 3), 0);
    QCOMPARE(s.state.CategoryRowCount, 2000);
    QVERIFY(s.box.shown.isEmpty());
}

void TestCategoryFile::keepsEmptyTextApartFromNothing()
{
    Session s;
    s.state.CurrentCategory = 2;
    s.state.CategoryData(1, 1) = FieldValue::text("1/5/1995");
    s.state.CategoryData(3, 1) = FieldValue::number(45000.5);
    s.state.CategoryData(5, 1) = FieldValue::text("");
    // A row holding only a cleared cell is empty.
    s.state.CategoryData(5, 2) = FieldValue::text("");
    QCOMPARE(SaveCategory(s.state), 0);
    QCOMPARE(TestDir::read("TRUCK.DT2"),
             QByteArray("\"\",\"\",\"\"\r\n\"1/5/1995\",,45000.5,,\"\",,,\r\n"));

    s.state.CategoryData.clear();
    QCOMPARE(LoadCategory(s.state, 2), 0);
    QCOMPARE(s.state.CategoryData(3, 1), FieldValue::number(45000.5));
    QCOMPARE(s.state.CategoryData(5, 1), FieldValue::text(""));
    QVERIFY(s.state.CategoryData(4, 1).isNothing());
}

void TestCategoryFile::readFailuresAreReported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("previousRowsKept");
    QTest::newRow("empty file") << QByteArray()
                                << "Error loading data:  Input past end of file (Error #62-4-0-1) "
                                << true;
    QTest::newRow("header cut short")
        << QByteArray("\" 45210\",\" 999999\"\r\n")
        << "Error loading data:  Input past end of file (Error #62-4-0-1) " << true;
    QTest::newRow("second row cut short")
        << fuelRows(1) + "\"1/6/1995\",\"45300\"\r\n"
        << "Error loading data:  Input past end of file (Error #62-6-2-1) " << false;
}

void TestCategoryFile::readFailuresAreReported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, report);
    QFETCH(bool, previousRowsKept);
    Session s;
    s.fillRow(1, "before");
    s.state.CategoryRowCount = 5;
    s.state.CurrentCategory = 3;
    TestDir::write("TRUCK.DT1", bytes);
    s.box.expect(1);
    QCOMPARE(LoadCategory(s.state, 1), 1);
    QCOMPARE(s.box.texts(), QStringList{report});
    QCOMPARE(s.state.CategoryRowCount, 5);
    QCOMPARE(s.state.CurrentCategory, 3);
    QCOMPARE(s.state.CategoryData.text(6, 1), previousRowsKept ? QString("before") : QString());
    if (!previousRowsKept) {
        // The rows read before the failure stay.
        QCOMPARE(s.state.CategoryData.text(2, 1), QString("1"));
        QCOMPARE(s.state.CategoryData.text(2, 2), QString("45300"));
    }
    QCOMPARE(s.ui.busy, 0);
    QVERIFY(s.ui.busyCalls > 0);
}

void TestCategoryFile::failedWriteLeavesTheOldFile()
{
    Session s;
    const QByteArray old = TestDir::fixture("TRUCK_fuel.DT1");
    TestDir::write("TRUCK.DT1", old);
    s.state.CurrentCategory = 1;
    s.state.DataChanged = 1;
    for (int f = 1; f <= 6; ++f)
        s.state.CategoryData(f, 1) = FieldValue::text("1/5/1995");
    // The header of three empty slots is 10 bytes; row 1 does not fit in 35.
    s.state.writeLimit = 35;
    s.box.expect(1);
    QCOMPARE(SaveCategory(s.state), 1);
    QCOMPARE(s.box.texts(),
             QStringList{"Error saving data to disk:  Disk full (Error #61-3-1-8) "});
    QCOMPARE(TestDir::read("TRUCK.DT1"), old);
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"TRUCK.DT1"});
    QCOMPARE(s.state.DataChanged, 1);
    QCOMPARE(s.ui.redisplays, 1);
    QCOMPARE(s.ui.busy, 0);
}

void TestCategoryFile::unsafeBaseNameTouchesNoFile_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("relative") << "../x";
    QTest::newRow("absolute") << "";
    QTest::newRow("backslash") << "..\\x";
    QTest::newRow("control character") << "x\t";
}

void TestCategoryFile::unsafeBaseNameTouchesNoFile()
{
    QFETCH(QString, base);
    Session s;
    // Work one level down, so "../x" and the absolute name point at a real file.
    const QByteArray bait = fuelRows(3);
    TestDir::write("x.DT1", bait);
    TestDir::write("x\t.DT1", bait);
    QDir().mkdir("work");
    QDir::setCurrent("work");
    s.state.settings[22] = base.isEmpty() ? s.dir.path() + "/x" : base;
    s.fillRow(1, "kept?");
    s.state.CategoryRowCount = 1;
    s.state.CurrentCategory = 1;

    // As for a missing file: an empty table, row 1 current, the category kept.
    QCOMPARE(LoadCategory(s.state, 2), 0);
    QCOMPARE(s.state.CategoryRowCount, 0);
    QCOMPARE(s.state.CurrentCategory, 1);
    QVERIFY(s.state.CategoryData.rowEmpty(1));
    QCOMPARE(s.ui.currentRows, QList<int>{1});

    s.fillRow(1, "new");
    s.state.DataChanged = 1;
    s.box.expect(1);
    QCOMPARE(SaveCategory(s.state), 1);
    QCOMPARE(s.box.texts(),
             QStringList{"Error saving data to disk:  Bad file name or number (Error #52-1-0-0) "});
    QCOMPARE(s.state.DataChanged, 1);
    QVERIFY(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(TestDir::read(s.dir.path() + "/x.DT1"), bait);
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files).size(), 2);
}

void TestCategoryFile::windows1252RoundTrip()
{
    Session s;
    const QByteArray golden = TestDir::fixture("TRUCK_1252.DT3");
    TestDir::write("TRUCK.DT3", golden);
    QCOMPARE(LoadCategory(s.state, 3), 0);
    QCOMPARE(s.state.CategoryRowCount, 2);
    QCOMPARE(s.state.CategoryData.text(4, 1), QStringLiteral("Jos\u00e9"));
    QCOMPARE(s.state.CategoryData.text(3, 1), QStringLiteral("Ma\u00dfnahme \u201cneu\u201d"));
    // The header is written from the vehicle's slots.
    s.state.settings[7] = Text::fromWindows1252("Caf\xe9 \x80\x81\x8d\x8f\x90\x9d");
    s.state.settings[24] = "1/1/1995";
    s.state.settings[23] = "45000";
    QCOMPARE(SaveCategory(s.state), 0);
    QCOMPARE(TestDir::read("TRUCK.DT3"), golden);
}

QTEST_GUILESS_MAIN(TestCategoryFile)
#include "tst_categoryfile.moc"
