// The main table in the units of slot 44: what its cells and captions show,
// what a typed value keeps in the file (and shows again as typed), the X keys,
// and a file that is read and saved unchanged in any units.
#include "data/Categories.h"
#include "data/Text.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/logic/TableCells.h"
#include "mainapp/setup/Setup.h"
#include "tests/support/common/CategoryRows.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// One category of rows in memory, in the units and vehicle unit given.
struct Table {
    Table(const QString& units, const QString& unit, int category, const QList<QStringList>& rows)
    {
        state.today = [] { return QDate(2026, 12, 20); };
        state.settings[25] = unit;
        state.settings[44] = units;
        state.CurrentCategory = category;
        for (int r = 1; r <= rows.size(); ++r) {
            const QStringList& fields = rows.at(r - 1);
            for (int f = 1; f <= fields.size(); ++f)
                if (!fields.at(f - 1).isEmpty())
                    state.CategoryData(f, r) = FieldValue::text(fields.at(f - 1));
        }
        state.CategoryRowCount = static_cast<int>(rows.size());
    }
    QString mask(int column) const
    {
        return Categories::mask(state.CurrentCategory, column, state.settings.isHour());
    }
    // A cell as the grid draws it, through the column's mask.
    QString shown(int row, int column) const
    {
        return Text::formatCell(TableCells::cellValue(state, row, column), mask(column),
                                state.today());
    }
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};

const QStringList FillUp{"1/5/1995", "45000", "45210", "10.5", "1.099", "full tank"};

} // namespace

class TestTableUnits : public QObject {
    Q_OBJECT
private slots:
    void cellsShown_data();
    void cellsShown();
    void typedValueIsKeptInFileUnits_data();
    void typedValueIsKeptInFileUnits();
    void unchangedCellsKeepTheirFields();
    void xKeysAndRefusalsUseTheShownText();
    void kilometreMarginWarns_data();
    void kilometreMarginWarns();
    void fileSavedUnchangedInMetric_data();
    void fileSavedUnchangedInMetric();
    void setupSwitchesTheOpenTable();
};

void TestTableUnits::cellsShown_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("shown");

    // 45000 and 45210 mi, 10.5 US gal at $1.099: 210 mi, 20 MPG, $0.055/mi.
    QTest::newRow("US as the file holds it")
        << ""
        << "Mile" << 1 << FillUp << QStringList{"01/05/1995", "45000.0", "45210.0", "10.5", "1.099",
                                                "full tank",  "210.0",   "20.0",    "0.055"};
    // 72420.48 and 72758.44 km, 39.75 l at $0.2903/l: 337.96 km, 11.76 L/100 km,
    // $0.0341/km.
    QTest::newRow("Metric") << "Metric"
                            << "Mile" << 1 << FillUp
                            << QStringList{"01/05/1995", "72420.5", "72758.4", "39.7", "0.290",
                                           "full tank",  "338.0",   "11.8",    "0.034"};
    // 8.743 imp. gal at $1.3198: 24.02 MPG (Imp.).
    QTest::newRow("Imperial") << "Imperial"
                              << "Mile" << 1 << FillUp
                              << QStringList{"01/05/1995", "45000.0", "45210.0", "8.7",  "1.320",
                                             "full tank",  "210.0",   "24.0",    "0.055"};
    // 4.5 hours on 9 US gal at $1.2: 34.07 l, $0.317/l, 7.57 l an hour.
    QTest::newRow("Metric, hours stay")
        << "Metric"
        << "Hour" << 1 << QStringList{"1/5/1995", "100", "104.5", "9", "1.2"}
        << QStringList{"01/05/1995", "100.00", "104.50", "34.1", "0.317",
                       "",           "4.50",   "7.57",   "2.400"};
    // Equal readings give 0.0 MPG in US: no litres per 100 km come of it.
    QTest::newRow("Metric, no distance has no economy")
        << "Metric"
        << "Mile" << 1 << QStringList{"1/5/1995", "45000", "45000", "10", "1"}
        << QStringList{"01/05/1995", "72420.5", "72420.5", "37.9", "0.264", "", "", "", ""};
    QTest::newRow("Metric, a partial fill-up keeps its mark")
        << "Metric"
        << "Mile" << 1 << (FillUp + QStringList{"P"})
        << QStringList{"01/05/1995", "72420.5", "72758.4", "39.7", "0.290",
                       "full tank",  "338.0",   "Partial", "0.034"};
    QTest::newRow("Metric maintenance")
        << "Metric"
        << "Mile" << 2
        << QStringList{"1/1/1996", "", "50000", "50010", "Oil", "Joe", "25", "synthetic"}
        << QStringList{"01/01/1996", "", "80467.2", "80483.3", "Oil", "Joe", "$25.00", "synthetic"};
    QTest::newRow("Metric repairs")
        << "Metric"
        << "Mile" << 3 << QStringList{"2/1/1995", "45100", "Brakes", "Joe", "120", ""}
        << QStringList{"02/01/1995", "72581.4", "Brakes", "Joe", "$120.00", ""};
}

void TestTableUnits::cellsShown()
{
    QFETCH(QString, units);
    QFETCH(QString, unit);
    QFETCH(int, category);
    QFETCH(QStringList, row);
    QFETCH(QStringList, shown);
    Table t(units, unit, category, {row});
    QStringList cells;
    for (int c = 1; c <= Categories::columnCount(category); ++c)
        cells << t.shown(1, c);
    QCOMPARE(cells, shown);
}

// Every typed column: the file keeps miles and US gallons with the fewest
// decimals that show the typed value again, and storing what the cell then
// shows changes nothing more.
void TestTableUnits::typedValueIsKeptInFileUnits_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("start km") << "Metric"
                              << "Mile" << 1 << 2 << "72420.5"
                              << "45000";
    QTest::newRow("end km") << "Metric"
                            << "Mile" << 1 << 3 << "1000"
                            << "621.4";
    QTest::newRow("litres") << "Metric"
                            << "Mile" << 1 << 4 << "40"
                            << "10.57";
    QTest::newRow("$/litre") << "Metric"
                             << "Mile" << 1 << 5 << "1.459"
                             << "5.523";
    QTest::newRow("km scheduled") << "Metric"
                                  << "Mile" << 2 << 3 << "80000"
                                  << "49709.7";
    QTest::newRow("km done") << "Metric"
                             << "Mile" << 2 << 4 << "80467.2"
                             << "50000";
    QTest::newRow("repair km") << "Metric"
                               << "Mile" << 3 << 2 << "12345.6"
                               << "7671.2";
    QTest::newRow("more decimals than the column") << "Metric"
                                                   << "Mile" << 1 << 2 << "72420.48"
                                                   << "45000";
    QTest::newRow("imp. gallons") << "Imperial"
                                  << "Mile" << 1 << 4 << "40"
                                  << "48";
    QTest::newRow("$/imp. gallon") << "Imperial"
                                   << "Mile" << 1 << 5 << "1.799"
                                   << "1.498";
    QTest::newRow("Imperial miles stay") << "Imperial"
                                         << "Mile" << 1 << 2 << "45000.5"
                                         << "45000.5";
    QTest::newRow("hours stay") << "Metric"
                                << "Hour" << 1 << 2 << "100.25"
                                << "100.25";
    QTest::newRow("litres of an hour vehicle") << "Metric"
                                               << "Hour" << 1 << 4 << "30"
                                               << "7.93";
    QTest::newRow("US as typed") << "US"
                                 << "Mile" << 1 << 4 << "10.50"
                                 << "10.50";
}

void TestTableUnits::typedValueIsKeptInFileUnits()
{
    QFETCH(QString, units);
    QFETCH(QString, unit);
    QFETCH(int, category);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Table t(units, unit, category, {{"1/1/1995"}});
    TableCells::storeCell(t.state, 1, column, typed);
    QCOMPARE(t.state.CategoryData.text(column, 1), kept);
    QCOMPARE(t.shown(1, column), Text::formatCell(typed, t.mask(column), t.state.today()));
    const FieldValue before = t.state.CategoryData(column, 1);
    TableCells::storeCell(t.state, 1, column, TableCells::cellValue(t.state, 1, column));
    QVERIFY(t.state.CategoryData(column, 1) == before);
}

// Leaving a cell as it shows keeps the field as the file held it, whatever the
// conversion makes of its text.
void TestTableUnits::unchangedCellsKeepTheirFields()
{
    for (const char* units : {"Metric", "Imperial"}) {
        Table t(QLatin1String(units), "Mile", 1, {{"1/5/1995", "", "45210.30", "0012", "1e308"}});
        t.state.CategoryData(2, 1) = FieldValue::number(45000);
        std::vector<FieldValue> before;
        for (int c = 2; c <= 5; ++c)
            before.push_back(t.state.CategoryData(c, 1));
        for (int c = 2; c <= 5; ++c)
            TableCells::storeCell(t.state, 1, c, TableCells::cellValue(t.state, 1, c));
        for (int c = 2; c <= 5; ++c)
            QVERIFY2(t.state.CategoryData(c, 1) == before.at(static_cast<size_t>(c - 2)),
                     qPrintable(QStringLiteral("%1, column %2").arg(units).arg(c)));
    }
}

void TestTableUnits::xKeysAndRefusalsUseTheShownText()
{
    Table fuel("Metric", "Mile", 1, {FillUp, {"1/6/1995"}});
    // The previous end reading, as the cell above shows it, kept as its miles.
    TableCells::KeyResult r = TableCells::filterKey(fuel.state, 2, 2, false, 'x');
    QVERIFY(r.setText);
    QCOMPARE(r.text, QString("72758.4"));
    TableCells::storeCell(fuel.state, 2, 2, r.text);
    QCOMPARE(fuel.state.CategoryData.text(2, 2), QString("45210"));
    // A refused entry gives the cell back what it showed.
    QString text = "-";
    QCOMPARE(TableCells::checkCell(fuel.state, 1, 4, text), QString("Invalid number format"));
    QCOMPARE(text, QString("39.7"));
    TableCells::storeCell(fuel.state, 1, 4, text);
    QCOMPARE(fuel.state.CategoryData.text(4, 1), QString("10.5"));

    // The highest reading (slot 40, miles) into the maintenance and repair readings.
    for (const auto& [category, column] : {std::pair{2, 3}, std::pair{2, 4}, std::pair{3, 2}}) {
        Table t("Metric", "Mile", category, {{"1/1/1996"}});
        t.state.settings[40] = " 45210";
        r = TableCells::filterKey(t.state, 1, column, true, 'x');
        QVERIFY(r.setText);
        QCOMPARE(r.text, QString("72758.4"));
        TableCells::storeCell(t.state, 1, column, r.text);
        QCOMPARE(t.state.CategoryData.text(column, 1), QString("45210"));
    }
}

// 500 km typed in Setup are kept as 310.7 miles in slot 28 and warn 500 km
// (310.686 mi) before the scheduled reading: not the 311 miles the rounded
// slot would give.
void TestTableUnits::kilometreMarginWarns_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("state");
    QTest::newRow("500.5 km short") << "Metric"
                                    << "310.7"
                                    << " 49689"
                                    << "0";
    QTest::newRow("499.4 km short") << "Metric"
                                    << "310.7"
                                    << " 49689.7"
                                    << "2";
    QTest::newRow("US rounds the miles") << ""
                                         << "310.7"
                                         << " 49689"
                                         << "2";
}

void TestTableUnits::kilometreMarginWarns()
{
    QFETCH(QString, units);
    QFETCH(QString, margin);
    QFETCH(QString, highest);
    QFETCH(QString, state);
    Table t(units, "Mile", 2, {{"", "", "50000"}});
    Settings& s = t.state.settings;
    s[28] = margin;
    s[30] = "0";
    s[40] = highest;
    QCOMPARE(MaintenanceWarning::FindNextScheduled(t.state), 0);
    QCOMPARE(MaintenanceWarning::UpdateMaintenanceWarning(t.state), 0);
    QCOMPARE(s[43], state);
    QColor text;
    QColor background = Qt::white;
    MaintenanceWarning::cellColourRequest(t.state, 1, 3, text, background);
    QCOMPARE(background != QColor(Qt::white), state == "2");
}

// Every cell opened and left as it shows: Save writes the file back byte for
// byte, odd number forms included (the headers are those Save works out).
void TestTableUnits::fileSavedUnchangedInMetric_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("fuel") << 1
                          << QByteArray("\" 45500.3\",\"\",\"\"\r\n" + TruckFillUp +
                                        "\"1/6/1995\",45210,45500.30,0012,1e308,,,\r\n");
    QTest::newRow("maintenance")
        << 2
        << QByteArray("\"\",\" 50000\",\"1/1/1996\"\r\n"
                      "\"1/1/1996\",,\"50000\",-0,\"Oil\",\"Joe\",\"25\",\"\"\r\n");
    QTest::newRow("repairs") << 3
                             << QByteArray("\"Work truck\",\"5/1/1994\",\"12000\"\r\n"
                                           "\"2/1/1995\",45100.25,\"Brakes\",\"Joe\",120,,,\r\n");
}

void TestTableUnits::fileSavedUnchangedInMetric()
{
    QFETCH(int, category);
    QFETCH(QByteArray, file);
    RuvexFixture f;
    TestDir::write(QString("TRUCK.DT%1").arg(category), file);
    QMap<int, QString> settings = RuvexFixture::truckSettings(category);
    settings[44] = "Metric";
    RuvexFixture::writeSettings(settings);
    f.start();
    for (int row = 1; row <= 2; ++row)
        for (int column = 2; column <= Categories::columnCount(category) && column <= 6; ++column)
            f.type(row, column, " ");
    QCOMPARE(f.state.DataChanged, 0);
    f.state.DataChanged = 1;
    f.window->save();
    QCOMPARE(TestDir::read(QString("TRUCK.DT%1").arg(category)), file);
    QVERIFY2(f.box.unexpected.isEmpty(), qPrintable(f.box.unexpected.join(" | ")));
}

// Choosing Metric in Setup shows the open table in km and litres while Setup
// is still open, marks nothing unsaved and writes no file.
void TestTableUnits::setupSwitchesTheOpenTable()
{
    RuvexFixture f;
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(1));
    const QByteArray settingsFile = TestDir::read("RUVEX3DF.DAT");
    f.start();
    DataGrid* table = f.window->table();
    QCOMPARE(table->columnCaption(2), QString("Start Mi."));
    QStringList whileOpen;
    f.onDialog = [&](QDialog& d) {
        auto* metric = d.findChild<QRadioButton*>("UnitsOB(2)");
        QVERIFY(metric);
        metric->click();
        for (int c = 2; c <= 9; ++c)
            whileOpen << table->columnCaption(c) + " " + f.shown(1, c);
        whileOpen << QString::number(f.state.DataChanged);
    };
    f.window->openSetup();
    QCOMPARE(f.dialogs, QStringList{"Setup"});
    QCOMPARE(whileOpen,
             (QStringList{"Start Km 72420.5", "End Km 72758.4", "Litres 39.7", "$/Litre 0.290",
                          "Notes full tank", "Km 338.0", "L/100 km 11.8", "$/Km 0.034", "0"}));
    QCOMPARE(f.state.settings[44], QString("Metric"));
    QCOMPARE(f.state.DataChanged, 0);
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), settingsFile);
    QVERIFY(f.window->topButton(1)->toolTip().contains(
        "readings, litres and price; the distance, L/100 km and cost per kilometre"));
    // After Setup the table is loaded again, still in km.
    QCOMPARE(table->columnCaption(3), QString("End Km"));
    QCOMPARE(f.shown(1, 3), QString("72758.4"));
    QVERIFY2(f.box.unexpected.isEmpty(), qPrintable(f.box.unexpected.join(" | ")));
}

QTEST_MAIN(TestTableUnits)
#include "tst_tableunits.moc"
