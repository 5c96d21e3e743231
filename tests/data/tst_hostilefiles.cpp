// Every loader on files nobody should have written: a huge line, a NUL byte,
// a quote that never closes, far too many rows, binary noise, and file names
// that point out of the working folder. Each gives the loader's own report or
// a clean load (which then saves and loads again), and no file appears
// outside the working folder.
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/FileExists.h"
#include "data/SettingsFile.h"
#include "data/VehicleList.h"
#include "tests/support/common/NoFileOverride.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <sys/types.h>

namespace {
enum class Loader { Settings, ColumnWidths, Category, VehicleList, ListColumnWidths };
enum class Content { HugeLine, NulByte, OpenQuote, ManyRows, Noise };
enum class NotAFile { Fifo, LinkToZero };

struct Session {
    Session()
    {
        state.today = [] { return QDate(2024, 6, 1); };
        state.settings[22] = "TRUCK";
        // A hostile file may give the loader's own report; loadChecked
        // tells a report from anything else.
        box.allowUnexpected = true;
    }
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    VehicleTable vehicles;
    ListColumnWidths listWidths = VehicleListFiles::DesignWidths;
};

struct LoaderCase {
    QString file;
    QString message;
    QByteArray valid; // a well-formed file of this kind
    std::function<int(Session&)> load;
    std::function<int(Session&)> save;
};

LoaderCase loaderCase(Loader l)
{
    switch (l) {
    case Loader::Settings:
        return {"RUVEX3DF.DAT", "Error loading default setup preferences",
                TestDir::fixture("RUVEX3DF_hour.DAT"),
                [](Session& s) { return LoadSettings(s.state); },
                [](Session& s) { return SaveSettings(s.state); }};
    case Loader::ColumnWidths:
        return {"RUVEX3CW.DAT", "Error loading column widths",
                TestDir::fixture("RUVEX3CW_defaults.DAT"),
                [](Session& s) { return LoadColumnWidths(s.state); },
                [](Session& s) { return SaveColumnWidths(s.state); }};
    case Loader::Category:
        return {"TRUCK.DT1", "Error loading data", TestDir::fixture("TRUCK_fuel.DT1"),
                [](Session& s) { return LoadCategory(s.state, 1); },
                [](Session& s) { return SaveCategory(s.state); }};
    case Loader::VehicleList:
        return {"RUVEX3VS.DAT", "Error loading vehicle list",
                "\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\"\r\n"
                "\"Boat\",,\"7\",\"\",\"BOAT\"\r\n",
                [](Session& s) { return LoadVehicleList(s.state, s.vehicles); },
                [](Session& s) { return SaveVehicleList(s.state, s.vehicles); }};
    case Loader::ListColumnWidths:
        return {"RUVEX3CC.DAT", "Error loading vehicle list column widths.",
                "20\r\n13\r\n12.5\r\n15\r\n9\r\n",
                [](Session& s) { return LoadListColumnWidths(s.state, s.listWidths); },
                [](Session& s) { return SaveListColumnWidths(s.state, s.listWidths); }};
    }
    return {};
}

QByteArray lastLine(const QByteArray& valid)
{
    const qsizetype from = valid.lastIndexOf("\r\n", valid.size() - 3);
    return valid.mid(from < 0 ? 0 : from + 2);
}

QByteArray hostile(Content c, const QByteArray& valid)
{
    switch (c) {
    case Content::HugeLine:
        // One unquoted field of ten megabytes before the first line.
        return "1" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n" + valid;
    case Content::NulByte: {
        QByteArray bytes = valid;
        bytes.insert(1, '\0');
        return bytes;
    }
    case Content::OpenQuote: {
        // After the first line, with every later quote gone, so the quote
        // takes the rest of the file.
        const qsizetype first = valid.indexOf("\r\n") + 2;
        QByteArray rest = valid.mid(first);
        rest.replace('"', "");
        return valid.left(first) + "\"never closed,,,\r\n" + rest;
    }
    case Content::ManyRows: {
        const QByteArray row = lastLine(valid);
        QByteArray bytes = valid;
        bytes.reserve(valid.size() + row.size() * 100000);
        for (int i = 0; i < 100000; ++i)
            bytes += row;
        return bytes;
    }
    case Content::Noise: {
        QRandomGenerator random(1995);
        QByteArray bytes(256 * 1024, Qt::Uninitialized);
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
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

// One load: 0 for a clean one (no box), 1 for the loader's own report (one
// box), 2 for a clean one of the rows the table holds that says so, -1 for
// anything else.
int loadChecked(Session& s, const LoaderCase& l)
{
    const int rc = l.load(s);
    const bool clean = rc == 0 && s.box.shown.isEmpty();
    const bool reported =
        rc == 1 && s.box.shown.size() == 1 && s.box.shown[0].text.startsWith(l.message + ":  ");
    if (clean || reported)
        return rc;
    if (rc == 0 && s.box.shown.size() == 1 &&
        s.box.shown[0].text.contains(" rows.  Only the first 2000 are shown"))
        return 2;
    qWarning("load gave %d with %s", rc, qPrintable(s.box.texts().join(" | ")));
    return -1;
}

QStringList tmpEntries()
{
    return QDir("/tmp").entryList({"x.DT*", "x"}, QDir::AllEntries | QDir::Hidden);
}
} // namespace

Q_DECLARE_METATYPE(Loader)
Q_DECLARE_METATYPE(Content)
Q_DECLARE_METATYPE(NotAFile)

namespace {
const std::pair<const char*, Loader> EveryLoader[] = {{"settings", Loader::Settings},
                                                      {"column widths", Loader::ColumnWidths},
                                                      {"category", Loader::Category},
                                                      {"vehicle list", Loader::VehicleList},
                                                      {"list widths", Loader::ListColumnWidths}};

void addLoaderRows()
{
    QTest::addColumn<Loader>("loader");
    for (const auto& [name, loader] : EveryLoader)
        QTest::newRow(name) << loader;
}

ino_t inode(const QString& name)
{
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void hostileContent_data();
    void hostileContent();
    void namesThatPointOutside_data();
    void namesThatPointOutside();
    void notAPlainFile_data();
    void notAPlainFile();
    void symlinkSavesItsTarget_data();
    void symlinkSavesItsTarget();
    void unreadableFile_data();
    void unreadableFile();
};

void TestHostileFiles::hostileContent_data()
{
    QTest::addColumn<Loader>("loader");
    QTest::addColumn<Content>("content");
    // 0: a clean load that saves and loads again; 1: the loader's report.
    QTest::addColumn<int>("expected");

    const std::pair<const char*, Loader> loaders[] = {
        {"LoadSettings", Loader::Settings},
        {"LoadColumnWidths", Loader::ColumnWidths},
        {"LoadCategory", Loader::Category},
        {"LoadVehicleList", Loader::VehicleList},
        {"LoadListColumnWidths", Loader::ListColumnWidths}};
    const std::pair<const char*, Content> contents[] = {{"10 MB line", Content::HugeLine},
                                                        {"NUL byte", Content::NulByte},
                                                        {"open quote", Content::OpenQuote},
                                                        {"100000 rows", Content::ManyRows},
                                                        {"noise", Content::Noise}};
    // Rows of expected results, loaders in the order above.
    const int expected[5][5] = {
        {0, 0, 1, 0, 0}, // settings
        {0, 0, 1, 0, 0}, // column widths
        {1, 0, 1, 2, 1}, // category
        {0, 0, 0, 0, 0}, // vehicle list
        {0, 0, 1, 0, 0}, // list column widths
    };
    for (int l = 0; l < 5; ++l)
        for (int c = 0; c < 5; ++c)
            QTest::addRow("%s, %s", loaders[l].first, contents[c].first)
                << loaders[l].second << contents[c].second << expected[l][c];
}

void TestHostileFiles::hostileContent()
{
    QFETCH(Loader, loader);
    QFETCH(Content, content);
    QFETCH(int, expected);
    const LoaderCase l = loaderCase(loader);
    // Working one level down, so that a file written next to the folder shows.
    TestDir dir;
    QVERIFY(QDir().mkdir("work"));
    QVERIFY(QDir::setCurrent("work"));
    TestDir::write(l.file, hostile(content, l.valid));

    Session first;
    QCOMPARE(loadChecked(first, l), expected);
    if (expected == 0) {
        first.state.CurrentCategory = 1;
        QCOMPARE(l.save(first), 0);
        Session second;
        QCOMPARE(loadChecked(second, l), 0);
        QVERIFY(second.box.shown.isEmpty());
    }
    QCOMPARE(entries("."), QStringList{l.file});
    QCOMPARE(entries(".."), QStringList{"work"});
}

void TestHostileFiles::namesThatPointOutside_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("parent") << "../x";
    QTest::newRow("absolute") << "/tmp/x";
    // Names of only dots would name "...DT1" and the like, or the folders.
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dots") << "........";
}

void TestHostileFiles::namesThatPointOutside()
{
    QFETCH(QString, base);
    if (!tmpEntries().isEmpty())
        QSKIP("/tmp already holds x or x.DT*");
    TestDir dir;
    QVERIFY(QDir().mkdir("work"));
    QVERIFY(QDir::setCurrent("work"));
    const QByteArray baseBytes = base.toLatin1();
    QByteArray settings = "\"1\"\r\n";
    for (int i = 2; i <= 50; ++i)
        settings += i == 22 ? "\"" + baseBytes + "\"\r\n" : QByteArray("\"\"\r\n");
    TestDir::write("RUVEX3DF.DAT", settings);
    TestDir::write("RUVEX3VS.DAT", "\"Out\",\"5/1/1994\",\"1\",\"Mile\",\"" + baseBytes +
                                       "\"\r\n\"Up\",,,,\"../x\"\r\n");

    Session s;
    QCOMPARE(LoadSettings(s.state), 0);
    QCOMPARE(s.state.settings[22], base);
    QCOMPARE(LoadVehicleList(s.state, s.vehicles), 0);
    QCOMPARE(s.vehicles.text(1, 5), base);
    QVERIFY(!usableBaseName(s.vehicles.text(1, 5)));
    QCOMPARE(SaveVehicleList(s.state, s.vehicles), 0);
    // The name means no vehicle: every category loads empty and none saves.
    for (int category = 1; category <= 8; ++category) {
        QCOMPARE(LoadCategory(s.state, category), 0);
        QCOMPARE(s.state.CategoryRowCount, 0);
    }
    s.state.CurrentCategory = 1;
    s.state.CategoryData(1, 1) = FieldValue::text("1/5/1995");
    s.box.expect(1);
    QCOMPARE(SaveCategory(s.state), 1);
    QVERIFY(s.box.lastText().startsWith("Error saving data to disk:  Bad file name or number"));
    QCOMPARE(SaveSettings(s.state), 0);

    QCOMPARE(entries("."), (QStringList{"RUVEX3DF.DAT", "RUVEX3VS.DAT"}));
    QCOMPARE(entries(".."), QStringList{"work"});
    QVERIFY(tmpEntries().isEmpty());
    QVERIFY(s.box.unexpected.isEmpty());
}

void TestHostileFiles::notAPlainFile_data()
{
    QTest::addColumn<Loader>("loader");
    QTest::addColumn<NotAFile>("kind");
    const std::pair<const char*, NotAFile> kinds[] = {
        {", FIFO", NotAFile::Fifo}, {", link to /dev/zero", NotAFile::LinkToZero}};
    for (const auto& [suffix, kind] : kinds) {
        for (const auto& [name, loader] : EveryLoader)
            QTest::newRow(qPrintable(QString(name) + suffix)) << loader << kind;
    }
}

// A FIFO nobody writes would block the read for good, and /dev/zero never
// ends: each loader refuses what is not a plain file with its own report,
// which names the file, and goes on.
void TestHostileFiles::notAPlainFile()
{
    QFETCH(Loader, loader);
    QFETCH(NotAFile, kind);
    const LoaderCase l = loaderCase(loader);
    TestDir dir;
    if (kind == NotAFile::Fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(l.file).constData(), 0600), 0);
    else
        QVERIFY(QFile::link("/dev/zero", l.file));

    Session s;
    QCOMPARE(loadChecked(s, l), 1);
    QCOMPARE(s.box.shown.size(), 1);
    QVERIFY2(s.box.shown[0].text.startsWith(l.message + ":  Path/File access error: " + l.file +
                                            " is not a plain file (Error #75-"),
             qPrintable(s.box.shown[0].text));
}

void TestHostileFiles::symlinkSavesItsTarget_data()
{
    addLoaderRows();
}

// A data file that is a link to a file elsewhere is saved into that file
// (replaced beside it, as every save is) and stays a link.
void TestHostileFiles::symlinkSavesItsTarget()
{
    QFETCH(Loader, loader);
    const LoaderCase l = loaderCase(loader);
    TestDir dir;
    QVERIFY(QDir().mkdir("store"));
    QVERIFY(QDir().mkdir("work"));
    TestDir::write("store/kept", l.valid);
    QVERIFY(QDir::setCurrent("work"));
    QVERIFY(QFile::link("../store/kept", l.file));
    const ino_t before = inode("../store/kept");

    Session s;
    QCOMPARE(loadChecked(s, l), 0);
    s.state.CurrentCategory = 1;
    s.state.CategoryData(6, 1) = FieldValue::text("changed");
    s.state.settings[7] = "Changed";
    s.vehicles.setText(1, 1, "Changed");
    QCOMPARE(l.save(s), 0);

    QVERIFY(QFileInfo(l.file).isSymLink());
    QCOMPARE(QFile::symLinkTarget(l.file), QFileInfo("../store/kept").absoluteFilePath());
    QVERIFY(inode("../store/kept") != before);
    QCOMPARE(entries("."), QStringList{l.file});
    QCOMPARE(entries("../store"), QStringList{"kept"});
    const QByteArray saved = TestDir::read("../store/kept");
    QVERIFY(!saved.isEmpty());
    if (loader == Loader::Category || loader == Loader::Settings || loader == Loader::VehicleList)
        QVERIFY(saved.contains("Changed") || saved.contains("changed"));
    // Read again through the link, the saved file is the one there.
    Session again;
    QCOMPARE(loadChecked(again, l), 0);
}

void TestHostileFiles::unreadableFile_data()
{
    addLoaderRows();
}

// A file of mode 200 (write only) is "Permission denied" (70). Run as root,
// the test first drops the capabilities that let root read any file.
void TestHostileFiles::unreadableFile()
{
    QFETCH(Loader, loader);
    const LoaderCase l = loaderCase(loader);
    TestDir dir;
    TestDir::write(l.file, l.valid);
    QVERIFY(QFile::setPermissions(l.file, QFile::WriteOwner));
    const NoFileOverride noOverride;
    QFile probe(l.file);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this process reads a file of mode 200 (root with its capabilities kept)");

    Session s;
    QCOMPARE(loadChecked(s, l), 1);
    QVERIFY2(s.box.shown[0].text.startsWith(l.message + ":  Permission denied (Error #70-"),
             qPrintable(s.box.shown[0].text));
    QFile::setPermissions(l.file, QFile::WriteOwner | QFile::ReadOwner);
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
