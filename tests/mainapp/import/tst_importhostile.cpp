// The import on old files nobody should have written: a huge line, NUL
// bytes, a quote that never closes, far too many rows, and file base names
// that point out of the working folder. Each import ends with its report; the
// current files it writes load cleanly; the old files stay as they were; and
// nothing is read or written outside the working folder.
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/VehicleList.h"
#include "mainapp/import/ImportConversion.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

using namespace mainapp;

namespace {
enum class OldFile { List, Data };
enum class Content { HugeLine, NulBytes, OpenQuote, ManyRows };

QByteArray hostile(Content c, const QByteArray& valid)
{
    const qsizetype first = valid.indexOf("\r\n") + 2;
    switch (c) {
    case Content::HugeLine:
        // One unquoted field of ten megabytes before the first line.
        return "1" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n" + valid;
    case Content::NulBytes: {
        // In a quoted and in an unquoted field of the first record after the
        // first line, and one alone on a line at the end.
        QByteArray bytes = valid;
        bytes.insert(first + 2, '\0');
        bytes.insert(bytes.indexOf(',', first) + 3, QByteArray("\0\0", 2));
        return bytes + QByteArray("\0\r\n", 3);
    }
    case Content::OpenQuote: {
        // After the first line, with every later quote gone, so the quote
        // takes the rest of the file.
        QByteArray rest = valid.mid(first);
        rest.replace('"', "");
        return valid.left(first) + "\"never closed,,,\r\n" + rest;
    }
    case Content::ManyRows: {
        const QByteArray row = valid.mid(valid.lastIndexOf("\r\n", valid.size() - 3) + 2);
        QByteArray bytes = valid;
        bytes.reserve(valid.size() + row.size() * 100000);
        for (int i = 0; i < 100000; ++i)
            bytes += row;
        return bytes;
    }
    }
    return {};
}

QStringList entries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

struct Session {
    Session()
    {
        state.today = [] { return QDate(1999, 6, 1); };
        // hostile files may bring any report; what matters is what stays on disk
        box.allowUnexpected = true;
    }
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};
} // namespace

Q_DECLARE_METATYPE(OldFile)
Q_DECLARE_METATYPE(Content)

class TestImportHostile : public QObject {
    Q_OBJECT
private slots:
    void hostileContent_data();
    void hostileContent();
    void namesThatLeaveTheFolder_data();
    void namesThatLeaveTheFolder();
};

void TestImportHostile::hostileContent_data()
{
    QTest::addColumn<OldFile>("file");
    QTest::addColumn<Content>("content");
    // Whether reading the old data file ends in its report (the data run out
    // inside a row); the rows read until then are converted all the same.
    QTest::addColumn<bool>("reported");

    QTest::newRow("old list, 10 MB line") << OldFile::List << Content::HugeLine << false;
    QTest::newRow("old list, NUL bytes") << OldFile::List << Content::NulBytes << false;
    QTest::newRow("old list, open quote") << OldFile::List << Content::OpenQuote << false;
    QTest::newRow("old list, 100000 rows") << OldFile::List << Content::ManyRows << false;
    QTest::newRow("old data, 10 MB line") << OldFile::Data << Content::HugeLine << true;
    QTest::newRow("old data, NUL bytes") << OldFile::Data << Content::NulBytes << true;
    QTest::newRow("old data, open quote") << OldFile::Data << Content::OpenQuote << true;
    QTest::newRow("old data, 100000 rows") << OldFile::Data << Content::ManyRows << false;
}

void TestImportHostile::hostileContent()
{
    QFETCH(OldFile, file);
    QFETCH(Content, content);
    QFETCH(bool, reported);
    // Working one level down, so that a file written next to the folder shows.
    TestDir dir;
    QVERIFY(QDir().mkdir("work"));
    QVERIFY(QDir::setCurrent("work"));
    const QByteArray list = TestDir::fixture("import/RUVEX2VS.DAT");
    const QByteArray fuel = TestDir::fixture("import/TRUCK.1DT");
    const QByteArray oldList = file == OldFile::List ? hostile(content, list) : list;
    const QByteArray oldFuel = file == OldFile::Data ? hostile(content, fuel) : fuel;
    TestDir::write("RUVEX2VS.DAT", oldList);
    TestDir::write("TRUCK.1DT", oldFuel);

    Session s;
    ImportConversion conversion(s.state, true);
    conversion.Import();
    const QStringList texts = s.box.texts();
    QVERIFY(!texts.isEmpty());
    QVERIFY(texts.last().startsWith("VEHICLE LIST CONVERSION:\rRuvex V2.X vehicle list copied"));
    const QStringList before = texts.mid(0, texts.size() - 1);
    QCOMPARE(before.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(
            before[0].startsWith("Error loading V2.X data:  Input past end of file (Error #62-"),
            qPrintable(before[0]));
    QCOMPARE(TestDir::read("RUVEX2VS.DAT"), oldList);
    QCOMPARE(TestDir::read("TRUCK.1DT"), oldFuel);
    QCOMPARE(entries(dir.path()), QStringList{"work"});

    // What was written loads again without a word.
    Session again;
    VehicleTable vehicles;
    QCOMPARE(LoadVehicleList(again.state, vehicles), 0);
    for (const QString& name : entries(".")) {
        if (!name.contains(".DT"))
            continue;
        again.state.settings[22] = name.section('.', 0, -2);
        QCOMPARE(LoadCategory(again.state, name.right(1).toInt()), 0);
        QVERIFY(again.state.CategoryRowCount <= 2000);
    }
    QVERIFY(again.box.shown.isEmpty());
    if (file == OldFile::Data) {
        // The rows past the table's last are named in the summary.
        const QString leftBehind =
            content == Content::ManyRows
                ? "\rTRUCK.DT1 (from TRUCK.1DT) holds its first 2000 rows; 98002 rows were left "
                  "behind"
                : "";
        QVERIFY2(texts.last().endsWith("DATA CONVERSION: \rFiles converted:  1\rFiles "
                                       "overwritten:  0" +
                                       leftBehind + "\r\r" + texts.last().section("\r\r", -1)),
                 qPrintable(texts.last()));
        again.state.settings[22] = "TRUCK";
        QCOMPARE(LoadCategory(again.state, 1), 0);
        QCOMPARE(again.state.CategoryRowCount, content == Content::ManyRows    ? 2000
                                               : content == Content::OpenQuote ? 0
                                                                               : 2);
    }
}

void TestImportHostile::namesThatLeaveTheFolder_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("up a folder") << "../OUT";
    QTest::newRow("backslash") << "..\\OUT";
    QTest::newRow("absolute") << "<parent>/OUT";
    QTest::newRow("control character") << "OUT\x01";
    QTest::newRow("NUL") << QString("OUT") + QChar(0);
}

void TestImportHostile::namesThatLeaveTheFolder()
{
    QFETCH(QString, base);
    TestDir dir;
    QVERIFY(QDir().mkdir("work"));
    // An old file the name would reach, next to the working folder.
    const QByteArray outside = "\"h\",\"h\",\"h\"\r\n\"1/5/1995\",\"1\",\"2\",\"3\",\"4\",\"\"\r\n";
    TestDir::write("OUT.1DT", outside);
    QVERIFY(QDir::setCurrent("work"));
    base.replace("<parent>", dir.path());
    const QByteArray list = "\"Away\",\"" + base.toLatin1() + "\",\"5/1/1994\",\"1\",\"MILES\"\r\n";
    TestDir::write("RUVEX2VS.DAT", list);

    Session s;
    ImportConversion conversion(s.state, true);
    const QString text = conversion.Import();
    QVERIFY(text.contains("DATA CONVERSION: \rFiles converted:  0\rFiles overwritten:  0"));
    QCOMPARE(s.box.shown.size(), 1);
    QCOMPARE(entries("."), (QStringList{"RUVEX2VS.DAT", "RUVEX3VS.DAT"}));
    QCOMPARE(entries(dir.path()), (QStringList{"OUT.1DT", "work"}));
    QCOMPARE(TestDir::read(dir.path() + "/OUT.1DT"), outside);
    // The list keeps the name as it was; it names no file of this vehicle.
    VehicleTable vehicles;
    QCOMPARE(LoadVehicleList(s.state, vehicles), 0);
    QCOMPARE(vehicles.text(1, 5), base);
}

QTEST_MAIN(TestImportHostile)
#include "tst_importhostile.moc"
