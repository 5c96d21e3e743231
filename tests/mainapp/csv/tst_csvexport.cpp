/*
 * Checks what the CSV export makes of a vehicle's categories, in the units chosen in the settings,
 * and that the import takes the fuel file back. init() gives a test its own folder and AppState
 * with two fill-ups loaded, and cleanup() fails it if an unexpected message came up. Data runs
 * from the category table through CsvExport to records or files, which are compared directly, read
 * by Python's csv module or passed to FillUpImport. Tests of other categories write the data file
 * first and then load it over the fuel rows.
 */
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"
#include "mainapp/csv/CsvExport.h"
#include "mainapp/csv/FillUpImport.h"
#include "mainapp/csv/LastUsedRow.h"
#include "mainapp/logic/TableCells.h"
#include "tests/support/common/FailDevice.h"
#include "tests/support/common/FileSizeLimit.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace mainapp;

// The CSV export: what a category becomes, the eight files of a vehicle, a
// spreadsheet reading it back, and the way back through the import.
class TestCsvExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fuelRecords();
    void otherCategories_data();
    void otherCategories();
    void unitsOfEveryColumn_data();
    void unitsOfEveryColumn();
    void metricExportReadBack_data();
    void metricExportReadBack();
    void allEightLeaveTheTableAlone();
    void titlesNeverLeaveTheFolder();
    void pythonReadsTheExport();
    void realSizedTableReadByPython();
    void allEightSayWhatWasWritten();
    void exportThenImportGivesTheSameFile();
    void failedWriteKeepsTheOldFile();
    void lastUsedRowSkipsRowsEmptiedAgain();

private:
    // Folder and state are held by pointer so that init() can make new ones. box_ lives as long as
    // the test object, so messages shown in one test are still listed in the next; a test that
    // wants shown to be empty depends on the earlier ones too.
    std::unique_ptr<TestDir> dir_;
    ScriptedMessageBox box_;
    std::unique_ptr<AppState> state_;

    // Debian's python3 or the one on PATH: both have the csv module.
    static QString python()
    {
        // Returns an empty string when neither is found; the tests that need Python look for that
        // and skip.
        if (QFileInfo::exists("/usr/bin/python3"))
            return QStringLiteral("/usr/bin/python3");
        return QStandardPaths::findExecutable("python3");
    }
    // Five years of weekly fill-ups: readings with one decimal, whose
    // differences and quotients are never exact in binary.
    static constexpr int RealRows = 425;
    // Fills the fuel table in memory, with no file behind it. The figures are computed from the
    // row number, so each run sees the same ones.
    void fillFiveYears()
    {
        state_->CategoryData.clear();
        double reading = 40123.4;
        for (int r = 1; r <= RealRows; ++r) {
            // Row 1 gives 250 + 37 + 0.1 = 287.1, and the remainders keep the distance between 250
            // and 379.9. The odd factors spread the values over the rows.
            const double driven = 250 + (r * 37) % 130 + 0.1 * (r % 10);
            state_->CategoryData(1, r).setText(Text::shortDate(QDate(2019, 1, 3).addDays(7 * r)));
            state_->CategoryData(2, r).setText(QString::number(reading, 'f', 1));
            // Added between the two readings: the end of one row is the start of the next. Row 1
            // runs from 40123.4 to 40410.5, where row 2 begins.
            reading += driven;
            state_->CategoryData(3, r).setText(QString::number(reading, 'f', 1));
            state_->CategoryData(4, r).setText(
                QString::number(8 + (r * 13 % 70) / 10.0 + 0.003, 'f', 3));
            state_->CategoryData(5, r).setText(
                QString::number(2.5 + (r * 7 % 150) / 1000.0, 'f', 3));
        }
    }
    // The fuel table exported and read back by Python's csv module; empty
    // when Python failed.
    QJsonArray exportReadByPython()
    {
        // The export reports its progress through these two; they are of no interest here and
        // serve only to make the call.
        int step = 0;
        int reached = 0;
        // The export works on the shown category, so the fuel table has to be the current one.
        state_->CurrentCategory = 1;
        CsvExport::exportShownCategory(*state_, "fuel.csv", step, reached);
        QProcess p;
        // utf-8-sig drops the byte order mark the export writes, which would otherwise stick to
        // the first caption. newline='' leaves the line ends to the csv module.
        p.start(python(), {"-c", "import csv, json, sys\n"
                                 "with open('fuel.csv', newline='', encoding='utf-8-sig') as f:\n"
                                 "    json.dump(list(csv.reader(f)), sys.stdout)\n"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        // An array of records, each an array of strings, with the captions at index 0. Table row r
        // is therefore element r as long as no row before it is blank.
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }
};

namespace {
const QByteArray Header = "\" 45500\",\" 999999\",\"1/1/9999\"\r\n";
// Eight fields to a record. The seventh, empty here, takes the "P" of a partial fill-up, as other
// tests show.
const QByteArray TwoFillUps =
    "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"full tank\",,\r\n"
    "\"2/1/1995\",\"45210\",\"45500\",\"12.25\",\"1.109\",\"city, highway\",,\r\n";
} // namespace

void TestCsvExport::init()
{
    dir_ = std::make_unique<TestDir>();
    state_ = std::make_unique<AppState>(box_, ProgramTitles::MainError, ProgramTitles::Main);
    // A fixed day, so that nothing worked out from today's date changes with the day the tests are
    // run.
    state_->today = [] { return QDate(2026, 12, 20); };
    state_->settings[Slot::FileBaseName] = "TRUCK";
    state_->settings[Slot::VehicleName] = "Work truck";
    state_->settings[Slot::Unit] = "Mile";
    TestDir::write("TRUCK.DT1", Header + TwoFillUps);
    // A failure here keeps the test itself from running, so the tests can rely on the two rows
    // being loaded.
    QCOMPARE(LoadCategory(*state_, 1), 0);
}

void TestCsvExport::cleanup()
{
    // Messages nobody scripted are gathered during the test and reported here, with their texts.
    QVERIFY2(box_.unexpected.isEmpty(), qPrintable(box_.unexpected.join(" | ")));
    // The state goes before the folder its files are in.
    state_.reset();
    dir_.reset();
}

void TestCsvExport::fuelRecords()
{
    // A row typed after the load, with a gap before it, counts as well.
    state_->CategoryData(1, 4).setText("3/2/1995");
    // This is row 4, while the file filled rows 1 and 2, so row 3 stays blank.
    state_->CategoryData(4, 4).setText("8");
    const QList<QStringList> records = CsvExport::categoryRecords(*state_, 1);
    // The captions and rows 1, 2 and 4. The blank row leaves no record, so row 4 is found at index
    // 3.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.at(0), (QStringList{"Date", "Start Mi.", "End Mi.", "Gal.", "$/Gal.", "Notes",
                                         "Miles", "MPG", "$/Mi.", "Fill-up"}));
    // Dates turn into year-month-day and typed figures keep their text. Distance and economy are
    // computed: 45210 - 45000 = 210.0 and 210 / 10.5 = 20.0.
    QCOMPARE(records.at(1).mid(0, 8), (QStringList{"1995-01-05", "45000", "45210", "10.5", "1.099",
                                                   "full tank", "210.0", "20.0"}));
    // The table's decimals: 10.5 x 1.099 / 210 = 0.054950 shows 0.055.
    QCOMPARE(records.at(1).at(8), QString("0.055"));
    // Without readings the row has no distance, so no economy either.
    QCOMPARE(records.at(3), (QStringList{"1995-03-02", "", "", "8", "", "", "", "", "", ""}));

    // The captions follow the setting at the time of the export; no new load is needed.
    state_->settings[Slot::Unit] = "Hour";
    QCOMPARE(CsvExport::categoryRecords(*state_, 1).at(0).mid(1, 2),
             (QStringList{"Start Hr.", "End Hr."}));
}

void TestCsvExport::otherCategories_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("record");
    // "soon" in a date column is no date and passes through as it is. The empty fourth field keeps
    // its place, so later columns do not shift.
    QTest::newRow("maintenance") << 2
                                 << QByteArray("\" 0\",\" 999999\",\"1/1/9999\"\r\n"
                                               "\"6/1/1995\",\"soon\",\"50000\",,\"Oil\",\"Joe\","
                                               "\"25.5\",\"synthetic\"\r\n")
                                 << QStringList{"Date Sched.", "Date Done",   "Mile Sched.",
                                                "Mile Done",   "Description", "Mechanic",
                                                "Cost",        "Notes"}
                                 << QStringList{"1995-06-01", "soon", "50000", "",
                                                "Oil",        "Joe",  "25.5",  "synthetic"};
    QTest::newRow("repairs, a number written unquoted")
        << 3
        << QByteArray("\"Work truck\",\"5/1/1994\",\"12000\"\r\n\"7/4/1995\",45600,\"Brakes\","
                      "\"Al's\",120.75,\"\",,\r\n")
        << QStringList{"Date", "Mile", "Service Performed", "Mechanic", "Cost", "Notes"}
        << QStringList{"1995-07-04", "45600", "Brakes", "Al's", "120.75", ""};
    // The comma in the description belongs to the field, and the empty fields at the end of the
    // stored record do not turn into columns.
    QTest::newRow("insurance") << 4
                               << QByteArray("\"Work truck\",\"5/1/1994\",\"12000\"\r\n"
                                             "\"1/1/1996\",\"Year, full cover\",\"400\",,,,,\r\n")
                               << QStringList{"Date", "Description", "Cost"}
                               << QStringList{"1996-01-01", "Year, full cover", "400"};
}

void TestCsvExport::otherCategories()
{
    QFETCH(int, category);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, record);
    TestDir::write(QStringLiteral("TRUCK.DT%1").arg(category), file);
    QCOMPARE(LoadCategory(*state_, category), 0);
    const QList<QStringList> records = CsvExport::categoryRecords(*state_, category);
    QCOMPARE(records, (QList<QStringList>{captions, record}));
}

// The decimals vary because a stored figure gets as many as it takes to return to the file's
// value. 12.25 gal are written as 46.37 l: 46.4 would come back as 12.26, while 46.37 comes back
// as 12.25. For 10.5 gal one decimal, 39.7, is enough.
void TestCsvExport::unitsOfEveryColumn_data()
{
    // "units" is the system chosen for display, while "unit" is what the vehicle counts, Mile or
    // Hour.
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("category");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<QStringList>>("records");
    const QByteArray otherHeader = "\"Work truck\",\"5/1/1994\",\"12000\"\r\n";
    // 45000 mi is 72420.48 km, 45210 mi 72758.44224 km; 10.5 US gal are
    // 39.747 l or 8.7431 imp. gal; $1.099/US gal is $0.29032/l or
    // $1.31984/imp. gal. 210 mi on 10.5 gal: 20 MPG, 24.0190 MPG (Imp.),
    // 235.21458 / 20 = 11.7607 L/100 km; $0.05495/mi is $0.034144/km.
    // Each stored figure has the digits that give the file's value back.
    QTest::newRow("Metric fuel")
        << "Metric"
        << "Mile" << 1 << QByteArray(Header + TwoFillUps)
        << QStringList{"Date",  "Start Km", "End Km",   "Litres", "$/Litre",
                       "Notes", "Km",       "L/100 km", "$/Km",   "Fill-up"}
        << QList<QStringList>{{"1995-01-05", "72420.5", "72758.4", "39.7", "0.2903", "full tank",
                               "338.0", "11.8", "0.034", ""},
                              // 12.25 gal are 46.3713 l, $1.109 is $0.29297/l; 290 mi
                              // (466.70976 km) on 12.25 gal: 9.9358 L/100 km, $0.029109/km.
                              {"1995-02-01", "72758.4", "73225.2", "46.37", "0.2930",
                               "city, highway", "466.7", "9.9", "0.029", ""}};
    // left(57) is the length of the first record with its line end. A change to that record's text
    // has to change this number too.
    QTest::newRow("Imperial fuel: the readings stay as they are")
        << "Imperial"
        << "Mile" << 1 << QByteArray(Header + TwoFillUps.left(57))
        << QStringList{"Date",  "Start Mi.", "End Mi.",    "Imp. Gal.", "$/Imp. Gal.",
                       "Notes", "Miles",     "MPG (Imp.)", "$/Mi.",     "Fill-up"}
        << QList<QStringList>{{"1995-01-05", "45000", "45210", "8.74", "1.320", "full tank",
                               "210.0", "24.0", "0.055", ""}};
    // 9 US gal are 34.0687 l; $1.2/gal is $0.31701/l; 2 GPH are 7.5708 l/h.
    QTest::newRow("Metric, hours stay hours")
        << "Metric"
        << "Hour" << 1
        << QByteArray(Header + "\"1/8/1995\",\"100\",\"104.5\",\"9\",\"1.2\",,\"P\",\r\n")
        << QStringList{"Date",  "Start Hr.", "End Hr.", "Litres", "$/Litre",
                       "Notes", "Hours",     "L/Hr.",   "$/Hr.",  "Fill-up"}
        << QList<QStringList>{
               {"1995-01-08", "100", "104.5", "34.1", "0.317", "", "4.50", "", "2.400", "Partial"}};
    // 9 US gallons are 7.494 imperial ones, shown as 7.5; over 4.5 hours that is 1.67 an hour. The
    // cost per hour, 9 x 1.2 / 4.5 = 2.400, does not depend on the volume unit.
    QTest::newRow("Imperial, hours")
        << "Imperial"
        << "Hour" << 1 << QByteArray(Header + "\"1/8/1995\",\"100\",\"104.5\",\"9\",\"1.2\",,,\r\n")
        << QStringList{"Date",  "Start Hr.", "End Hr.",  "Imp. Gal.", "$/Imp. Gal.",
                       "Notes", "Hours",     "Imp. GPH", "$/Hr.",     "Fill-up"}
        << QList<QStringList>{
               {"1995-01-08", "100", "104.5", "7.5", "1.441", "", "4.50", "1.67", "2.400", ""}};
    // 50000 mi are 80467.2 km.
    QTest::newRow("Metric maintenance")
        << "Metric"
        << "Mile" << 2
        << QByteArray("\" 0\",\" 999999\",\"1/1/9999\"\r\n\"6/1/1995\",\"soon\",\"50000\",,"
                      "\"Oil\",\"Joe\",\"25.5\",\"synthetic\"\r\n")
        << QStringList{"Date Sched.", "Date Done", "Km Sched.", "Km Done",
                       "Description", "Mechanic",  "Cost",      "Notes"}
        << QList<QStringList>{
               {"1995-06-01", "soon", "80467.2", "", "Oil", "Joe", "25.5", "synthetic"}};
    // 45600 mi (a number written unquoted) are 73386.0864 km.
    QTest::newRow("Metric repairs")
        << "Metric"
        << "Mile" << 3
        << QByteArray(otherHeader + "\"7/4/1995\",45600,\"Brakes\",\"Al's\",120.75,\"\",,\r\n")
        << QStringList{"Date", "Km", "Service Performed", "Mechanic", "Cost", "Notes"}
        << QList<QStringList>{{"1995-07-04", "73386.1", "Brakes", "Al's", "120.75", ""}};
    // Imperial changes volumes but not distances, so the reading comes out as the file's own text,
    // without decimals.
    QTest::newRow("Imperial repairs: miles stay")
        << "Imperial"
        << "Mile" << 3
        << QByteArray(otherHeader + "\"7/4/1995\",45600,\"Brakes\",\"Al's\",120.75,\"\",,\r\n")
        << QStringList{"Date", "Mile", "Service Performed", "Mechanic", "Cost", "Notes"}
        << QList<QStringList>{{"1995-07-04", "45600", "Brakes", "Al's", "120.75", ""}};
}

// Every exported figure in the units chosen, the captions saying which.
void TestCsvExport::unitsOfEveryColumn()
{
    QFETCH(QString, units);
    QFETCH(QString, unit);
    QFETCH(int, category);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, captions);
    QFETCH(QList<QStringList>, records);
    state_->settings[Slot::UnitSystem] = units;
    state_->settings[Slot::Unit] = unit;
    // For category 1 this replaces the file init() wrote; the load that follows brings its rows
    // into the table.
    TestDir::write(QStringLiteral("TRUCK.DT%1").arg(category), file);
    QCOMPARE(LoadCategory(*state_, category), 0);
    // The whole result is compared at once, so a surplus record or column fails as well.
    QCOMPARE(CsvExport::categoryRecords(*state_, category), QList<QStringList>{captions} + records);
}

void TestCsvExport::metricExportReadBack_data()
{
    QTest::addColumn<QString>("units");
    QTest::newRow("Metric") << "Metric";
    QTest::newRow("Imperial") << "Imperial";
}

// Five years exported in other units: Python reads the figures of the
// conversion, and the import takes the file's very texts back.
void TestCsvExport::metricExportReadBack()
{
    // Nothing can be checked without Python, so the test is skipped and not failed.
    if (python().isEmpty())
        QSKIP("python3 is not installed");
    QFETCH(QString, units);
    fillFiveYears();
    // One partial fill-up in the middle, to see what it does to the economy of its own row.
    state_->CategoryData(7, 20).setText("P");
    state_->settings[Slot::UnitSystem] = units;
    // Read from the settings, so the unit system has to be set before this line.
    const Units::Conversion conversion = Units::Conversion::of(state_->settings);
    // A copy for the comparisons: the table itself is emptied further down and filled again by the
    // import.
    const CategoryTable before = state_->CategoryData;
    const QJsonArray got = exportReadByPython();
    QCOMPARE(got.size(), RealRows + 1);
    QCOMPARE(got.at(0).toArray().at(units == "Metric" ? 1 : 3).toString(),
             units == "Metric" ? QString("Start Km") : QString("Imp. Gal."));
    // Columns count from 1 as in the table, fields from 0.
    const auto figure = [](const QJsonArray& fields, int c) {
        return fields.at(c - 1).toString().toDouble();
    };
    for (int r = 1; r <= RealRows; ++r) {
        const QJsonArray fields = got.at(r).toArray();
        // Stored figures: the whole conversion, to the digits written.
        for (int c = 2; c <= 5; ++c) {
            // Columns 2 to 5 have a quantity to convert, so both results may be dereferenced; for
            // a column without one this would not hold.
            const double shown = *conversion.shown(*Units::quantityOf(1, c), before.value(c, r));
            const QString text = fields.at(c - 1).toString();
            // Counts the characters after the point: "72420.5" gives 7 - 5 - 1 = 1. A text without
            // a point gives its full length, since indexOf returns -1, and so has to match almost
            // exactly.
            const int decimals = static_cast<int>(text.size() - text.indexOf('.') - 1);
            // Half a unit of the last digit written is the most that rounding can add; 1e-9 covers
            // the inexact binary arithmetic.
            QVERIFY2(
                std::abs(figure(fields, c) - shown) <= 0.5 * std::pow(10, -decimals) + 1e-9,
                qPrintable(
                    QString("row %1 column %2: %3 for %4").arg(r).arg(c).arg(text).arg(shown)));
        }
        // Computed figures from the file's miles and gallons, converted,
        // then rounded to the table's decimals.
        const double miles = before.value(3, r) - before.value(2, r);
        const double gallons = before.value(4, r);
        const double km = units == "Metric" ? Units::KmPerMile : 1;
        // A factor from US gallons to the volume shown. For Imperial it is 3.785411784 / 4.54609,
        // about 0.8327, so the name then stands for imperial gallons.
        const double litres = units == "Metric"
                                  ? Units::LitresPerUsGallon
                                  : Units::LitresPerUsGallon / Units::LitresPerImperialGallon;
        // Metric economy is volume per 100 km, Imperial is distance per volume, so a better figure
        // is lower in one and higher in the other.
        const double economy =
            units == "Metric" ? 100 * gallons * litres / (miles * km) : miles / (gallons * litres);
        QCOMPARE(fields.at(6).toString(), QString::number(miles * km, 'f', 1));
        // A partial fill-up says nothing about consumption, so its economy is left blank. Row 21
        // follows it and is left out too, as its own miles and gallons alone need not give the
        // figure shown.
        if (r == 20) {
            QCOMPARE(fields.at(7).toString(), QString());
            QCOMPARE(fields.at(9).toString(), QString("Partial"));
        } else if (r != 21) {
            QVERIFY2(
                std::abs(figure(fields, 8) - economy) <= 0.05 + 1e-9,
                qPrintable(
                    QString("row %1: %2 for %3").arg(r).arg(fields.at(7).toString()).arg(economy)));
        }
        // Cost per distance has three decimals, so it may be off by half of 0.001.
        QVERIFY(std::abs(figure(fields, 9) - gallons * before.value(5, r) / (miles * km)) <=
                0.0005 + 1e-12);
    }

    // Taken back by the import into an empty vehicle: the very same values
    // ("41096" for "41096.0"), not ones rounded to the import's decimals.
    state_->CategoryData.clear();
    // Reset together with the table, so the import starts with no rows in either.
    state_->CategoryRowCount = 0;
    const FillUpPlan plan = FillUpImport::planImport(
        FillUpImport::readFillUpFile(QStringLiteral("fuel.csv")), *state_, 2000);
    QCOMPARE(plan.layout, QString("Ruvex"));
    // Named is expected for both units, since captions such as "Start Km" and "Imp. Gal." state
    // them.
    QCOMPARE(plan.distanceSource, UnitSource::Named);
    QCOMPARE(plan.volumeSource, UnitSource::Named);
    QVERIFY(plan.skipped.isEmpty());
    // The return value is the number of rows taken; together with the empty skipped list it shows
    // that none was lost.
    QCOMPARE(FillUpImport::applyImport(plan, *state_), RealRows);
    for (int r = 1; r <= RealRows; ++r) {
        for (int f : {1, 6, 7})
            QCOMPARE(state_->CategoryData.text(f, r), before.text(f, r));
        // Compared as numbers because the text may lose a final ".0", but with == and no
        // tolerance: the trip through other units must give back the same value.
        for (int f = 2; f <= 5; ++f)
            QVERIFY2(state_->CategoryData.value(f, r) == before.value(f, r),
                     qPrintable(state_->CategoryData.text(f, r) + " for " + before.text(f, r)));
    }
}

void TestCsvExport::allEightLeaveTheTableAlone()
{
    // Only the fuel and this category have a data file; the other six have none.
    TestDir::write("TRUCK.DT4", "\"Work truck\",\"5/1/1994\",\"12000\"\r\n"
                                "\"1/1/1996\",\"Policy\",\"400\",,,,,\r\n");
    // The title the user gave the category becomes part of its file name, "TRUCK-Cover.csv".
    state_->settings[Slot::categoryTitle(4)] = "Cover";
    // Unsaved rows of the fuel table are exported and stay in memory.
    state_->CategoryData(6, 1).setText("unsaved note");
    // Marks the table as changed, to see that the flag survives the export of the other
    // categories.
    state_->DataChanged = 1;
    const CategoryTable before = state_->CategoryData;
    const QList<CsvExport::ExportedFile> written =
        CsvExport::exportAllCategories(*state_, QDir::current().filePath("TRUCK.csv"));
    QCOMPARE(written.size(), 8);
    QStringList names;
    for (const CsvExport::ExportedFile& f : written) {
        // A category without a data file counts as written too; it gets a file with captions
        // alone.
        QVERIFY(f.written);
        names.append(QFileInfo(f.path).fileName());
    }
    QCOMPARE(names, (QStringList{"TRUCK-Fuel.csv", "TRUCK-Maint.csv", "TRUCK-Repairs.csv",
                                 "TRUCK-Cover.csv", "TRUCK-License.csv", "TRUCK-Purchase.csv",
                                 "TRUCK-Cleaning.csv", "TRUCK-Misc.csv"}));
    // The note exists in memory only, so the fuel records must come from the table and not from
    // TRUCK.DT1.
    QVERIFY(TestDir::read("TRUCK-Fuel.csv").contains(",unsaved note,"));
    // The file starts with the UTF-8 byte order mark. The literal is split after it because the D
    // and a of "Date" are hex digits and would be read as part of the last escape.
    QCOMPARE(TestDir::read("TRUCK-Cover.csv"),
             QByteArray("\xEF\xBB\xBF"
                        "Date,Description,Cost\r\n1996-01-01,Policy,400\r\n"));
    QCOMPARE(TestDir::read("TRUCK-Misc.csv"), QByteArray("\xEF\xBB\xBF"
                                                         "Date,Description,Cost\r\n"));
    // The other categories are exported as well, yet the shown one, the changed flag and the table
    // must be as before.
    QCOMPARE(state_->CurrentCategory, 1);
    QCOMPARE(state_->DataChanged, 1);
    // The whole table is compared and not just the used rows, so text left behind further down
    // would be noticed.
    for (int r = 1; r <= CategoryTable::Rows; ++r)
        for (int f = 1; f <= 8; ++f)
            QVERIFY(state_->CategoryData(f, r) == before(f, r));
}

void TestCsvExport::titlesNeverLeaveTheFolder()
{
    const QString folder = QDir::current().absolutePath();
    // Titles are free text and may hold separators or dots; whatever they hold, the result has to
    // be a plain file name in the chosen folder.
    for (const QString& title : {QStringLiteral("../up"), QStringLiteral("a/b\\c:d"),
                                 QStringLiteral(".."), QStringLiteral("Maint.")}) {
        const QString path = CsvExport::categoryPath(folder + "/TRUCK.csv", title);
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        QVERIFY2(!QFileInfo(path).fileName().contains('/'), qPrintable(path));
    }
    // The slash, the backslash and the colon each become an underscore, and the title follows the
    // base name after a hyphen.
    QCOMPARE(QFileInfo(CsvExport::categoryPath(folder + "/x.csv", "a/b\\c:d")).fileName(),
             QString("x-a_b_c_d.csv"));
}

void TestCsvExport::pythonReadsTheExport()
{
    if (python().isEmpty())
        QSKIP("python3 is not installed");
    const QJsonArray got = exportReadByPython();
    const QList<QStringList> expected = CsvExport::categoryRecords(*state_, 1);
    QCOMPARE(got.size(), expected.size());
    // Python's reading is compared with the records before they were written, so quoting and line
    // ends are tested by a reader independent of this program.
    for (qsizetype r = 0; r < expected.size(); ++r)
        QCOMPARE(got.at(r).toVariant().toStringList(), expected.at(r));
    // The comma inside the note did not split the field.
    QCOMPARE(got.at(2).toArray().at(5).toString(), QString("city, highway"));
    QCOMPARE(got.at(1).toArray().at(0).toString(), QString("1995-01-05"));
}

void TestCsvExport::realSizedTableReadByPython()
{
    if (python().isEmpty())
        QSKIP("python3 is not installed");
    fillFiveYears();
    constexpr int Rows = RealRows;
    // Notes a spreadsheet might take for formulas. The last looks like a number but has blanks in
    // it, so it is treated as text.
    state_->CategoryData(6, 10).setText("=SUM(A1:A2)");
    state_->CategoryData(6, 11).setText("@cmd");
    state_->CategoryData(6, 12).setText("-12");
    state_->CategoryData(6, 13).setText("+44 20 7946 0000");
    const QJsonArray got = exportReadByPython();
    QCOMPARE(got.size(), Rows + 1);
    const QDate today = state_->today();
    for (int r = 1; r <= Rows; ++r) {
        const QJsonArray fields = got.at(r).toArray();
        // Columns 7 to 9 are computed, not stored, so their binary results must be rounded just as
        // the table's display does it.
        for (int c = 7; c <= 9; ++c) {
            // The text the table shows in the cell, through the column's mask.
            const QString shown = Text::formatCell(TableCells::cellValue(*state_, r, c),
                                                   Categories::mask(1, c, false), today);
            QCOMPARE(fields.at(c - 1).toString(), shown);
            // Makes sure the comparison is about rounded figures: three decimals for the cost, one
            // for distance and economy.
            QCOMPARE(shown.size() - shown.indexOf('.') - 1, c == 9 ? 3 : 1);
        }
        // No unit system is set here, so a reading is exported as its stored text.
        QCOMPARE(fields.at(1).toString(), state_->CategoryData.text(2, r));
    }
    // A formula opens as text; a number stays a number.
    QCOMPARE(got.at(10).toArray().at(5).toString(), QString("'=SUM(A1:A2)"));
    QCOMPARE(got.at(11).toArray().at(5).toString(), QString("'@cmd"));
    // A minus sign alone does not bring an apostrophe, because "-12" is a number.
    QCOMPARE(got.at(12).toArray().at(5).toString(), QString("-12"));
    QCOMPARE(got.at(13).toArray().at(5).toString(), QString("'+44 20 7946 0000"));
}

void TestCsvExport::allEightSayWhatWasWritten()
{
    // The maintenance file is damaged and the repairs' CSV cannot be written
    // (a folder stands in its place): the six others are written.
    TestDir::write("TRUCK.DT2", "");
    // A folder with the CSV's own name cannot be replaced by a file, which makes this one write
    // fail.
    QVERIFY(QDir().mkdir("TRUCK-Repairs.csv"));
    state_->CurrentCategory = 1;
    const QList<CsvExport::ExportedFile> files =
        CsvExport::exportAllCategories(*state_, QDir::current().filePath("TRUCK.csv"));
    QCOMPARE(files.size(), 8);
    // Failures are collected in the list returned and not shown one after the other.
    QVERIFY(box_.shown.isEmpty());
    const QString summary = CsvExport::exportSummary(files);
    QVERIFY2(summary.startsWith("6 of 8 files written:\n"), qPrintable(summary));
    QVERIFY(summary.contains("TRUCK-Fuel.csv\n"));
    // Cuts off the list of written files, so that the names below are looked for under the right
    // heading.
    const QString notWritten = summary.mid(summary.indexOf("\n\nNot written:\n"));
    QVERIFY2(notWritten.contains("TRUCK-Maint.csv: its data file TRUCK.DT2 could not be read "
                                 "(Error loading data:"),
             qPrintable(notWritten));
    QVERIFY2(notWritten.contains("TRUCK-Repairs.csv: "), qPrintable(notWritten));
    // Unreadable data leaves no CSV at all, not even one with captions, which would look like an
    // empty category.
    QVERIFY(!QFileInfo::exists("TRUCK-Maint.csv"));
    // The last category was still exported, so the two failures before it did not end the run.
    QVERIFY(QFileInfo::exists("TRUCK-Misc.csv"));
}

void TestCsvExport::exportThenImportGivesTheSameFile()
{
    state_->CurrentCategory = 1;
    // The apostrophe that keeps a formula from running comes off again.
    state_->CategoryData(6, 2).setText("=SUM(A1:A2)");
    int step = 0;
    int reached = 0;
    CsvExport::exportShownCategory(*state_, "fuel.csv", step, reached);
    // In the file the note carries an apostrophe. It has no quotes, since it contains no comma.
    QVERIFY(TestDir::read("fuel.csv").contains(",'=SUM(A1:A2),"));

    // An empty vehicle with the same unit takes the file back.
    state_->settings[Slot::FileBaseName] = "COPY";
    // The new base name alone would leave the old rows in the table; it has to be emptied to stand
    // for a new vehicle.
    state_->CategoryData.clear();
    state_->CategoryRowCount = 0;
    const FillUpPlan plan = FillUpImport::planImport(
        FillUpImport::readFillUpFile(QStringLiteral("fuel.csv")), *state_, 2000);
    QCOMPARE(plan.layout, QString("Ruvex"));
    QVERIFY(plan.skipped.isEmpty());
    QCOMPARE(FillUpImport::applyImport(plan, *state_), 2);
    QCOMPARE(SaveCategory(*state_), 0);
    const QByteArray copy = TestDir::read("COPY.DT1");
    // Skips the first line, which belongs to the vehicle and is not exported, and compares the
    // records byte for byte. The note has its equals sign back in front, without the apostrophe.
    QCOMPARE(copy.mid(copy.indexOf("\r\n") + 2),
             QByteArray(TwoFillUps).replace("city, highway", "=SUM(A1:A2)"));
}

void TestCsvExport::failedWriteKeepsTheOldFile()
{
    // An earlier export under the same name, whose content must survive.
    TestDir::write("fuel.csv", "old");
    state_->CurrentCategory = 1;
    int step = 0;
    int reached = 0;
    bool failed = false;
    try {
        // The disk takes no more than the first 40 bytes of a file.
        FileSizeLimit limit(40);
        // Without a working limit the write would succeed and the test would prove nothing.
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        CsvExport::exportShownCategory(*state_, "fuel.csv", step, reached);
    } catch (const Failure& f) {
        // Needed because an export that did not throw would pass by the catch block and its
        // checks.
        failed = true;
        QCOMPARE(f.number, int(FailureNumber::DeviceIO));
    }
    QVERIFY(failed);
    // The export leaves step at the stage it had reached when the exception passed through, so the
    // caller can tell where it failed.
    QCOMPARE(step, 2);
    // The old content is intact, so the data did not go straight into the existing file.
    QCOMPARE(TestDir::read("fuel.csv"), QByteArray("old"));
}

void TestCsvExport::lastUsedRowSkipsRowsEmptiedAgain()
{
    // Rows written to and emptied again, the last one of the table among
    // them, hold nothing: the last used row is the one before them.
    CategoryTable data;
    // Rows count from 1, so 0 is free to mean that nothing is used.
    QCOMPARE(lastUsedRow(data), 0);
    data(3, 5) = FieldValue::text(QStringLiteral("x"));
    data(1, 9) = FieldValue::text(QStringLiteral("y"));
    // The table's last row, the edge for a search that runs from the end.
    data(8, 2000) = FieldValue::number(1);
    data.clearRow(9);
    data.clearRow(2000);
    // Field 9 lies outside the fields that count, so text in row 1999 must not make it the last
    // used row.
    data(9, 1999) = FieldValue::text(QStringLiteral("field 9 is not exported"));
    QCOMPARE(lastUsedRow(data), 5);
    // The same row filled again counts at once, so clearing it left no lasting mark.
    data(8, 2000) = FieldValue::text(QStringLiteral("z"));
    QCOMPARE(lastUsedRow(data), 2000);
}

// No window is opened and messages go to the scripted box, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
