/*
 * Checks how LoadCategory() and SaveCategory() move rows between the table in AppState and the
 * files TRUCK.DT1 to TRUCK.DT8, down to single bytes. A test builds a Session, writes a file or
 * fills cells, loads or saves, and then compares table, file, message boxes and the calls made to
 * the window. SaveCategory() picks the file by CurrentCategory, so tests that have no successful
 * load behind them set that field first. Message boxes are scripted: an answer has to be queued
 * with expect() before the call that shows the box.
 */
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/Text.h"
#include "tests/support/common/FailDevice.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

namespace {
// Takes the place of the window and records what load and save ask of it. The busy balance rises
// with setBusy(true) and falls with setBusy(false), so it is back at 0 when the calls pair up. As
// it is also 0 when nothing was called, busyCalls counts the calls themselves.
struct RecordingUi : WindowHooks {
    int busy = 0;
    int busyCalls = 0;
    int processed = 0;
    int redisplays = 0;
    QList<int> currentRows;
    // Lowering this makes a load stop earlier than the table's own size would, as the tests with
    // 100 rows do.
    int rows = 2000;
    int tableRows() const override { return rows; }
    void setBusy(bool on) override
    {
        busy += on ? 1 : -1;
        ++busyCalls;
    }
    void processEvents() override { ++processed; }
    void tableSetCurrentRow(int row) override { currentRows.append(row); }
    void tableRedisplay() override { ++redisplays; }
};

// The surroundings one test needs, built anew for each data row so that nothing carries over.
// settings[22] is the base name of the data files, which is why they are all called TRUCK.
struct Session {
    Session()
    {
        state.ui = &ui;
        // A fixed day keeps date handling that depends on today the same whenever the tests run.
        state.today = [] { return QDate(2024, 6, 1); };
        state.settings[22] = "TRUCK";
    }
    TestDir dir;
    ScriptedMessageBox box;
    RecordingUi ui;
    // Declared after box and ui because it is built with the one and points to the other. Members
    // are destroyed in reverse order, so both outlive it.
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};

    // Cells are addressed as (field, row), both counted from 1. A date in field 1 and a marker in
    // field 6 are enough to make the row worth saving, and the marker shows later which row it
    // was.
    void fillRow(int row, const QString& marker)
    {
        state.CategoryData(1, row) = FieldValue::text("1/5/1995");
        state.CategoryData(6, row) = FieldValue::text(marker);
    }
};

// The blanks after the opening quotes belong to the values. A save writes these bytes only if
// settings 40 to 42 hold the same three texts.
const QByteArray FuelHeader = "\" 45210\",\" 999999\",\"1/1/9999\"\r\n";

// Builds the header and count rows of eight fields. Field 2 holds the row's own number, so a test
// can tell which rows arrived. The day is r % 28 + 1 and stays within 1 to 28, a valid day in
// January: row 1 gives 1/2/1995, row 28 gives 1/1/1995.
QByteArray fuelRows(int count)
{
    QByteArray bytes = FuelHeader;
    for (int r = 1; r <= count; ++r)
        bytes += "\"1/" + QByteArray::number(r % 28 + 1) + "/1995\",\"" + QByteArray::number(r) +
                 "\",,,,,,\r\n";
    return bytes;
}
} // namespace

// Lets a FieldValue be stored in a QVariant, which a test data column of that type needs. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FieldValue)

class TestCategoryFile : public QObject {
    Q_OBJECT
private slots:
    void fuelExampleByteExact();
    void loadsHeaderOnly();
    void rowLimit_data();
    void rowLimit();
    void notReadWholeAsksBeforeSaving_data();
    void notReadWholeAsksBeforeSaving();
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
    void unchangedCellsKeepTheirBytes_data();
    void unchangedCellsKeepTheirBytes();
    void tooManyRowsCountsRowsAsRead_data();
    void tooManyRowsCountsRowsAsRead();
};

// Saves one fuel row, compares the file with the stored example and reads it back into an emptied
// table.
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
    // Header, one row and the empty piece that split() leaves after the last line end.
    QCOMPARE(lines.size(), 3);
    // Splitting at the line feed leaves the carriage return on each line, hence the + 1. The
    // header text is 8 + 9 + 10 bytes of quoted fields and two commas, which makes 29.
    QCOMPARE(lines[0].size(), 29 + 1);
    QCOMPARE(lines[1].size(), 55 + 1);
    QCOMPARE(s.ui.busy, 0);
    QCOMPARE(s.ui.processed, 1);

    // Without emptying the table and the category first, the checks below would pass on what was
    // there before the load.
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

void TestCategoryFile::loadsHeaderOnly()
{
    Session s;
    // A row left from earlier use has to be gone after the load, even though the file has no rows
    // to put over it.
    s.fillRow(7, "stale");
    TestDir::write("TRUCK.DT1", FuelHeader);
    QCOMPARE(LoadCategory(s.state, 1), 0);
    QCOMPARE(s.state.CategoryRowCount, 0);
    QCOMPARE(s.state.CurrentCategory, 1);
    QVERIFY(s.state.CategoryData.rowEmpty(7));
    QVERIFY(s.state.categoryReadWhole);
}

void TestCategoryFile::rowLimit_data()
{
    QTest::addColumn<int>("fileRows");
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<QString>("box");
    QTest::newRow("2000 of 2000") << 2000 << 2000 << "";
    QTest::newRow("2003 rows") << 2003 << 2000
                               << "TRUCK.DT2 holds 2003 rows.  Only the first 2000 are shown; "
                                  "saving it keeps only those.";
    // The box gives the full count, so the load has to go on counting rows after the table is
    // full.
    QTest::newRow("100000 rows") << 100000 << 2000
                                 << "TRUCK.DT2 holds 100000 rows.  Only the first 2000 are "
                                    "shown; saving it keeps only those.";
    QTest::newRow("a table of 100 rows")
        << 150 << 100
        << "TRUCK.DT2 holds 150 rows.  Only the first 100 are shown; saving it keeps only those.";
}

// A file longer than the table loads what the table holds, says so once and
// counts as not read whole.
void TestCategoryFile::rowLimit()
{
    QFETCH(int, fileRows);
    QFETCH(int, tableRows);
    QFETCH(QString, box);
    Session s;
    s.ui.rows = tableRows;
    // The row just past the visible ones has to be cleared as well. With a full-size table there
    // is no such row to fill.
    if (tableRows < CategoryTable::Rows)
        s.fillRow(tableRows + 1, "stale");
    // The blank line at the end must not count as a row: with 2000 rows in the file it would
    // otherwise bring up the box.
    TestDir::write("TRUCK.DT2", fuelRows(fileRows) + "\r\n");
    if (!box.isEmpty())
        s.box.expect(1);
    QCOMPARE(LoadCategory(s.state, 2), 0);
    // For 150 rows in the file and 100 in the table this is 100, and field 2 of row 100 must then
    // read "100".
    const int loaded = std::min(fileRows, tableRows);
    QCOMPARE(s.state.CategoryRowCount, loaded);
    QCOMPARE(s.state.CurrentCategory, 2);
    QCOMPARE(s.state.CategoryData.text(2, loaded), QString::number(loaded));
    if (loaded < CategoryTable::Rows)
        QVERIFY(s.state.CategoryData.rowEmpty(loaded + 1, 9));
    QCOMPARE(s.box.texts(), box.isEmpty() ? QStringList{} : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(s.box.shown[0].style, int(MessageBox::OkExclamation));
    QCOMPARE(s.state.categoryReadWhole, box.isEmpty());
    QCOMPARE(s.ui.busy, 0);
}

void TestCategoryFile::notReadWholeAsksBeforeSaving_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The boxes of the load (answered OK), then the answer to the question (0: none asked).
    QTest::addColumn<int>("loadBoxes");
    QTest::addColumn<int>("answer");
    // Two sound rows, then a third whose last text runs to the end of the file without a closing
    // quote.
    const QByteArray unclosed = fuelRows(2) + "\"1/9/1995\",\"3\",\"never closed";
    QTest::newRow("unclosed quote, No") << unclosed << 1 << int(MessageBox::AnswerNo);
    QTest::newRow("unclosed quote, Yes") << unclosed << 1 << int(MessageBox::AnswerYes);
    QTest::newRow("header cut short, Yes")
        << QByteArray("\" 45210\",\" 999999\"\r\n") << 1 << int(MessageBox::AnswerYes);
    QTest::newRow("2003 rows, No") << fuelRows(2003) << 1 << int(MessageBox::AnswerNo);
    QTest::newRow("2003 rows, Yes") << fuelRows(2003) << 1 << int(MessageBox::AnswerYes);
    // Three rows fit into the table, so neither the load nor the save has anything to ask.
    QTest::newRow("read whole") << fuelRows(3) << 0 << 0;
    // An empty file holds nothing that could be lost.
    QTest::newRow("empty file") << QByteArray() << 1 << 0;
}

void TestCategoryFile::notReadWholeAsksBeforeSaving()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, loadBoxes);
    QFETCH(int, answer);
    Session s;
    // The long file then stops at row 100, and row 101 is still free for the row typed below.
    s.ui.rows = 100;
    TestDir::write("TRUCK.DT1", bytes);
    // The plain backup name is taken, so the save has to choose the next one, damaged2, and leave
    // this file as it is.
    TestDir::write("TRUCK.DT1.damaged", "an older one");
    for (int k = 0; k < loadBoxes; ++k)
        s.box.expect(1);
    s.state.CurrentCategory = 1;
    // The result is not compared because it differs between the data rows: a file with too many
    // rows gives 0, a header cut short gives 1.
    LoadCategory(s.state, 1);
    QCOMPARE(s.box.shown.size(), loadBoxes);
    const int loaded = s.state.CategoryRowCount;
    s.fillRow(loaded + 1, "typed");
    s.state.DataChanged = 1;
    // Where no question is due none is scripted, and the count of boxes after the save shows that
    // none came up.
    if (answer)
        s.box.expect(answer);

    const int rc = SaveCategory(s.state);
    QCOMPARE(s.box.shown.size(), loadBoxes + (answer ? 1 : 0));
    if (answer) {
        const ScriptedMessageBox::Shown& q = s.box.shown.last();
        QCOMPARE(q.text, QString("TRUCK.DT1 could not be read whole.  Saving replaces it with the "
                                 "rows shown, and the rest of the file would be lost.  The old "
                                 "file is kept as TRUCK.DT1.damaged2.  Save anyway?"));
        // The second button, No, is the default, so pressing Enter without reading does not
        // replace the file.
        QCOMPARE(q.style, MessageBox::YesNoQuestion | MessageBox::SecondButtonDefault);
    }
    QCOMPARE(TestDir::read("TRUCK.DT1.damaged"), QByteArray("an older one"));
    // A refused save returns 1, writes nothing and makes no backup. DataChanged stays 1 because
    // the typed row is still unsaved.
    if (answer == MessageBox::AnswerNo) {
        QCOMPARE(rc, 1);
        QCOMPARE(TestDir::read("TRUCK.DT1"), bytes);
        QVERIFY(!QFile::exists("TRUCK.DT1.damaged2"));
        QCOMPARE(s.state.DataChanged, 1);
        return;
    }
    QCOMPARE(rc, 0);
    QCOMPARE(QFile::exists("TRUCK.DT1.damaged2"), answer == MessageBox::AnswerYes);
    if (answer == MessageBox::AnswerYes)
        QCOMPARE(TestDir::read("TRUCK.DT1.damaged2"), bytes);
    // The rows shown, and the one typed after them.
    const QList<QByteArray> lines = TestDir::read("TRUCK.DT1").split('\n');
    // The header, the loaded rows, the typed row and the empty piece after the last line end. The
    // header has index 0, so the typed row is found at loaded + 1.
    QCOMPARE(lines.size(), loaded + 3);
    QVERIFY(lines.at(loaded + 1).contains("\"typed\""));
    // The file now holds just what the table holds, so there is nothing left to warn about at a
    // later save.
    QVERIFY(s.state.categoryReadWhole);
    QCOMPARE(s.state.DataChanged, 0);
}

void TestCategoryFile::normalisesTheDateField_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<FieldValue>("loaded");
    QTest::newRow("two-digit parts")
        << QByteArray("\"01/05/1995\"") << FieldValue::text("1/5/1995");
    QTest::newRow("hyphens, short year")
        << QByteArray("\"1-5-24\"") << FieldValue::text("1/5/2024");
    // What is no date stays as it was typed into the file, and is saved back so.
    QTest::newRow("month 13") << QByteArray("\"13/1/1995\"") << FieldValue::text("13/1/1995");
    QTest::newRow("day not in month")
        << QByteArray("\"2/30/1995\"") << FieldValue::text("2/30/1995");
    QTest::newRow("a word") << QByteArray("\"soon\"") << FieldValue::text("soon");
    // Without quotes the field is read as a number, and it has to stay one instead of turning into
    // text.
    QTest::newRow("a number") << QByteArray("12") << FieldValue::number(12);
    QTest::newRow("nothing") << QByteArray("") << FieldValue();
}

void TestCategoryFile::normalisesTheDateField()
{
    QFETCH(QByteArray, date);
    QFETCH(FieldValue, loaded);
    Session s;
    // Starts with a comma because the date under test is put in front of it. Together they make
    // the eight fields of a row.
    const QByteArray row = ",\"2/1/1995\",\"x\",,,,,\r\n";
    TestDir::write("TRUCK.DT2", FuelHeader + date + row);
    QCOMPARE(LoadCategory(s.state, 2), 0);
    QCOMPARE(s.state.CategoryRowCount, 1);
    QCOMPARE(s.state.CategoryData(1, 1), loaded);
    s.state.CurrentCategory = 2;
    QCOMPARE(SaveCategory(s.state), 0);
    // A date may be written in its normalised form, so the bytes are compared only where the field
    // is no date. The header comes back as three empty texts because it is written from settings
    // this test leaves unset, not from the header that was loaded.
    if (!Text::isDate(loaded.toText(), QDate(2024, 6, 1)))
        QCOMPARE(TestDir::read("TRUCK.DT2"), QByteArray("\"\",\"\",\"\"\r\n") + date + row);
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

// Gaps between filled rows are closed on saving: rows 1, 2 and 4 become three lines in a row and
// load again as rows 1, 2 and 3. The markers keep their old numbers, which proves that order is
// preserved. The case with row 2000 alone shows that the save looks at the table to its very end.
void TestCategoryFile::savesCompacted()
{
    QFETCH(QList<int>, filled);
    Session s;
    s.state.CurrentCategory = 4;
    // The first header field of this category comes from this slot. The other two are unset and
    // saved as empty texts.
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

// Fills the table completely with numbers that name their own place: row 2000, field 1 holds 2000
// * 10 + 1 = 20001. A shifted row or field would therefore show up in the last line.
void TestCategoryFile::saves2000FullRows()
{
    Session s;
    s.state.CurrentCategory = 3;
    for (int r = 1; r <= 2000; ++r)
        for (int f = 1; f <= 8; ++f)
            s.state.CategoryData(f, r) = FieldValue::number(r * 10 + f);
    QCOMPARE(SaveCategory(s.state), 0);
    const QByteArray saved = TestDir::read("TRUCK.DT3");
    // One line end for each of the 2000 rows and one for the header.
    QCOMPARE(saved.count("\r\n"), 2001);
    QVERIFY(saved.endsWith("\r\n20001,20002,20003,20004,20005,20006,20007,20008\r\n"));
    QCOMPARE(LoadCategory(s.state, 3), 0);
    QCOMPARE(s.state.CategoryRowCount, 2000);
    QVERIFY(s.box.shown.isEmpty());
}

// A cell holding nothing is saved as no characters between the commas, a cell holding empty text
// as two quotes. Field 4 and field 5 of row 1 show the difference, and it has to survive the way
// back.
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
    QTest::addColumn<int>("rowsRead");
    QTest::newRow("empty file") << QByteArray()
                                << "Error loading data:  Input past end of file (Error #62-4-0-1) "
                                << 0;
    QTest::newRow("header cut short")
        << QByteArray("\" 45210\",\" 999999\"\r\n")
        << "Error loading data:  Input past end of file (Error #62-4-0-1) " << 0;
    // The second row has two of its eight fields. It is not counted as read, which leaves 1.
    QTest::newRow("second row cut short")
        << fuelRows(1) + "\"1/6/1995\",\"45300\"\r\n"
        << "Error loading data:  Input past end of file (Error #62-6-2-1) " << 1;
}

void TestCategoryFile::readFailuresAreReported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, report);
    QFETCH(int, rowsRead);
    Session s;
    // Marks the table, the count and the category with values from before, so the checks can tell
    // what a failed load replaces and what it keeps.
    s.fillRow(1, "before");
    s.state.CategoryRowCount = 5;
    s.state.CurrentCategory = 3;
    TestDir::write("TRUCK.DT1", bytes);
    s.box.expect(1);
    QCOMPARE(LoadCategory(s.state, 1), 1);
    QCOMPARE(s.box.texts(), QStringList{report});
    // Only what was read of this file stays: never the rows of another one.
    QCOMPARE(s.state.CategoryRowCount, rowsRead);
    // A failed load does not switch the category: it stays at 3 although category 1 was asked for.
    QCOMPARE(s.state.CurrentCategory, 3);
    QVERIFY(!s.state.categoryReadWhole);
    // The marker set before the load is gone, so the table was cleared before reading began.
    QCOMPARE(s.state.CategoryData.text(6, 1), QString());
    if (rowsRead > 0) {
        // The rows read before the failure stay.
        QCOMPARE(s.state.CategoryData.text(2, 1), QString("1"));
        // The fields read from the broken row stay in the table although CategoryRowCount leaves
        // that row out.
        QCOMPARE(s.state.CategoryData.text(2, 2), QString("45300"));
    }
    // The failing path has to end the busy state too. The next check makes sure it was entered at
    // all.
    QCOMPARE(s.ui.busy, 0);
    QVERIFY(s.ui.busyCalls > 0);
}

// The write breaks off in the middle of a row, and the file already on disk has to come through
// unchanged.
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
    FailDevice device(35);
    s.box.expect(1);
    QCOMPARE(SaveCategory(s.state, device), 1);
    QCOMPARE(s.box.texts(),
             QStringList{"Error saving data to disk:  Device I/O error (Error #57-3-1-8) "});
    QCOMPARE(TestDir::read("TRUCK.DT1"), old);
    // Hidden files are listed as well, so a temporary file left behind would be noticed.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"TRUCK.DT1"});
    // The data still counts as unsaved after the failure, so a later save can try again.
    QCOMPARE(s.state.DataChanged, 1);
    QCOMPARE(s.ui.redisplays, 1);
    QCOMPARE(s.ui.busy, 0);
}

void TestCategoryFile::unsafeBaseNameTouchesNoFile_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("relative") << "../x";
    // An empty base stands for the absolute path, which is known only once the Session has its
    // folder. The test puts it in.
    QTest::newRow("absolute") << "";
    QTest::newRow("backslash") << "..\\x";
    QTest::newRow("control character") << "x\t";
}

// Base names that lead elsewhere or hold control characters must neither be loaded nor saved
// under. The save is for category 1, so the relative and the absolute name lead to x.DT1, which
// has to keep its bytes.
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
    // A name without a usable folder part, such as the one with the tab, would end up in this
    // folder, so it has to stay empty.
    QVERIFY(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(TestDir::read(s.dir.path() + "/x.DT1"), bait);
    // Just the two files written at the start: nothing was added beside them.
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

void TestCategoryFile::unchangedCellsKeepTheirBytes_data()
{
    QTest::addColumn<int>("category");
    // One row as the file holds it, and as a save writes it back untouched.
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("saved");
    // The field then changed, its new text and the row saved after it.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("edited");

    // Left empty to say that the row is saved just as it was read. The test then compares with the
    // row itself.
    const QByteArray same;
    // The twenty nines have more digits than a double can hold, so writing the parsed number would
    // change them. The save has to use the bytes read instead.
    QTest::newRow("fuel, numbers at a double's edges")
        << 1
        << QByteArray(
               "\"1/5/1995\",99999999999999999999,-0,1e308,1.7976931348623157e308,4.9e-324,,")
        << same << 4 << "12"
        << QByteArray(
               "\"1/5/1995\",99999999999999999999,-0,\"12\",1.7976931348623157e308,4.9e-324,,");
    // As numbers 1E5 and 0012 would be written back as 100000 and 12. The changed field is set as
    // text, so it comes back in quotes.
    QTest::newRow("fuel, exponents, signs, leading zeros")
        << 1 << QByteArray("\"1/5/1995\",1E5,+7,0012,.50,5.,-1e-3,00") << same << 2 << "45000"
        << QByteArray("\"1/5/1995\",\"45000\",+7,0012,.50,5.,-1e-3,00");
    QTest::newRow("fuel, beyond a double, not numeric")
        << 1 << QByteArray("\"1/5/1995\",1e309,-1e400,inf,NaN,1.2.3,12abc,-") << same << 6 << "n"
        << QByteArray("\"1/5/1995\",1e309,-1e400,inf,NaN,\"n\",12abc,-");
    // The NUL bytes are made by count because a string literal would end at the first one.
    QTest::newRow("fuel, NUL bytes and a quoted date")
        << 1 << QByteArray(3, '\0') + "\"2/2/1991\",1,2,3,4,\"n\",," << same << 6 << "m"
        << QByteArray(3, '\0') + "\"2/2/1991\",1,2,3,4,\"m\",,";
    // Blanks around a field are kept as part of the untouched cell. They go when the cell changes:
    // the tabs around 45210 are not there around the new 45300.
    QTest::newRow("fuel, blanks around fields")
        << 1 << QByteArray("  \"1/5/1995\"  , 45000 ,\t45210\t,  ,\"\" , \"a b\" ,,") << same << 3
        << "45300" << QByteArray("  \"1/5/1995\"  , 45000 ,\"45300\",  ,\"\" , \"a b\" ,,");
    QTest::newRow("fuel, control bytes and text after a quote")
        << 1 << QByteArray("\"1/5/1995\",\x01\x7f,\"x\"junk,\x1b[0m,\"a\tb\",\x7f,,") << same << 5
        << "1.1" << QByteArray("\"1/5/1995\",\x01\x7f,\"x\"junk,\x1b[0m,\"1.1\",\x7f,,");
    QTest::newRow("fuel, 1252 high bytes unquoted and quoted")
        << 1 << QByteArray("\"1/5/1995\",,,,,\x80\x81\x8d\xe9\xff,\"\x9d\xa0\",\xfe") << same << 6
        << "caf\u00e9" << QByteArray("\"1/5/1995\",,,,,\"caf\xe9\",\"\x9d\xa0\",\xfe");
    // This date already has its normal form, so it keeps its bytes and gains no quotes until it is
    // changed.
    QTest::newRow("fuel, an unquoted date kept, a date written anew on purpose")
        << 1 << QByteArray("1/5/1995,,,,,,,") << same << 1 << "2/6/1996"
        << QByteArray("\"2/6/1996\",,,,,,,");
    // The normalised date differs from what was read, so field 1 is written anew, in quotes, while
    // the seven numbers after it stay as they were.
    QTest::newRow("fuel, field 1 normalised on purpose")
        << 1 << QByteArray("01-05-95,1,2,3,4,5,6,7") << QByteArray("\"1/5/1995\",1,2,3,4,5,6,7")
        << 8 << "" << QByteArray("\"1/5/1995\",1,2,3,4,5,6,\"\"");
    // Field 2 also holds a date, but its leading zeros stay.
    QTest::newRow("maintenance, every field kind")
        << 2 << QByteArray("\"3/1/2024\",02/03/2024, 50000,0,Oil,\"Bob\" ,$12,\"\"") << same << 7
        << "12.50" << QByteArray("\"3/1/2024\",02/03/2024, 50000,0,Oil,\"Bob\" ,\"12.50\",\"\"");
    QTest::newRow("repairs, every field kind")
        << 3 << QByteArray("\"3/1/2024\",045210.0,Brakes,\"Jos\xe9\",1e2,,\" \",") << same << 3
        << "Pads" << QByteArray("\"3/1/2024\",045210.0,\"Pads\",\"Jos\xe9\",1e2,,\" \",");
    for (int category = 4; category <= 8; ++category) {
        QTest::newRow(qPrintable(QString("simple expense %1").arg(category)))
            << category << QByteArray("\"3/1/2024\",Premium,-0.0,,,,,") << same << 2 << "Fee"
            << QByteArray("\"3/1/2024\",\"Fee\",-0.0,,,,,");
    }
}

// Loaded and saved without a change, every row is written back byte for byte
// (field 1 aside where its date is normalised on purpose); a changed cell is
// written anew and the others of its row stay as read.
void TestCategoryFile::unchangedCellsKeepTheirBytes()
{
    QFETCH(int, category);
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, saved);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, edited);
    Session s;
    // Categories 1 and 2 write their header from settings 40 to 42, so these are set to match
    // FuelHeader. For the others the slots stay unset, and the header is three empty texts.
    const QByteArray header = category <= 2 ? FuelHeader : QByteArray("\"\",\"\",\"\"\r\n");
    if (category <= 2) {
        s.state.settings[40] = " 45210";
        s.state.settings[41] = " 999999";
        s.state.settings[42] = "1/1/9999";
    }
    // The same row twice: after the edit of row 1, row 2 shows that its neighbour was not touched.
    const QByteArray file = header + row + "\r\n" + row + "\r\n";
    const QString name = "TRUCK.DT" + QString::number(category);
    TestDir::write(name, file);
    QCOMPARE(LoadCategory(s.state, category), 0);
    QCOMPARE(s.state.CategoryRowCount, 2);
    QCOMPARE(SaveCategory(s.state), 0);
    const QByteArray once = saved.isEmpty() ? row : saved;
    QCOMPARE(TestDir::read(name), header + once + "\r\n" + once + "\r\n");

    // Reads the file just saved, so the edit below starts from the row in its saved form.
    QCOMPARE(LoadCategory(s.state, category), 0);
    // Assigning the value is all that marks the cell as changed: the save has to write the new
    // text and not the bytes read earlier.
    s.state.CategoryData(field, 1) = FieldValue::text(text);
    QCOMPARE(SaveCategory(s.state), 0);
    QCOMPARE(TestDir::read(name), header + edited + "\r\n" + once + "\r\n");
}

void TestCategoryFile::tooManyRowsCountsRowsAsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QByteArray line = FuelHeader;
    // Every eighth field, starting with the first, is a date, so field 1 of each row of eight gets
    // one although no line ends separate the rows.
    for (int f = 0; f < 1000000; ++f)
        line += f % 8 == 0 ? "\"1/5/1995\"," : "1,";
    // The comma after the last field would otherwise begin one more, empty field.
    line.chop(1);
    line += "\r\n\r\n";
    // 1,000,000 fields on one line are 125,000 rows of eight.
    QTest::newRow("one line of a million fields") << line << 125000;
    // A quoted field may hold line ends: they do not make rows.
    QByteArray quoted = fuelRows(2001);
    // This row takes up three lines of the file. Counting line ends would report two rows too
    // many.
    quoted += "\"1/5/1995\",\"a\r\nb\r\nc\",,,,,,\r\n";
    QTest::newRow("line ends inside quotes") << quoted << 2002;
}

// Both files exceed the 2000 rows of the table, and the number in the box shows how the rows were
// counted: by fields and not by lines.
void TestCategoryFile::tooManyRowsCountsRowsAsRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    Session s;
    TestDir::write("TRUCK.DT1", bytes);
    s.box.expect(1);
    QCOMPARE(LoadCategory(s.state, 1), 0);
    QCOMPARE(s.box.texts(),
             QStringList{QString("TRUCK.DT1 holds %1 rows.  Only the first 2000 are shown; "
                                 "saving it keeps only those.")
                             .arg(rows)});
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCategoryFile)
#include "tst_categoryfile.moc"
