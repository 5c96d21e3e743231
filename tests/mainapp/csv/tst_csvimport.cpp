#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/SettingsSlots.h"
#include "mainapp/csv/FillUpImport.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

using namespace mainapp;

// Fill-ups from the fuel exports of other programs, one small file of each
// layout, checked by the texts the fuel table stores.
class TestCsvImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layouts_data();
    void layouts();
    void rowsGoBelowTheRowsThere();
    void onlyTheRowsThatFitAreTaken();
    void unitsChosenInThePreview();
    void hourVehicleTakesOnlyHours();
    void fileWithoutDatesOrLog_data();
    void fileWithoutDatesOrLog();
    void fileTooLargeOrMissing();

private:
    std::unique_ptr<TestDir> dir_;
    ScriptedMessageBox box_;
    std::unique_ptr<AppState> state_;

    FillUpPlan plan(const QString& fixture, int tableRows = 2000)
    {
        const FillUpFile file =
            FillUpImport::readFillUpFile(TestDir::fixture(QStringLiteral("csv/") + fixture));
        return FillUpImport::planImport(file, *state_, tableRows);
    }
    QStringList storedRow(int r) const
    {
        QStringList out;
        for (int f = 1; f <= 6; ++f)
            out.append(state_->CategoryData.text(f, r));
        return out;
    }
};

using Rows = QList<QStringList>;

void TestCsvImport::init()
{
    dir_ = std::make_unique<TestDir>();
    state_ = std::make_unique<AppState>(box_, ProgramTitles::MainError, ProgramTitles::Main);
    state_->today = [] { return QDate(2026, 12, 20); };
    state_->settings[Slot::FileBaseName] = "TRUCK";
    state_->settings[Slot::Unit] = "Mile";
    state_->CurrentCategory = 1;
}

void TestCsvImport::cleanup()
{
    QVERIFY2(box_.unexpected.isEmpty(), qPrintable(box_.unexpected.join(" | ")));
    state_.reset();
    dir_.reset();
}

void TestCsvImport::layouts_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("skipped");

    // US units, total cost shared over the gallons, the rows out of date
    // order, a missing cost, and the partial and missed flags kept in the notes.
    QTest::newRow("LubeLogger, US")
        << "lubelogger_us.csv"
        << "LubeLogger"
        << Rows{{"1/5/2024", "", "45210", "10.5", "3.5", "first fill"},
                {"1/19/2024", "45210", "45620", "12.5", "3.5", "Costco, pump 4"},
                {"2/2/2024", "45620", "46010", "6.25", "", "top-up; partial"},
                {"2/16/2024", "46010", "46400", "11", "3.5", "missed fill-up"}}
        << QStringList{};
    // Kilometres and litres with a price per litre; the distance column
    // gives each start reading; a quote in the notes becomes an apostrophe.
    QTest::newRow("Fuelly, metric")
        << "fuelly_metric.csv"
        << "Fuelly"
        << Rows{{"3/1/2024", "6213.7", "6524.4", "8.057", "6.28", "said 'thanks'"},
                {"3/10/2024", "6524.4", "6710.8", "3.963", "", "partial"},
                {"3/20/2024", "6710.8", "6959.4", "6.34", "6.435", ""}}
        << QStringList{};
    // Only the "## Log" table; odometer only, so each start is the end before.
    QTest::newRow("Fuelio") << "fuelio.csv"
                            << "Fuelio"
                            << Rows{{"1/5/2024", "", "28092.2", "11.122", "6.193", "first fill"},
                                    {"1/19/2024", "28092.2", "28347", "5.283", "6.208",
                                     "partial; missed fill-up"}}
                            << QStringList{};
    // Semicolons, decimal commas and d.m.yyyy dates.
    QTest::newRow("plain, day first") << "plain_dayfirst.csv"
                                      << "Plain"
                                      << Rows{{"1/5/2024", "", "45210", "11.227", "6.28", "voll"},
                                              {"1/19/2024", "45210", "45620", "5.283", "6.435", ""}}
                                      << QStringList{};
    QTest::newRow("plain, US, with faults")
        << "plain_us.csv"
        << "Plain"
        << Rows{{"1/5/2024", "", "45210", "10.5", "3.499", ""},
                {"1/19/2024", "45210", "45620", "12.5", "", "no price"}}
        << QStringList{"3: date not understood: 13/45/2024", "5: no date",
                       "6: Odometer is not a number: abc"};
}

void TestCsvImport::layouts()
{
    QFETCH(QString, fixture);
    QFETCH(QString, layout);
    QFETCH(Rows, rows);
    QFETCH(QStringList, skipped);
    const FillUpPlan p = plan(fixture);
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    QCOMPARE(p.layout, layout);
    QStringList skips;
    for (const SkippedRow& s : p.skipped)
        skips.append(QString::number(s.line) + ": " + s.reason);
    QCOMPARE(skips, skipped);
    QCOMPARE(p.fitting, int(rows.size()));

    QCOMPARE(FillUpImport::applyImport(p, *state_), int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        QCOMPARE(storedRow(r), rows.at(r - 1));
    QVERIFY(state_->CategoryData.rowEmpty(int(rows.size()) + 1));
    QCOMPARE(state_->DataChanged, 1);

    // Saved, the rows are the data file's usual texts.
    QCOMPARE(SaveCategory(*state_), 0);
    const QByteArray saved = TestDir::read("TRUCK.DT1");
    QCOMPARE(saved.count("\r\n"), rows.size() + 1);
    QVERIFY(saved.contains("\r\n\"" + rows.first().first().toLatin1() + "\","));
}

void TestCsvImport::rowsGoBelowTheRowsThere()
{
    // Rows 1 and 5 are the user's; the gap between stays theirs too.
    state_->CategoryData(1, 1).setText("12/1/2023");
    state_->CategoryData(3, 1).setText("45000");
    state_->CategoryData(1, 5).setText("12/20/2023");
    state_->CategoryData(3, 5).setText("45100");
    state_->CategoryData(6, 5).setText("mine");
    state_->CategoryRowCount = 2;
    const FillUpPlan p = plan("plain_us.csv");
    QCOMPARE(p.firstRow, 6);
    QCOMPARE(FillUpImport::applyImport(p, *state_), 2);
    QCOMPARE(storedRow(5), (QStringList{"12/20/2023", "", "45100", "", "", "mine"}));
    // The first start reading continues from the last row there.
    QCOMPARE(storedRow(6), (QStringList{"1/5/2024", "45100", "45210", "10.5", "3.499", ""}));
    QCOMPARE(state_->CategoryData.text(1, 7), QString("1/19/2024"));
    QCOMPARE(state_->CategoryRowCount, 7);
}

void TestCsvImport::onlyTheRowsThatFitAreTaken()
{
    state_->CategoryData(1, 1).setText("12/1/2023");
    // A table of 3 rows with one used: two of the four fill-ups fit, the
    // earliest ones.
    const FillUpPlan p = plan("lubelogger_us.csv", 3);
    QCOMPARE(p.rows.size(), 4);
    QCOMPARE(p.fitting, 2);
    QCOMPARE(FillUpImport::applyImport(p, *state_), 2);
    QCOMPARE(state_->CategoryData.text(1, 3), QString("1/19/2024"));
    QVERIFY(state_->CategoryData.rowEmpty(4));

    // A full table takes none and says so.
    for (int r = 1; r <= CategoryTable::Rows; ++r)
        state_->CategoryData(1, r).setText("1/1/2020");
    const FillUpPlan full = plan("lubelogger_us.csv");
    QCOMPARE(full.fitting, 0);
    state_->DataChanged = 0;
    QCOMPARE(FillUpImport::applyImport(full, *state_), 0);
    QCOMPARE(state_->DataChanged, 0);
    QCOMPARE(state_->CategoryData.text(1, 2000), QString("1/1/2020"));
}

void TestCsvImport::unitsChosenInThePreview()
{
    // The plain file names no distance unit: miles are assumed, kilometres
    // chosen instead convert the readings.
    const FillUpFile file =
        FillUpImport::readFillUpFile(TestDir::fixture("csv/plain_dayfirst.csv"));
    QCOMPARE(FillUpColumns(file.header).distancesNamed(), false);
    QCOMPARE(FillUpColumns(file.header).volumes(), FillUpColumns::Volumes::Litres);
    ImportChoices choices;
    choices.distances = FillUpColumns::Distances::Kilometres;
    choices.volumes = FillUpColumns::Volumes::ImperialGallons;
    const FillUpPlan p = FillUpImport::planImport(file, *state_, 2000, choices);
    QCOMPARE(p.rows.at(0).fields[2], QString("28092.2"));
    // 42.5 imperial gallons are 51.04 US gallons; 1.659 a gallon is 1.381.
    QCOMPARE(p.rows.at(0).fields[3], QString("51.04"));
    QCOMPARE(p.rows.at(0).fields[4], QString("1.381"));
}

void TestCsvImport::hourVehicleTakesOnlyHours()
{
    state_->settings[Slot::Unit] = "Hour";
    // Readings of no named unit are taken as the vehicle's hours.
    const FillUpFile file = FillUpImport::readFillUpFile(TestDir::fixture("csv/plain_us.csv"));
    FillUpPlan p = FillUpImport::planImport(file, *state_, 2000);
    QVERIFY(p.error.isEmpty());
    QCOMPARE(p.rows.at(1).fields[2], QString("45620"));
    // Kilometres (or miles) cannot become hours: nothing is taken.
    ImportChoices kilometres;
    kilometres.distances = FillUpColumns::Distances::Kilometres;
    p = FillUpImport::planImport(file, *state_, 2000, kilometres);
    QVERIFY(p.error.contains("hours"));
    QCOMPARE(FillUpImport::applyImport(p, *state_), 0);
    QVERIFY(state_->CategoryData.rowEmpty(1));
    p = FillUpImport::planImport(FillUpImport::readFillUpFile(TestDir::fixture("csv/fuelio.csv")),
                                 *state_, 2000);
    QVERIFY(p.error.contains("hours"));
}

void TestCsvImport::fileWithoutDatesOrLog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("no date column") << QByteArray("odometer,gallons\r\n45000,10\r\n")
                                    << "No column of dates was found in the file's header.";
    QTest::newRow("tables without a log")
        << QByteArray("\"## Vehicle\"\n\"Name\"\n\"Golf\"\n\"## Costs\"\n\"Date\",\"Cost\"\n")
        << "The file has no \"## Log\" table of fill-ups.";
    QTest::newRow("empty file") << QByteArray()
                                << "No column of dates was found in the file's header.";
}

void TestCsvImport::fileWithoutDatesOrLog()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const FillUpPlan p =
        FillUpImport::planImport(FillUpImport::readFillUpFile(bytes), *state_, 2000);
    QCOMPARE(p.error, error);
    QCOMPARE(FillUpImport::applyImport(p, *state_), 0);
}

void TestCsvImport::fileTooLargeOrMissing()
{
    // A file no fill-up list can be is not read into memory at all.
    {
        QFile big("big.csv");
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(CsvReader::MaxFileBytes + 1));
    }
    const FillUpFile file = FillUpImport::readFillUpFile(QStringLiteral("big.csv"));
    QVERIFY(file.error.startsWith("The file is larger than 32 MB"));
    QVERIFY(file.records.isEmpty());
    bool failed = false;
    try {
        FillUpImport::readFillUpFile(QStringLiteral("missing.csv"));
    } catch (const Failure& f) {
        failed = f.number == FailureNumber::FileNotFound;
    }
    QVERIFY(failed);
}

QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
