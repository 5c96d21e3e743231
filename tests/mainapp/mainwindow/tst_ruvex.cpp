/*
 * Runs the main window through RuvexFixture, from start to save or close, and checks what it shows
 * and what it writes. A test calls make(), puts the settings and category files it needs in place
 * and only then calls start(), since the checks that follow rest on what start() found. Files are
 * compared byte for byte, so separators, quotes and leading spaces all count. cleanup() closes the
 * round by checking the message boxes and freeing the fixture.
 */
#include "data/CategoryFile.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds a fuel file of n chained fill-ups: i = 0 runs from 45000 to 45100, i = 1 from 45100 to
// 45200, so a row starts where the one before it ended. With n = 0 only the header line is left.
QByteArray rows(int n)
{
    QByteArray out = FuelHeader;
    for (int i = 0; i < n; ++i)
        out += "\"1/5/1995\",\"" + QByteArray::number(45000 + i * 100) + "\",\"" +
               QByteArray::number(45100 + i * 100) + "\",\"10\",\"1.5\",\"\",,\r\n";
    return out;
}
} // namespace

// QtTest finds cleanup() and the _data functions by name, so renaming one detaches it: cleanup()
// would run as a test, and a test would lose its rows.
class TestRuvex : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void startsEmptyWithoutSettings();
    void missingCategoryFileOpensFullState();
    void rowAfterLoadedRowsIsCurrent_data();
    void rowAfterLoadedRowsIsCurrent();
    void saveWritesFilesByteExactly();
    void closingWithUnsavedChangesAsks();
    void fuelColumnsShowComputedValues_data();
    void fuelColumnsShowComputedValues();

private:
    RuvexFixture* f_ = nullptr;
    // Call this once per test, before anything else touches f_; cleanup() deletes the one fixture
    // f_ points to.
    void make() { f_ = new RuvexFixture; }
};

void TestRuvex::cleanup()
{
    // f_ is still null when a test ended before make().
    if (f_)
        QVERIFY2(f_->box.unexpected.isEmpty(), qPrintable(f_->box.unexpected.join(" | ")));
    delete f_;
    f_ = nullptr;
}

void TestRuvex::startsEmptyWithoutSettings()
{
    make();
    f_->start();
    QCOMPARE(f_->dialogs, QStringList{"About"});
    QVERIFY(f_->window->isMaximized());
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex"));
    QVERIFY(!f_->window->table()->isVisible());
    QVERIFY(!f_->window->findChild<QFrame*>("TopButtonHolder")->isVisible());
    QVERIFY(!f_->window->findChild<QFrame*>("ButtonHolder")->isVisible());
    QCOMPARE(f_->window->table()->rowCount(), 2000);
    QCOMPARE(f_->window->table()->tableFont().pointSizeF(), 9.6);
    QVERIFY(f_->window->table()->tableFont().bold());
    QCOMPARE(f_->state.settings[41], QString("999999"));
}

// The settings name category 3, but no TRUCK.DT3 is written: the table must open empty, with row 1
// current, and without a dialog.
void TestRuvex::missingCategoryFileOpensFullState()
{
    make();
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(3));
    f_->start();
    QVERIFY(f_->dialogs.isEmpty());
    QVERIFY(!f_->window->isMaximized());
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex: Repairs For Work truck"));
    QVERIFY(f_->window->table()->isVisible());
    QCOMPARE(f_->window->table()->currentRow(), 1);
    QCOMPARE(f_->state.CategoryRowCount, 0);
    QVERIFY(f_->window->topButtonInset(3));
    QCOMPARE(f_->window->table()->columnCaption(3), QString("Service Performed"));
    // Both button rows stand on raised 3-D panels.
    for (const char* holder : {"TopButtonHolder", "ButtonHolder"}) {
        auto* panel = f_->window->findChild<QFrame*>(holder);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
    }
    // Repairs fill six columns; column 7 belongs to wider categories such as fuel, where it shows
    // the distance.
    QVERIFY(!f_->window->table()->isColumnVisible(7));
}

void TestRuvex::rowAfterLoadedRowsIsCurrent_data()
{
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("current");
    // The current row is the first free one, loaded + 1: ten rows give 11, and a file with only a
    // header gives 1.
    QTest::newRow("ten rows") << 10 << 11;
    QTest::newRow("header only") << 0 << 1;
}

void TestRuvex::rowAfterLoadedRowsIsCurrent()
{
    QFETCH(int, loaded);
    QFETCH(int, current);
    make();
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(1));
    TestDir::write("TRUCK.DT1", rows(loaded));
    f_->start();
    QCOMPARE(f_->state.CategoryRowCount, loaded);
    QCOMPARE(f_->window->table()->currentRow(), current);
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex: Fuel For Work truck"));
}

void TestRuvex::saveWritesFilesByteExactly()
{
    make();
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(1));
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    f_->start();
    // Set by hand, so the rows stay as loaded and the last check can tell that save() cleared the
    // mark.
    f_->state.DataChanged = 1;
    f_->window->save();

    QMap<int, QString> values = RuvexFixture::truckSettings(1);
    // Slot 14 takes index 0, "Fuel", and slot 21 index 7, "Misc."; these are names the saved file
    // must hold.
    for (int i = 14; i <= 21; ++i)
        values[i] = QStringList{"Fuel",    "Maint.",   "Repairs",  "Insurance",
                                "License", "Purchase", "Cleaning", "Misc."}[i - 14];
    values[26] = " 1";
    // The highest reading, here the end reading of the single fill-up, written with a leading
    // space.
    values[40] = " 45210";
    values[43] = "0";
    QStringList lines;
    // Slots count from 1, and value() gives an empty string for a slot missing from the map, which
    // becomes a pair of quotes.
    for (int i = 1; i <= 50; ++i)
        lines.append('"' + values.value(i) + '"');
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), RuvexFixture::crlf(lines));
    QCOMPARE(TestDir::read("RUVEX3CW.DAT"),
             QByteArray("12,10,10,7,7,14,8,7,9\r\n12,12,9,9,20,12,8,14,10\r\n"
                        "12,10,25,12,10,10,10,10,10\r\n12,65,10,7,7,7,7,7,7\r\n"
                        "12,65,10,7,7,7,7,7,7\r\n12,65,10,7,7,7,7,7,7\r\n"
                        "12,65,10,7,7,7,7,7,7\r\n12,65,10,7,7,7,7,7,7\r\n"));
    // Slot 41 and 42 come from the maintenance file, which this vehicle lacks.
    QCOMPARE(TestDir::read("TRUCK.DT1"), QByteArray("\" 45210\",\"\",\"\"\r\n") + TruckFillUp);
    QCOMPARE(f_->state.DataChanged, 0);
}

void TestRuvex::closingWithUnsavedChangesAsks()
{
    make();
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(1));
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    f_->start();
    f_->type(2, 6, "note");
    QCOMPARE(f_->state.DataChanged, 1);
    // 7 answers No and 6 answers Yes. The answer has to be queued before close(), which asks
    // during the call.
    f_->box.expect(7);
    QVERIFY(!f_->window->close());
    QVERIFY(f_->window->isVisible());
    f_->box.expect(6);
    QVERIFY(f_->window->close());
    QCOMPARE(f_->box.texts(),
             QStringList(2, "Data has changed, but has not been saved.  Continue anyway?"));
    QCOMPARE(f_->box.shown[0].title, QString("Caution"));
    // Answering Yes drops the note: closing does not save.
    QCOMPARE(TestDir::read("TRUCK.DT1"), FuelHeader + TruckFillUp);
}

void TestRuvex::fuelColumnsShowComputedValues_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("expected");
    // 45210 - 45000 = 210 miles; 210 / 10.5 = 20 MPG; 10.5 * 1.099 / 210 = 0.055 a mile.
    QTest::newRow("fill-up") << "Mile" << QStringList{"45000", "45210", "10.5", "1.099"}
                             << QStringList{"210.0", "20.0", "0.055"};
    // Hours turn the economy round, to gallons per hour: 9 / 4.5 = 2.00.
    QTest::newRow("hours") << "Hour" << QStringList{"100", "104.5", "9", "1.2"}
                           << QStringList{"4.50", "2.00", "2.400"};
    QTest::newRow("negative miles")
        << "Mile" << QStringList{"45210", "45000", "10", "1"} << QStringList{"-210.0", "-21.0", ""};
    // A distance of zero shows as an empty cell, yet still gives 0 / 10 = 0.0 MPG; a cost per mile
    // cannot be worked out.
    QTest::newRow("equal readings")
        << "Mile" << QStringList{"45000", "45000", "10", "1"} << QStringList{"", "0.0", ""};
    // Missing gallons leave the economy empty but count as zero in the cost.
    QTest::newRow("no gallons") << "Mile" << QStringList{"45000", "45210", "", "1"}
                                << QStringList{"210.0", "", "0.000"};
    // Without both readings there is no distance: never the whole odometer.
    QTest::newRow("no start reading")
        << "Mile" << QStringList{"", "45210", "11.2", "3.5"} << QStringList{"", "", ""};
    QTest::newRow("no end reading")
        << "Mile" << QStringList{"45000", "", "11.2", "3.5"} << QStringList{"", "", ""};
    QTest::newRow("no start hour")
        << "Hour" << QStringList{"", "104.5", "9", "1.2"} << QStringList{"", "", ""};
}

void TestRuvex::fuelColumnsShowComputedValues()
{
    QFETCH(QString, unit);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);
    make();
    QMap<int, QString> values = RuvexFixture::truckSettings(1);
    values[25] = unit;
    RuvexFixture::writeSettings(values);
    QByteArray row = "\"1/5/1995\"";
    for (const QString& field : fields)
        row += ",\"" + field.toLatin1() + '"';
    TestDir::write("TRUCK.DT1", FuelHeader + row + ",\"\",,\r\n");
    f_->start();
    QCOMPARE(f_->shown(1, 1), QString("01/05/1995"));
    // Columns 7 to 9 are worked out from the fields and are not in the file row written above.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(f_->shown(1, 7 + c), expected[c]);
    QCOMPARE(f_->window->table()->columnCaption(8), QString(unit == "Hour" ? "GPH" : "MPG"));
}

QTEST_MAIN(TestRuvex)
#include "tst_ruvex.moc"
