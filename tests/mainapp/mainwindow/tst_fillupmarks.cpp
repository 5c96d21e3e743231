// Partial fill-ups and fill-ups after a missed one, marked in field 7 of a
// fuel row: the table's economy, the two menu entries, the statistics, the
// files and the CSV round trip.
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/Text.h"
#include "mainapp/csv/CsvExport.h"
#include "mainapp/csv/CsvWriter.h"
#include "mainapp/csv/FillUpImport.h"
#include "mainapp/logic/TableCells.h"
#include "tests/mainapp/stats/StatsFixture.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAction>
#include <QBuffer>
#include <QtTest>

namespace {
// Full, partial, partial, full, missed, full at $3.00 a gallon. Worked out by
// hand:
//   row 1: 300 mi / 15 gal = 20.0 MPG (a full tank of its own)
//   rows 2, 3: partial, no MPG; their 300 + 250 mi and 10 + 8 gal are carried
//   row 4: (300 + 250 + 200) mi / (10 + 8 + 12) gal = 750 / 30 = 25.0 MPG
//   row 5: after a missed fill-up, no MPG and no span
//   row 6: 330 mi / 11 gal = 30.0 MPG
// Statistics over the spans of rows 1, 4 and 6: average (300 + 750 + 330) /
// (15 + 30 + 11) = 1380 / 56 = 24.642857 -> 24.64, high 30.00, low 20.00.
// Without the marks every row counts on its own: 20, 30, 31.25, 16.67,
// 35.71, 30; average 1880 / 70 = 26.857 -> 26.86.
const QList<QStringList> Sequence{
    {"1/1/2024", "10000", "10300", "15", "3", "", "", ""},
    {"1/10/2024", "10300", "10600", "10", "3", "", "P", ""},
    {"1/20/2024", "10600", "10850", "8", "3", "", "P", ""},
    {"1/30/2024", "10850", "11050", "12", "3", "", "", ""},
    {"2/10/2024", "11050", "11550", "14", "3", "", "M", ""},
    {"2/20/2024", "11550", "11880", "11", "3", "", "", ""},
};

QList<QStringList> withoutMarks(QList<QStringList> rows)
{
    for (QStringList& r : rows)
        r[6].clear();
    return rows;
}

QByteArray fuelFile(const QList<QStringList>& rows)
{
    return categoryRows(FuelHeader, rows);
}

// Columns 7 to 9 of each row as the main table shows them.
QStringList shownComputed(const AppState& state, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        for (int c = 7; c <= 9; ++c)
            cells << Text::formatCell(TableCells::cellValue(state, r, c),
                                      Categories::mask(1, c, state.settings.isHour()),
                                      state.today());
        out << cells.join('|');
    }
    return out;
}

// The main window started on TRUCK's fuel table holding `rows`.
void startOn(RuvexFixture& f, const QList<QStringList>& rows, bool hour = false)
{
    QMap<int, QString> settings = RuvexFixture::truckSettings(1);
    settings[25] = hour ? "Hour" : "Mile";
    RuvexFixture::writeSettings(settings);
    TestDir::write("TRUCK.DT1", fuelFile(rows));
    f.start();
}

QStringList economyFigures(const QList<QStringList>& rows, bool hour = false)
{
    StatsSession s(hour);
    s.write(1, rows);
    s.setRange("1/1/2024", "12/31/2024", "0", "999999");
    if (!s.calc.CalculateStatistics())
        return {};
    return {s.calc.results.fuelFigure[1], s.calc.results.fuelFigure[5],
            s.calc.results.fuelFigure[6], s.calc.results.fuelFigure[7],
            s.calc.results.fuelFigure[8]};
}
} // namespace

class TestFillUpMarks : public QObject {
    Q_OBJECT
private slots:
    void tableShowsSpans_data();
    void tableShowsSpans();
    void statistics_data();
    void statistics();
    void filesKeepTheirBytes_data();
    void filesKeepTheirBytes();
    void olderReadersView();
    void menuEntries();
    void csvRoundTrip();
};

void TestFillUpMarks::tableShowsSpans_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<QStringList>("shown");
    // Miles and $/Mi. are each row's own (36 / 300 = 0.120 ...); the marked
    // rows say their mark where the economy would stand.
    QTest::newRow("marked") << Sequence << false
                            << QStringList{"300.0|20.0|0.150",    "300.0|Partial|0.100",
                                           "250.0|Partial|0.096", "200.0|25.0|0.180",
                                           "500.0|Missed|0.084",  "330.0|30.0|0.100"};
    QTest::newRow("without marks as before")
        << withoutMarks(Sequence) << false
        << QStringList{"300.0|20.0|0.150", "300.0|30.0|0.100", "250.0|31.3|0.096",
                       "200.0|16.7|0.180", "500.0|35.7|0.084", "330.0|30.0|0.100"};
    // Hours: gallons over the span's hours, 15 / 300 = 0.05, 30 / 750 = 0.04,
    // 11 / 330 = 0.033.
    QTest::newRow("hour-based") << Sequence << true
                                << QStringList{"300.00|0.05|0.150",    "300.00|Partial|0.100",
                                               "250.00|Partial|0.096", "200.00|0.04|0.180",
                                               "500.00|Missed|0.084",  "330.00|0.03|0.100"};
}

void TestFillUpMarks::tableShowsSpans()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, hour);
    QFETCH(QStringList, shown);
    RuvexFixture f;
    startOn(f, rows, hour);
    QCOMPARE(shownComputed(f.state, 6), shown);

    // The spans follow a change of the rows at once: row 3 made full takes
    // row 2's partial, (300 + 250) / (10 + 8) = 30.6, and row 4 is on its own.
    if (!hour && rows == Sequence) {
        QVERIFY(TableCells::setFillUpMark(f.state, 3, FuelEconomy::Mark::Full));
        QCOMPARE(shownComputed(f.state, 4).mid(2),
                 (QStringList{"250.0|30.6|0.096", "200.0|16.7|0.180"}));
    }
}

void TestFillUpMarks::statistics_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("hour");
    // Gallons, average, high and low economy, average cost per mile.
    QTest::addColumn<QStringList>("figures");
    // 70 gallons and $210 over 1880 miles (0.112) whatever the marks.
    QTest::newRow("marked") << Sequence << false
                            << QStringList{"70.0", "24.64", "30.00", "20.00", "0.112"};
    QTest::newRow("without marks") << withoutMarks(Sequence) << false
                                   << QStringList{"70.0", "26.86", "35.71", "16.67", "0.112"};
    // Gallons per hour over the same spans: 56 / 1380 = 0.0406, 15 / 300 =
    // 0.05 high, 30 / 750 = 0.04 low.
    QTest::newRow("hour-based") << Sequence << true
                                << QStringList{"70.0", "0.04", "0.05", "0.03", "0.112"};
}

void TestFillUpMarks::statistics()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, hour);
    QFETCH(QStringList, figures);
    QCOMPARE(economyFigures(rows, hour), figures);
}

void TestFillUpMarks::filesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("without marks") << TestDir::fixture("TRUCK_fuel.DT1");
    QTest::newRow("with marks") << fuelFile(Sequence);
    // A mark in small letters, or a word the program does not know, stays
    // as it was written.
    QTest::newRow("other texts") << QByteArray(
        FuelHeader + "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",,\"p\","
                     "\r\n\"1/9/1995\",45210,45400,9,1.1,,\"Topped\",\"x\"\r\n");
}

void TestFillUpMarks::filesKeepTheirBytes()
{
    QFETCH(QByteArray, file);
    RuvexFixture f;
    startOn(f, {});
    TestDir::write("TRUCK.DT1", file);
    QCOMPARE(LoadCategory(f.state, 1), 0);
    f.state.settings[40] = " 45210";
    f.state.settings[41] = " 999999";
    f.state.settings[42] = "1/1/9999";
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QCOMPARE(SaveCategory(f.state, out), 0);
    QCOMPARE(out.data(), file);
}

void TestFillUpMarks::olderReadersView()
{
    // A program that knows nothing of the marks reads a marked file through
    // the same loader: every field it knew is where it was, and field 7 is a
    // note of one letter. Its economy is the row's own, which is what this
    // program computes once field 7 says nothing.
    RuvexFixture f;
    startOn(f, Sequence);
    QCOMPARE(LoadCategory(f.state, 1), 0);
    QCOMPARE(f.state.CategoryRowCount, 6);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(f.state.CategoryData.text(c, r), Sequence.at(r - 1).at(c - 1));
    for (int r = 1; r <= 6; ++r)
        f.state.CategoryData(7, r).clear();
    QCOMPARE(shownComputed(f.state, 6),
             (QStringList{"300.0|20.0|0.150", "300.0|30.0|0.100", "250.0|31.3|0.096",
                          "200.0|16.7|0.180", "500.0|35.7|0.084", "330.0|30.0|0.100"}));
}

void TestFillUpMarks::menuEntries()
{
    RuvexFixture f;
    TestDir::write("TRUCK.DT2", categoryRows(FuelHeader, {{"1/1/2024", "", "10000"}}));
    startOn(f, Sequence);
    auto* partial = f.window->findChild<QAction*>("MPartial");
    auto* missed = f.window->findChild<QAction*>("MMissed");
    QVERIFY(partial && missed);
    QCOMPARE(partial->text(), QString("&Partial Fill-up"));
    QCOMPARE(missed->text(), QString("&Missed Fill-up Before This"));
    QCOMPARE(partial->shortcut(), QKeySequence("Ctrl+Shift+P"));
    QCOMPARE(missed->shortcut(), QKeySequence("Ctrl+Shift+M"));
    DataGrid* grid = f.window->table();

    // Row by row: offered on a fill-up, checked by its mark.
    const QList<std::pair<bool, bool>> checks{{false, false}, {true, false}, {true, false},
                                              {false, false}, {false, true}, {false, false}};
    for (int r = 1; r <= 6; ++r) {
        grid->setCurrentRow(r);
        QVERIFY(partial->isEnabled() && missed->isEnabled());
        QCOMPARE(partial->isChecked(), checks.at(r - 1).first);
        QCOMPARE(missed->isChecked(), checks.at(r - 1).second);
    }
    grid->setCurrentRow(7);
    QVERIFY(!partial->isEnabled() && !missed->isEnabled());

    // On row 1: one mark replaces the other; choosing the mark it has makes
    // it full again. Each change is an unsaved change.
    grid->setCurrentRow(1);
    QCOMPARE(f.state.DataChanged, 0);
    QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.state.CategoryData.text(7, 1), QString("P"));
    QCOMPARE(f.shown(1, 8), QString("Partial"));
    QVERIFY(partial->isChecked() && !missed->isChecked());
    QCOMPARE(f.state.DataChanged, 1);
    missed->trigger();
    QCOMPARE(f.state.CategoryData.text(7, 1), QString("M"));
    QCOMPARE(f.shown(1, 8), QString("Missed"));
    QVERIFY(!partial->isChecked() && missed->isChecked());
    missed->trigger();
    QVERIFY(f.state.CategoryData(7, 1).isEmpty());
    QCOMPARE(f.shown(1, 8), QString("20.0"));

    // A screen reader reads the cell's text: the mark with its column.
    const QModelIndex cell = grid->model()->index(1, 7);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), QString("Partial"));

    // A row typed into the empty row below becomes a fill-up at once.
    f.type(7, 1, "3/1/2024");
    grid->setCurrentRow(7);
    QVERIFY(partial->isEnabled());
    QTest::keyClick(grid, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.state.CategoryData.text(7, 7), QString("M"));

    // Not in maintenance, whatever its rows hold.
    f.box.expect(MessageBox::AnswerYes);
    f.window->chooseCategory(2);
    grid->setCurrentRow(1);
    QVERIFY(!partial->isEnabled() && !missed->isEnabled());
    QVERIFY(!partial->isChecked());
}

void TestFillUpMarks::csvRoundTrip()
{
    RuvexFixture f;
    startOn(f, Sequence);
    QCOMPARE(LoadCategory(f.state, 1), 0);
    const QList<QStringList> records = CsvExport::categoryRecords(f.state, 1);
    QStringList marks;
    for (const QStringList& r : records)
        marks << r.last();
    QCOMPARE(marks, (QStringList{"Fill-up", "", "Partial", "Partial", "", "Missed", ""}));
    int reached = 0;
    writeCsvFile("fuel.csv", records, reached);

    // Into an empty table: every row back with its mark, the notes as they were.
    f.state.CategoryData.clear();
    f.state.CategoryRowCount = 0;
    const FillUpFile file = FillUpImport::readFillUpFile(QStringLiteral("fuel.csv"));
    const FillUpPlan plan = FillUpImport::planImport(file, f.state, 2000);
    QCOMPARE(plan.layout, QString("Ruvex"));
    QCOMPARE(FillUpImport::applyImport(plan, f.state), 6);
    for (int r = 1; r <= 6; ++r) {
        QCOMPARE(f.state.CategoryData.text(7, r), Sequence.at(r - 1).at(6));
        QVERIFY(f.state.CategoryData(6, r).isEmpty());
    }
    QCOMPARE(shownComputed(f.state, 6).at(3), QString("200.0|25.0|0.180"));
}

QTEST_MAIN(TestFillUpMarks)
#include "tst_fillupmarks.moc"
