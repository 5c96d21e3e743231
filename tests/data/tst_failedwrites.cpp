// Every writer, failing part-way: the old file stays byte for byte, the report
// is the writer's own with the record it had reached, and nothing else is
// left behind in the folder.
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/OutputFile.h"
#include "data/SettingsFile.h"
#include "data/VehicleList.h"
#include "tests/support/common/FailDevice.h"
#include "tests/support/common/FileSizeLimit.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
enum class Writer { Settings, ColumnWidths, Category, VehicleList, ListColumnWidths };

// The working set of one test. Members are built in the order they stand in, so the box has to
// come before the state, whose initializer uses it.
struct Session {
    Session()
    {
        // Slot 22 gives the base name of the category file: TRUCK with category 3 is saved as
        // TRUCK.DT3.
        state.settings[22] = "TRUCK";
        state.CurrentCategory = 3;
        // Starts as changed, so that a save which clears the flag can be told from one which
        // leaves it alone.
        state.DataChanged = 1;
    }
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    VehicleTable vehicles;
    ListColumnWidths listWidths = {20, 13, 12.5, 13, 9};
};

// What each writer saves, under which name and with which report.
struct WriterCase {
    QString file;
    QString message;
    std::function<void(Session&)> fill;
    // Saves into the file, or into `device` instead when one is given.
    std::function<int(Session&, QIODevice*)> save;
    // The report's step and context numbers when record `k` (from 1) fails.
    std::function<QString(const Session&, int k)> numbers;
};

// The functions capture nothing and work on the Session they are handed, so a case can be made
// before the Session it is used with.
WriterCase writerCase(Writer w)
{
    switch (w) {
    case Writer::Settings:
        return {"RUVEX3DF.DAT", "Error saving default setup preferences to disk",
                [](Session& s) {
                    // Slot 22 becomes 154 here and no longer says TRUCK, which does not matter
                    // because the settings file has a fixed name.
                    for (int i = 1; i <= Settings::SlotCount; ++i)
                        s.state.settings[i] = QString::number(i * 7);
                },
                [](Session& s, QIODevice* d) {
                    return d ? SaveSettings(s.state, *d) : SaveSettings(s.state);
                },
                [](const Session&, int k) { return QString("2-%1-0").arg(k); }};
    case Writer::ColumnWidths:
        return {"RUVEX3CW.DAT", "Error saving column widths to disk",
                [](Session& s) { s.state.ColumnWidths(8, 9) = 150; },
                [](Session& s, QIODevice* d) {
                    return d ? SaveColumnWidths(s.state, *d) : SaveColumnWidths(s.state);
                },
                [](const Session& s, int k) {
                    // The last number is the current category, 3 in a new Session, so a failure in
                    // record 2 reads 2-2-3.
                    return QString("2-%1-%2").arg(k).arg(s.state.CurrentCategory);
                }};
    case Writer::Category:
        return {"TRUCK.DT3", "Error saving data to disk",
                [](Session& s) {
                    s.state.settings[7] = "Work truck";
                    for (int r = 1; r <= 4; ++r) {
                        s.state.CategoryData(1, r) = FieldValue::text("1/5/1995");
                        s.state.CategoryData(2, r) = FieldValue::number(45000 + r);
                        s.state.CategoryData(3, r) = FieldValue::text("oil change");
                    }
                },
                [](Session& s, QIODevice* d) {
                    return d ? SaveCategory(s.state, *d) : SaveCategory(s.state);
                },
                // Record 1 is the header; the rows are filled from row 1 on.
                [](const Session&, int k) {
                    // Record 4 is therefore row 3 and gives 3-3-8, while the header has a step of
                    // its own and no row number.
                    return k == 1 ? QString("2-0-0") : QString("3-%1-8").arg(k - 1);
                }};
    case Writer::VehicleList:
        return {"RUVEX3VS.DAT", "Error saving vehicle list to disk",
                [](Session& s) {
                    const QStringList fields{"Work truck", "5/1/1994", "12000", "Mile", "TRUCK"};
                    for (int c = 1; c <= 5; ++c) {
                        // The table counts its columns from 1 and the list its entries from 0,
                        // hence the c - 1.
                        s.vehicles.setText(1, c, fields.at(c - 1));
                        s.vehicles.setText(100, c, fields.at(c - 1));
                    }
                },
                [](Session& s, QIODevice* d) {
                    return d ? SaveVehicleList(s.state, s.vehicles, *d)
                             : SaveVehicleList(s.state, s.vehicles);
                },
                [](const Session&, int k) { return QString("2-%1-0").arg(k); }};
    case Writer::ListColumnWidths:
        // Nothing needs filling, as the widths come from the Session's own initializer.
        return {"RUVEX3CC.DAT", "Error saving vehicle list column widths.", [](Session&) {},
                [](Session& s, QIODevice* d) {
                    return d ? SaveListColumnWidths(s.state, s.listWidths, *d)
                             : SaveListColumnWidths(s.state, s.listWidths);
                },
                [](const Session&, int k) { return QString("2-%1-0").arg(k); }};
    }
    // Each enumerator returns above, so this only serves a value outside the enum.
    return {};
}

// Plain words without quotes or commas, so that a file touched by a save no longer compares equal.
const QByteArray OldBytes = "the old file\r\nas it was\r\n";

// Hidden and System are asked for so that a leftover copy shows even when its name starts with a
// dot, or when it is a broken link.
QStringList folderEntries(const QString& path = ".")
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// The record a write limit of `limit` bytes stops in (from 1), or 0 when the
// whole file fits.
int failingRecord(const QByteArray& full, qint64 limit)
{
    qint64 end = 0;
    int k = 0;
    for (qsizetype from = 0; from < full.size(); ++k) {
        // The search needs a line end after the last record. Without it indexOf gives -1, next
        // drops to 1 and the scan goes back to the start, which is why failsPartWay checks the
        // ending first.
        const qsizetype next = full.indexOf("\r\n", from) + 2;
        end = next;
        // A record that ends exactly on the limit still fits. With two records of 5 bytes each, a
        // limit of 5 gives 2, a limit of 4 gives 1 and a limit of 10 gives 0.
        if (end > limit)
            return k + 1;
        from = next;
    }
    return 0;
}

// Adds one row for each writer. The suffix keeps row names apart when a test calls this several
// times, and `more` appends the values of the columns after the writer, in the order those columns
// were added.
void addWriterRows(const char* suffix, const std::function<void(QTestData&)>& more = {})
{
    const std::pair<const char*, Writer> writers[] = {
        {"SaveSettings", Writer::Settings},
        {"SaveColumnWidths", Writer::ColumnWidths},
        {"SaveCategory", Writer::Category},
        {"SaveVehicleList", Writer::VehicleList},
        {"SaveListColumnWidths", Writer::ListColumnWidths}};
    for (const auto& [name, w] : writers) {
        QTestData& row = QTest::addRow("%s%s", name, suffix) << w;
        // Calling an empty std::function throws, so tests with the writer as their only column
        // skip this.
        if (more)
            more(row);
    }
}

} // namespace

// Needed to carry the enum in a test column. It stands outside the unnamed namespace because the
// macro specializes a Qt template.
Q_DECLARE_METATYPE(Writer)

class TestFailedWrites : public QObject {
    Q_OBJECT
private slots:
    void failsPartWay_data();
    void failsPartWay();
    void targetIsADirectory_data();
    void targetIsADirectory();
    void deviceFailure_data();
    void deviceFailure();
    void fullDisk_data();
    void fullDisk();
    void replacesInPlace_data();
    void replacesInPlace();
};

void TestFailedWrites::failsPartWay_data()
{
    QTest::addColumn<Writer>("writer");
    // The limit: a fixed count, or (when negative) that many bytes short of
    // the whole file; "whole" succeeds.
    QTest::addColumn<qint64>("limit");
    // When true, the limit is counted back from the end of the full file, so 1 is one byte short
    // and 0 is all of it. When false, a negative limit stands for the length of the first record.
    QTest::addColumn<bool>("fromEnd");
    addWriterRows(" 0", [](QTestData& r) { r << qint64(0) << false; });
    addWriterRows(" 1", [](QTestData& r) { r << qint64(1) << false; });
    addWriterRows(" first record exactly", [](QTestData& r) { r << qint64(-1) << false; });
    addWriterRows(" one short", [](QTestData& r) { r << qint64(1) << true; });
    addWriterRows(" whole", [](QTestData& r) { r << qint64(0) << true; });
}

void TestFailedWrites::failsPartWay()
{
    QFETCH(Writer, writer);
    QFETCH(qint64, limit);
    QFETCH(bool, fromEnd);
    const WriterCase w = writerCase(writer);
    Session s;
    w.fill(s);

    // What the complete file holds, learnt from a save into the file.
    QCOMPARE(w.save(s, nullptr), 0);
    const QByteArray full = TestDir::read(w.file);
    QVERIFY(full.endsWith("\r\n"));
    // Turns the row's value into a byte count, which is only possible now that the full file is
    // known. For a file of 100 bytes, "one short" becomes 99.
    if (limit < 0)
        limit = full.indexOf("\r\n") + 2;
    else if (fromEnd)
        limit = full.size() - limit;

    // The save above replaced the file and, for a category, cleared the flag, so both are put back
    // before the save that counts.
    TestDir::write(w.file, OldBytes);
    s.state.DataChanged = 1;
    FailDevice device(limit);
    const int k = failingRecord(full, limit);
    if (k == 0) {
        QCOMPARE(w.save(s, &device), 0);
        QCOMPARE(device.data(), full);
        QVERIFY(s.box.shown.isEmpty());
        // Only the category save clears the flag, as the other files do not hold the category
        // data.
        QCOMPARE(s.state.DataChanged, writer == Writer::Category ? 0 : 1);
        return;
    }
    s.box.expect(1);
    QCOMPARE(w.save(s, &device), 1);
    // For the settings with a limit of 0, record 1 fails and the numbers read #57-2-1-0.
    QCOMPARE(s.box.texts(),
             QStringList{w.message + ":  Device I/O error (Error #57-" + w.numbers(s, k) + ") "});
    QCOMPARE(s.box.shown[0].title, QString("Ruvex Error"));
    // The device took what fits under the limit, even the first part of a record, while the named
    // file was not touched.
    QCOMPARE(device.data(), full.left(limit));
    QCOMPARE(TestDir::read(w.file), OldBytes);
    QCOMPARE(folderEntries(), QStringList{w.file});
    QCOMPARE(s.state.DataChanged, 1);
}

void TestFailedWrites::targetIsADirectory_data()
{
    QTest::addColumn<Writer>("writer");
    addWriterRows("");
}

void TestFailedWrites::targetIsADirectory()
{
    QFETCH(Writer, writer);
    const WriterCase w = writerCase(writer);
    Session s;
    w.fill(s);
    QVERIFY(QDir().mkdir(w.file));
    // Something inside the folder shows afterwards that the save neither emptied nor replaced it.
    TestDir::write(w.file + "/inside", OldBytes);

    s.box.expect(1);
    QCOMPARE(w.save(s, nullptr), 1);
    // The save fails before any record is written, hence step 1. The last number is the category
    // for the column widths and 0 for the others.
    QCOMPARE(s.box.texts(), QStringList{w.message + ":  Path/File access error (Error #75-1-0-" +
                                        (writer == Writer::ColumnWidths ? "3" : "0") + ") "});
    QCOMPARE(folderEntries(), QStringList{w.file});
    QCOMPARE(folderEntries(w.file), QStringList{"inside"});
    QCOMPARE(TestDir::read(w.file + "/inside"), OldBytes);
    QCOMPARE(s.state.DataChanged, 1);
}

void TestFailedWrites::deviceFailure_data()
{
    QTest::addColumn<Writer>("writer");
    addWriterRows("");
}

void TestFailedWrites::deviceFailure()
{
    QFETCH(Writer, writer);
    const WriterCase w = writerCase(writer);
    Session s;
    w.fill(s);
    TestDir::write(w.file, OldBytes);

    s.box.expect(1);
    int rc = 0;
    {
        // The limit has its own block so that it ends before the checks below. The old file is
        // written ahead of it, or that write would be limited too.
        FileSizeLimit limit(8);
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        rc = w.save(s, nullptr);
    }
    QCOMPARE(rc, 1);
    QCOMPARE(s.box.shown.size(), 1);
    const QString text = s.box.shown[0].text;
    // Only the start is compared, which leaves open the step and the record the save had reached.
    QVERIFY2(text.startsWith(w.message + ":  Device I/O error (Error #57-"), qPrintable(text));
    QCOMPARE(TestDir::read(w.file), OldBytes);
    QCOMPARE(folderEntries(), QStringList{w.file});
    QCOMPARE(s.state.DataChanged, 1);
}

void TestFailedWrites::fullDisk_data()
{
    QTest::addColumn<Writer>("writer");
    addWriterRows("");
}

// The kernel's own "no space left" (every write to /dev/full gives it).
void TestFailedWrites::fullDisk()
{
    QFETCH(Writer, writer);
    const WriterCase w = writerCase(writer);
    Session s;
    w.fill(s);
    QFile full("/dev/full");
    // Unbuffered, so that the error comes back from the write itself and not from a later flush.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    s.box.expect(1);
    QCOMPARE(w.save(s, &full), 1);
    QCOMPARE(s.box.shown.size(), 1);
    const QString text = s.box.shown[0].text;
    QVERIFY2(text.startsWith(w.message + ":  Disk full (Error #61-"), qPrintable(text));
}

void TestFailedWrites::replacesInPlace_data()
{
    QTest::addColumn<Writer>("writer");
    // The old file's permissions, and what a killed save left beside it.
    QTest::addColumn<int>("mode");
    // A null array means that no copy was left, and the mode after it is then unused.
    QTest::addColumn<QByteArray>("leftOver");
    QTest::addColumn<int>("leftOverMode");
    QTest::newRow("category 0644") << Writer::Category << 0644 << QByteArray() << 0;
    QTest::newRow("category 0600, cut-off copy left")
        << Writer::Category << 0600 << QByteArray("\" 465000\",\"") << 0600;
    QTest::newRow("category read-only, read-only copy left")
        << Writer::Category << 0444 << QByteArray("x") << 0444;
    QTest::newRow("settings 0640, copy left")
        << Writer::Settings << 0640 << QByteArray("\"1\"\r\n") << 0644;
    QTest::newRow("vehicle list 0664") << Writer::VehicleList << 0664 << QByteArray() << 0;
}

// The new file takes the old one's place with its permissions, and the one
// temporary copy a file can have is gone afterwards.
void TestFailedWrites::replacesInPlace()
{
    QFETCH(Writer, writer);
    QFETCH(int, mode);
    QFETCH(QByteArray, leftOver);
    QFETCH(int, leftOverMode);
    const WriterCase w = writerCase(writer);
    Session s;
    w.fill(s);
    QCOMPARE(w.save(s, nullptr), 0);
    const QByteArray full = TestDir::read(w.file);

    TestDir::write(w.file, OldBytes);
    // The mode is set after writing, because 0444 would keep an ordinary user from writing the old
    // bytes.
    QCOMPARE(::chmod(qPrintable(w.file), static_cast<mode_t>(mode)), 0);
    // The name depends on the file name alone, so the test can put a leftover exactly where the
    // next save makes its copy.
    const QString temp = OutputFile::temporaryName(w.file);
    if (!leftOver.isNull()) {
        TestDir::write(temp, leftOver);
        QCOMPARE(::chmod(qPrintable(temp), static_cast<mode_t>(leftOverMode)), 0);
    }
    // Root passes permission checks, and 0200 is the owner's write bit: 0600 has it and 0444 does
    // not. A rename only needs write permission on the folder, so the refusal expected here comes
    // from the old file's own mode.
    const bool mayReplace = ::geteuid() == 0 || (mode & 0200) != 0;
    if (!mayReplace)
        s.box.expect(1);
    const int rc = w.save(s, nullptr);
    struct stat after {};
    QCOMPARE(::stat(qPrintable(w.file), &after), 0);
    // The mask drops the file type bits from st_mode. The mode has to be the old one whether or
    // not the file was replaced.
    QCOMPARE(static_cast<int>(after.st_mode & 07777), mode);
    if (mayReplace) {
        QCOMPARE(rc, 0);
        QCOMPARE(TestDir::read(w.file), full);
        // This also proves that the leftover copy is gone, since it would be a second entry.
        QCOMPARE(folderEntries(), QStringList{w.file});
    } else {
        QCOMPARE(rc, 1);
        QVERIFY(s.box.lastText().contains("(Error #70-1-"));
        QCOMPARE(TestDir::read(w.file), OldBytes);
    }
}

QTEST_GUILESS_MAIN(TestFailedWrites)
#include "tst_failedwrites.moc"
