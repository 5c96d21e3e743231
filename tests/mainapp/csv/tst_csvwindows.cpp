/*
 * Drives the main window through its two CSV commands, with file dialogs and message boxes
 * answered from a script. A test writes the settings and data files, starts the window, queues the
 * answers and sets onDialog before it triggers an action. The handler runs while the export or
 * import window is open; it inspects the widgets, changes choices and clicks a button to end it.
 * Once the trigger returns, the test looks at the state, the cells shown and the files. Fixture
 * and scripted dialogs are shared members, renewed for every test.
 */
#include "data/SettingsSlots.h"
#include "tests/support/common/ScriptedCommonDialogs.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

// "Export CSV..." and "Import CSV..." of the main window: when they are
// offered, the windows they open, and what reaches the table and the files.
class TestCsvWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each slot, and also around each row of a data
    // table, so no row sees what another left behind.
    void init();
    void cleanup();

    void menusFollowTheState_data();
    void menusFollowTheState();
    void exportWritesTheChosenFiles_data();
    void exportWritesTheChosenFiles();
    void exportErrorNamesTheFile();
    void exportInMetricSaysSo();
    void importPreviewsThenAppends();
    void importCancelledChangesNothing();
    void longListOfSkippedRowsEndsWithACount();
    void importCases_data();
    void importCases();
    void importChoicesChangeThePreview();

private:
    std::unique_ptr<RuvexFixture> f_;
    ScriptedCommonDialogs dialogs_;
    // The name is an object name and must exist in the window: findChild gives null otherwise, and
    // the callers use the result at once.
    QAction* action(const char* name) { return f_->window->findChild<QAction*>(name); }
    // Settings and data file have to be in place before the start. A test that needs other table
    // rows therefore overwrites TRUCK.DT1 before it calls this.
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f_->start();
    }
};

void TestCsvWindows::init()
{
    f_ = std::make_unique<RuvexFixture>();
    // Assigning a new object drops the queued names and the records of an earlier test, while the
    // address handed to the window on the next line stays the same.
    dialogs_ = ScriptedCommonDialogs();
    f_->window->setCommonDialogs(&dialogs_);
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
}

void TestCsvWindows::cleanup()
{
    // Whatever the scripted dialogs recorded as unexpected fails the test here, even if its own
    // checks passed.
    QVERIFY2(dialogs_.unexpected.isEmpty(), qPrintable(dialogs_.unexpected.join(" | ")));
    f_.reset();
}

// Both conditions are needed: a category without a vehicle, or a vehicle with category 10, leaves
// the two commands disabled.
void TestCsvWindows::menusFollowTheState_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<bool>("offered");
    QTest::newRow("empty") << 1 << false << false;
    QTest::newRow("vehicle without category") << 10 << true << false;
    QTest::newRow("full") << 1 << true << true;
}

void TestCsvWindows::menusFollowTheState()
{
    QFETCH(int, category);
    QFETCH(bool, vehicle);
    QFETCH(bool, offered);
    QMap<int, QString> settings = RuvexFixture::truckSettings(category);
    if (!vehicle)
        settings[1] = "0";
    RuvexFixture::writeSettings(settings);
    f_->start();
    QCOMPARE(action("MExportCsv")->isEnabled(), offered);
    QCOMPARE(action("MImportCsv")->isEnabled(), offered);
    QCOMPARE(action("MExportCsv")->text(), QString("&Export CSV..."));
    // Right after "&Print...".
    const QList<QAction*> file = f_->window->findChild<QMenu*>("MFile")->actions();
    QCOMPARE(file.indexOf(action("MExportCsv")), file.indexOf(action("MPrint")) + 1);
    // Without the full state the commands do nothing, whatever triggers them.
    if (offered)
        dialogs_.openNames.append(std::nullopt);
    // For the full state, the nullopt queued above stands for a cancelled file dialog. The import
    // then asks for a file and stops, which is why ExportCsv is the one window recorded while
    // "open file" was still asked.
    action("MExportCsv")->trigger();
    action("MImportCsv")->trigger();
    QCOMPARE(f_->dialogs, offered ? QStringList{"ExportCsv"} : QStringList{});
    QCOMPARE(dialogs_.asked, offered ? QStringList{"open file"} : QStringList{});
}

// For one category the chosen name is used as it is. For all eight it serves as a stem, and the
// category is put before the extension: mine.csv becomes mine-Fuel.csv. Three of the eight names
// are looked for.
void TestCsvWindows::exportWritesTheChosenFiles_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("category shown") << false << QStringList{"mine.csv"};
    QTest::newRow("all eight") << true
                               << QStringList{"mine-Fuel.csv", "mine-Maint.csv", "mine-Misc.csv"};
}

void TestCsvWindows::exportWritesTheChosenFiles()
{
    QFETCH(bool, all);
    QFETCH(QStringList, files);
    startTruck(1);
    f_->type(1, 6, "typed", true);
    dialogs_.saveNames.append(QDir::current().filePath("mine.csv"));
    // A message box follows when all categories are exported, so an answer is queued just for that
    // case; the single export must end without one.
    if (all)
        f_->box.expect(1);
    // The handler is set before the trigger because the window opens and closes within that call.
    f_->onDialog = [&](QDialog& d) {
        if (all)
            d.findChild<QRadioButton*>("AllOption")->click();
        QTest::mouseClick(d.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
        // The mouse click is handled before mouseClick returns, so the result can be read on the
        // next line.
        QCOMPARE(d.result(), int(QDialog::Accepted));
    };
    action("MExportCsv")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"ExportCsv"});
    // The suggested name carries the category only when a single one is exported. If no name was
    // asked for, value(0) gives an empty string and the comparison fails without reading past the
    // list.
    QCOMPARE(QFileInfo(dialogs_.suggestedNames.value(0)).fileName(),
             QString(all ? "TRUCK.csv" : "TRUCK-Fuel.csv"));
    for (const QString& name : files)
        QVERIFY2(QFileInfo::exists(name), qPrintable(name));
    // The cell being typed into belongs to the rows written.
    QVERIFY(TestDir::read(files.first()).contains(",typed,"));
    // All eight end with one word on what was written.
    if (all) {
        QCOMPARE(f_->box.texts().size(), 1);
        QVERIFY(f_->box.texts().first().startsWith("8 of 8 files written:\n"));
    } else {
        QVERIFY(f_->box.shown.isEmpty());
    }
}

void TestCsvWindows::exportErrorNamesTheFile()
{
    startTruck(1);
    // A folder where the file should go: it cannot be written.
    QVERIFY(QDir().mkdir("mine.csv"));
    const QString path = QDir::current().filePath("mine.csv");
    dialogs_.saveNames.append(path);
    f_->box.expect(1);
    f_->onDialog = [&](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
    };
    action("MExportCsv")->trigger();
    QCOMPARE(f_->box.texts().size(), 1);
    // Only the start of the message is compared, with the path in the separators of the platform.
    // What follows the colon is left open.
    QVERIFY2(f_->box.texts().first().startsWith("Error exporting CSV file " +
                                                QDir::toNativeSeparators(path) + ":"),
             qPrintable(f_->box.texts().first()));
}

void TestCsvWindows::exportInMetricSaysSo()
{
    QMap<int, QString> settings = RuvexFixture::truckSettings(1);
    settings[Slot::UnitSystem] = "Metric";
    RuvexFixture::writeSettings(settings);
    f_->start();
    dialogs_.saveNames.append(QDir::current().filePath("metric.csv"));
    // The label lives in the window, so its text is copied out while the window is open. If there
    // were no such label, the note would stay empty and fail the comparison below.
    QString note;
    f_->onDialog = [&](QDialog& d) {
        if (const auto* label = d.findChild<QLabel*>("UnitsNote"))
            note = label->text();
        QTest::mouseClick(d.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
    };
    action("MExportCsv")->trigger();
    QCOMPARE(note, QString("Figures in Metric (kilometres, litres)."));
    // The units stand in the column names too: Km and Litres, and the price per litre. The literal
    // is split because the D of "Date" would count as a digit of the hex escape.
    QVERIFY(TestDir::read("metric.csv")
                .startsWith("\xEF\xBB\xBF"
                            "Date,Start Km,End Km,Litres,$/Litre,"));
}

void TestCsvWindows::importPreviewsThenAppends()
{
    // The window starts in category 4 although fill-ups belong to category 1, so the test also
    // sees the import switch over. DataChanged is set by hand to bring up the question about
    // unsaved changes, and 6 is the answer that goes on.
    startTruck(4);
    f_->state.DataChanged = 1;
    f_->box.expect(6);
    dialogs_.openNames.append(QString(RUVEX_FIXTURES) + "/csv/lubelogger_us.csv");
    f_->onDialog = [&](QDialog& d) {
        // Preview columns count from 0: the line in the file, the six stored fields and the
        // remark. Column 2 is thus the start reading, 3 the end reading and 6 the notes.
        auto* table = d.findChild<QTableWidget*>("PreviewTable");
        QCOMPARE(table->rowCount(), 4);
        // Below the fill-up there: the first start reading continues from it.
        QCOMPARE(table->item(0, 2)->text(), QString("45210"));
        QCOMPARE(table->item(2, 6)->text(), QString("top-up; partial"));
        QVERIFY(d.findChild<QLabel*>("SummaryLabel")->text().contains("as rows 2 to 5"));
        QCOMPARE(d.findChild<QListWidget*>("SkippedList")->count(), 0);
        // Kilometres chosen instead: the preview converts at once.
        d.findChild<QComboBox*>("DistanceBox")->setCurrentIndex(1);
        // The end reading 45210 is now taken as kilometres: 45210 / 1.609344 = 28092.2 miles.
        QCOMPARE(table->item(0, 3)->text(), QString("28092.2"));
        QVERIFY(d.findChild<QLabel*>("ConversionLabel")->text().contains("1.609344"));
        // The first choice is restored before the import, or the converted readings would be
        // stored.
        d.findChild<QComboBox*>("DistanceBox")->setCurrentIndex(0);
        QTest::mouseClick(d.findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
    };
    action("MImportCsv")->trigger();
    QCOMPARE(f_->box.texts(),
             QStringList{"Data has changed, but has not been saved.  Continue anyway?"});
    QCOMPARE(f_->dialogs, QStringList{"ImportCsv"});
    // The import has moved from category 4 to 1. Row 1 is the fill-up that was there, and the four
    // rows of the file follow as rows 2 to 5.
    QCOMPARE(f_->state.CurrentCategory, 1);
    QCOMPARE(f_->shown(1, 6), QString("full tank"));
    QCOMPARE(f_->shown(2, 1), QString("01/05/2024"));
    QCOMPARE(f_->shown(5, 3), QString("46400.0"));
    QCOMPARE(f_->state.DataChanged, 1);
    // Nothing is written until Save.
    QCOMPARE(TestDir::read("TRUCK.DT1"), FuelHeader + TruckFillUp);
    QTest::mouseClick(f_->window->bButton(0), Qt::LeftButton);
    const QByteArray saved = TestDir::read("TRUCK.DT1");
    // The new rows follow the old one directly. The file holds the date as 1/5/2024, while the
    // table shows 01/05/2024.
    QVERIFY(saved.contains(TruckFillUp + "\"1/5/2024\",\"45210\",\"45210\",\"10.5\",\"3.5\","
                                         "\"first fill\",,\r\n"));
    // One line end for the header and one for each of the five rows.
    QCOMPARE(saved.count("\r\n"), 6);
}

// Starts without unsaved changes, so no question comes before the file dialog. A row that cannot
// be read is reported with its line in the file and the text that was not understood.
void TestCsvWindows::importCancelledChangesNothing()
{
    startTruck(1);
    dialogs_.openNames.append(QString(RUVEX_FIXTURES) + "/csv/plain_us.csv");
    f_->onDialog = [&](QDialog& d) {
        QCOMPARE(d.findChild<QListWidget*>("SkippedList")->item(0)->text(),
                 QString("Line 3: date not understood: 13/45/2024"));
        QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    };
    action("MImportCsv")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"ImportCsv"});
    QCOMPARE(f_->state.DataChanged, 0);
    QVERIFY(f_->state.CategoryData.rowEmpty(2));
    // A cancelled file dialog opens no window at all.
    dialogs_.openNames.append(std::nullopt);
    action("MImportCsv")->trigger();
    // The count is still the one from the first command, so the second opened nothing.
    QCOMPARE(f_->dialogs.size(), 1);
}

void TestCsvWindows::longListOfSkippedRowsEndsWithACount()
{
    // One fill-up, a dated line with nothing to import, then more rows of
    // the wrong length than the list shows.
    QByteArray csv = "Date,Odometer,Gallons,Price,Notes\r\n"
                     "01/05/2024,45210,10.5,3.499,\r\n"
                     "01/06/2024,,,,just a date\r\n";
    for (int i = 0; i < 502; ++i)
        csv += "01/07/2024,45300,4\r\n";
    TestDir::write("many.csv", csv);
    startTruck(1);
    dialogs_.openNames.append(QDir::current().filePath("many.csv"));
    f_->onDialog = [&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("SkippedList");
        QCOMPARE(list->item(0)->text(), QString("Line 3: no readings and no fuel amount"));
        QCOMPARE(list->item(1)->text(), QString("Line 4: 3 fields where the header has 5"));
        // The list holds 500 reasons and one closing entry for the rest: 503 - 500 = 3. The
        // summary below still counts all 503.
        QCOMPARE(list->count(), 501);
        QCOMPARE(list->item(500)->text(), QString("... and 3 more"));
        QCOMPARE(d.findChild<QLabel*>("SummaryLabel")->text(),
                 QString("1 fill-up can be imported, 503 rows are skipped.  1 fits in the table, "
                         "as row 2."));
        QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    };
    action("MImportCsv")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"ImportCsv"});
}

namespace {
using Lines = QStringList;
// The end reading is far above those in the import files, so a file imported after this row starts
// below the table. Each row has six quoted fields and two empty ones without quotes.
const QByteArray HighRow = "\"12/1/2025\",\"70000\",\"70336.2\",\"12\",\"3.1\",\"\",,\r\n";
// These are the two fill-ups that readings_below_table.csv yields in an empty table, so importing
// that file on top of them meets its own rows again.
const QByteArray ImportedBefore = "\"1/5/2024\",\"\",\"45210\",\"10.5\",\"3.499\",\"\",,\r\n"
                                  "\"1/19/2024\",\"45210\",\"45620\",\"12.5\",\"3.519\",\"\",,\r\n";
// The remark of a row without a start reading; other remarks may stand before it, joined by a
// semicolon.
const QString NoStart = "no start reading: no distance, economy or cost per mile";

// A cell without an item counts as empty text, so each row keeps the same number of separators and
// a missing value shows as two bars in a row.
QString joined(const QTableWidget* table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells.join('|');
}

// Everything the preview says besides its rows.
QString messages(QDialog& d)
{
    QStringList out;
    for (const char* name : {"FileLabel", "UnitsStatedLabel", "ConversionLabel", "SummaryLabel"})
        out.append(d.findChild<QLabel*>(name)->text());
    auto* dates = d.findChild<QComboBox*>("DateOrderBox");
    // isHidden tells whether the widget itself was hidden, whatever its parents do. The box adds a
    // line only when it is offered, so its text in the result proves that the user gets the
    // choice.
    if (!dates->isHidden())
        out.append("DateOrderBox: " + dates->currentText());
    auto* list = d.findChild<QListWidget*>("SkippedList");
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out.join('\n');
}
} // namespace

// Each entry of "said" is a fragment looked for in the joined messages, in no set order. An empty
// "after" means that nothing can be imported and that the Import button must be disabled.
void TestCsvWindows::importCases_data()
{
    QTest::addColumn<QByteArray>("tableRows");
    QTest::addColumn<QString>("fixture");
    // Line, the six stored fields and the remark of each preview row.
    QTest::addColumn<Lines>("preview");
    QTest::addColumn<QStringList>("said");
    // The rows after those there, as the table shows them, computed columns
    // included.
    QTest::addColumn<Lines>("after");

    // 45210 lies below the table's 70336.2, so the first row has no start and no computed values.
    // The second continues from the file's own reading: 45620 - 45210 = 410, 410 / 12.5 = 32.8,
    // and 12.5 x 3.519 / 410 = 0.107.
    QTest::newRow("readings below the table's")
        << HighRow << "readings_below_table.csv"
        << Lines{"2|1/5/2024||45210|10.5|3.499||the reading 45210 is below the reading 70336.2 "
                 "(table row 1): start left empty; " +
                     NoStart,
                 "3|1/19/2024|45210|45620|12.5|3.519||"}
        << QStringList{"1 row has a reading that goes backwards", "1 row without both readings"}
        << Lines{"01/05/2024||45210.0|10.5|3.499||||",
                 "01/19/2024|45210.0|45620.0|12.5|3.519||410.0|32.8|0.107"};
    // The same file in an empty table stores the same rows. Just the reason for the missing start
    // differs, as there is no earlier reading to compare with.
    QTest::newRow("first row without a start")
        << QByteArray() << "readings_below_table.csv"
        << Lines{"2|1/5/2024||45210|10.5|3.499||" + NoStart, "3|1/19/2024|45210|45620|12.5|3.519||"}
        << QStringList{"2 fill-ups can be imported, 0 rows are skipped.",
                       "Dates: month first (m/d/yyyy)."}
        << Lines{"01/05/2024||45210.0|10.5|3.499||||",
                 "01/19/2024|45210.0|45620.0|12.5|3.519||410.0|32.8|0.107"};
    // The price keeps the file's total to the cent: 41.5 x 1.6434 = 68.20.
    QTest::newRow("zero reading")
        << QByteArray() << "zero_reading.csv"
        << Lines{"2|1/5/2024||45210|41.5|1.6434||" + NoStart,
                 "3|1/12/2024|||4.2|3.5|top-up; partial|Odometer 0 taken as no reading; no "
                 "readings: no distance, economy or cost per mile",
                 "4|1/19/2024|45210|45620|8.3|3.5||"}
        << QStringList{"2 rows without both readings"}
        // The partial fill-up is marked; without its distance the span of
        // the full tank after it is not known, so neither shows an economy.
        << Lines{"01/05/2024||45210.0|41.5|1.643||||",
                 "01/12/2024|||4.2|3.500|top-up; partial||Partial|",
                 "01/19/2024|45210.0|45620.0|8.3|3.500||410.0||0.071"};
    // No number is above 12, so both orders are possible. Day first puts the dates days apart,
    // month first months apart, and the closer reading is assumed. The computed columns use the
    // stored amounts, not the rounded ones shown: 320 / 5.283 = 60.6, where 5.3 would give 60.4.
    QTest::newRow("ambiguous dates, day first")
        << QByteArray() << "litres_ambiguous.csv"
        << Lines{"2|4/3/2024||45210|10.963|6.221||" + NoStart,
                 "3|4/5/2024|45210|45530|5.283|6.246||", "4|4/9/2024|45530|45900|7.925|6.246||"}
        << QStringList{"Dates: day first (d/m/yyyy) is assumed",
                       "DateOrderBox: Day first (d/m/yyyy): 3 Apr 2024, 5 Apr 2024, 9 Apr 2024"}
        << Lines{"04/03/2024||45210.0|11.0|6.221||||",
                 "04/05/2024|45210.0|45530.0|5.3|6.246||320.0|60.6|0.103",
                 "04/09/2024|45530.0|45900.0|7.9|6.246||370.0|46.7|0.134"};
    // Rows left out stay in the preview with their reason. The second one is recognised although
    // its start is empty here and 45210 in the table, so the match does not depend on the start
    // reading.
    QTest::newRow("the same file twice")
        << ImportedBefore << "readings_below_table.csv"
        << Lines{"2|1/5/2024||45210|10.5|3.499||the same as table row 1: left out",
                 "3|1/19/2024||45620|12.5|3.519||the same as table row 2: left out"}
        << QStringList{"0 fill-ups can be imported", "2 rows are already in the table, left out"}
        << Lines{};
    QTest::newRow("more fields than the header")
        << QByteArray() << "extra_fields.csv"
        << Lines{"2|1/5/2024||45210|10.5|3.499|first|" + NoStart,
                 "4|2/2/2024|45210|46010|11|3.529||"}
        << QStringList{"Line 3: 13 fields where the header has 11",
                       "2 fill-ups can be imported, 1 row is skipped."}
        << Lines{"01/05/2024||45210.0|10.5|3.499|first|||",
                 "02/02/2024|45210.0|46010.0|11.0|3.529||800.0|72.7|0.049"};
    QTest::newRow("sectioned file with unit codes")
        << QByteArray() << "fuelio_unitcodes.csv"
        << Lines{"6|1/5/2024||45210|10.5|3.5||" + NoStart, "7|1/19/2024|45210|45620|12.5|3.5||"}
        << QStringList{"Layout: Fuelio.",
                       "Stated by the file: DistUnit 1 in the \"## Vehicle\" table; FuelUnit 1 "
                       "in the \"## Vehicle\" table.",
                       "No conversion"}
        << Lines{"01/05/2024||45210.0|10.5|3.500||||",
                 "01/19/2024|45210.0|45620.0|12.5|3.500||410.0|32.8|0.107"};
    // The three unread lines count as one skipped row, because they form a single record that was
    // never closed.
    QTest::newRow("unclosed quote")
        << QByteArray() << "unclosed_quote.csv"
        << Lines{"2|1/5/2024||45210|10.5|3.499|ok|" + NoStart}
        << QStringList{"Line 3: the quote opened on line 3 is not closed: the 3 lines from line 3 "
                       "to the end of the file were not read",
                       "1 fill-up can be imported, 1 row is skipped."}
        << Lines{"01/05/2024||45210.0|10.5|3.499|ok|||"};
    // Nothing to import: no word on a date order the file does not have.
    QTest::newRow("no date column")
        << QByteArray() << "no_date_column.csv" << Lines{}
        << QStringList{"No column of dates was found in the file's header."} << Lines{};
}

void TestCsvWindows::importCases()
{
    QFETCH(QByteArray, tableRows);
    QFETCH(QString, fixture);
    QFETCH(Lines, preview);
    QFETCH(QStringList, said);
    QFETCH(Lines, after);
    // Replaces the file that init wrote, and has to come before the start.
    TestDir::write("TRUCK.DT1", FuelHeader + tableRows);
    startTruck(1);
    // Each stored row ends in CR LF, so this is the number of rows already there, and the first
    // imported one is row there + 1.
    const int there = int(tableRows.count("\r\n"));
    dialogs_.openNames.append(QString(RUVEX_FIXTURES) + "/csv/" + fixture);
    f_->onDialog = [&](QDialog& d) {
        auto* table = d.findChild<QTableWidget*>("PreviewTable");
        Lines rows;
        for (int r = 0; r < table->rowCount(); ++r)
            rows.append(joined(table, r));
        QCOMPARE(rows, preview);
        const QString text = messages(d);
        for (const QString& s : said)
            QVERIFY2(text.contains(s), qPrintable(text));
        // This text would appear if the encoding were named by an empty string.
        QVERIFY2(!text.contains("Encoding: ,"), qPrintable(text));
        if (preview.isEmpty())
            QVERIFY2(!text.contains("Dates:"), qPrintable(text));
        auto* import = d.findChild<QPushButton*>("ImportButton");
        QCOMPARE(import->isEnabled(), !after.isEmpty());
        // One of the two buttons has to be clicked to end the window, and a disabled Import button
        // would ignore the click.
        QTest::mouseClick(import->isEnabled() ? import : d.findChild<QPushButton*>("CancelButton"),
                          Qt::LeftButton);
    };
    action("MImportCsv")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"ImportCsv"});
    for (int i = 0; i < after.size(); ++i) {
        QStringList cells;
        // Columns 1 to 6 are stored; 7 to 9 are computed: distance, economy and cost per mile.
        for (int c = 1; c <= 9; ++c)
            cells.append(f_->shown(there + 1 + i, c));
        QCOMPARE(cells.join('|'), after.at(i));
    }
    // The row after the last expected one must be empty, which catches an extra row. With two rows
    // there and nothing imported, that is row 3.
    QVERIFY(f_->state.CategoryData.rowEmpty(there + int(after.size()) + 1));
}

// One handler serves two imports, and the counter tells them apart. The first is cancelled, so the
// second finds the same three table rows. The last of these ends at 45620, and new readings are
// compared with that, not with the higher 70336.2 in row 1.
void TestCsvWindows::importChoicesChangeThePreview()
{
    TestDir::write("TRUCK.DT1", FuelHeader + HighRow + ImportedBefore);
    startTruck(1);
    dialogs_.openNames.append(QString(RUVEX_FIXTURES) + "/csv/litres_ambiguous.csv");
    dialogs_.openNames.append(QString(RUVEX_FIXTURES) + "/csv/readings_below_table.csv");
    int round = 0;
    f_->onDialog = [&](QDialog& d) {
        auto* table = d.findChild<QTableWidget*>("PreviewTable");
        auto* dates = d.findChild<QComboBox*>("DateOrderBox");
        auto* backwards = d.findChild<QComboBox*>("BackwardsBox");
        auto* keep = d.findChild<QCheckBox*>("KeepDuplicatesCheck");
        // Every choice is named by what it sets: by its own name, or a box by
        // the label that is its buddy (a screen reader on Linux reads a
        // combo box's name as its text and its label through the relation).
        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(dates->accessibleName(), QString("Order of day and month in the file's dates"));
        QCOMPARE(backwards->accessibleName(), QString("Rows whose reading goes backwards"));
        QCOMPARE(name(keep), QString("Import the rows that are already in the table again"));
        // Collects the object names of widgets that a label points to, so that the loop below can
        // accept a combo box without a name of its own.
        QStringList labelled;
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->buddy())
                labelled.append(l->buddy()->objectName());
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (w->isHidden())
                continue;
            if (qobject_cast<QComboBox*>(w))
                QVERIFY2(!w->accessibleName().isEmpty() || labelled.contains(w->objectName()),
                         qPrintable(w->objectName()));
            if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w))
                QVERIFY2(!name(w).isEmpty(), qPrintable(w->objectName()));
        }
        if (++round == 1) {
            // No day above 12: the closer spacing suggests day first; the user
            // says month first and the dates follow.
            QVERIFY(!dates->isHidden());
            QVERIFY(!backwards->isHidden());
            QCOMPARE(table->item(1, 1)->text(), QString("4/5/2024"));
            dates->setCurrentIndex(0);
            // Qt sends activated when a user picks an entry, not when code sets the index, so the
            // signal is emitted by hand here.
            emit dates->activated(0);
            QCOMPARE(table->item(1, 1)->text(), QString("5/4/2024"));
            QVERIFY(d.findChild<QLabel*>("FileLabel")->text().contains("month first"));
            QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            return;
        }
        // The file's rows are in the table already, and its readings lie
        // below the table's last one.
        QVERIFY(dates->isHidden());
        // With the duplicates left out, no remaining row goes backwards, so there is nothing to
        // choose. Keeping them brings the box back.
        QVERIFY(backwards->isHidden());
        QVERIFY(!keep->isHidden());
        keep->setChecked(true);
        QVERIFY(!backwards->isHidden());
        QVERIFY(table->item(0, 7)->text().startsWith("the same as table row 2: kept; the reading "
                                                     "45210 is below the reading 45620"));
        // The second choice skips rows that go backwards. The first row, at 45210, drops out; the
        // other, at 45620, equals the last table reading and stays, so one fill-up is left.
        backwards->setCurrentIndex(1);
        QVERIFY(table->item(0, 7)->text().endsWith("45620 (table row 3): skipped"));
        QVERIFY(d.findChild<QLabel*>("SummaryLabel")->text().startsWith("1 fill-up can be"));
        QTest::mouseClick(d.findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
    };
    // The two commands take the queued file names in order.
    action("MImportCsv")->trigger();
    action("MImportCsv")->trigger();
    QCOMPARE(f_->dialogs.size(), 2);
    QCOMPARE(f_->shown(4, 1), QString("01/19/2024"));
    // The kept row starts at the table's last reading, 45620, which is also its own end reading.
    QCOMPARE(f_->shown(4, 2), QString("45620.0"));
    QVERIFY(f_->state.CategoryData.rowEmpty(5));
}

QTEST_MAIN(TestCsvWindows)
#include "tst_csvwindows.moc"
