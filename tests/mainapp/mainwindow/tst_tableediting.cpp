/*
 * Types into the table, clicks its category buttons and deletes rows, then checks the cells in
 * memory, the mark for unsaved changes and the saved file. init() gives each test a new fixture
 * and a TRUCK.DT1 with one fill-up; startTruck() then writes the settings and starts the window. A
 * test that needs other file contents overwrites them before that start. Answers to message boxes
 * are queued with expect() before the step that raises the box.
 */
#include "tests/support/mainapp/RuvexFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QByteArray RepairHeader = "\"Work truck\",\"5/1/1994\",\"12000\"\r\n";
} // namespace

class TestTableEditing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sameCategoryButtonDoesNothing();
    void answeringNoKeepsCategoryAndRows();
    void switchingLoadsTheOtherFile();
    void onlyMaintenanceFramesItsCurrentCell();
    void xInStartReading();
    void quoteBecomesApostrophe();
    void checksDates_data();
    void checksDates();
    void refusesNumbers();
    void refusedEntryKeepsWhatTheCellHeld_data();
    void refusedEntryKeepsWhatTheCellHeld();
    void deletesRows_data();
    void deletesRows();
    void editedRowSavesAsWrittenByHand();
    void computedColumnsAreNeverStored();
    void cellsLeftAsTheyWereKeepTheirBytes();
    void figuresBeyondADoubleShowNothing_data();
    void figuresBeyondADoubleShowNothing();
    void onlyAChangedCellMarksTheTable_data();
    void onlyAChangedCellMarksTheTable();

private:
    std::unique_ptr<RuvexFixture> f_;
    // Whatever start() is to load must be on disk before this call. The category given becomes the
    // current one.
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f_->start();
    }
};

void TestTableEditing::init()
{
    f_ = std::make_unique<RuvexFixture>();
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
}

void TestTableEditing::cleanup()
{
    // Checked here so that every test gets it without asking.
    QVERIFY2(f_->box.unexpected.isEmpty(), qPrintable(f_->box.unexpected.join(" | ")));
    f_.reset();
}

void TestTableEditing::sameCategoryButtonDoesNothing()
{
    startTruck(1);
    // With the mark set, a real switch would raise the unsaved-changes question; no box therefore
    // shows that a click on the current category stops before that point.
    f_->state.DataChanged = 1;
    QTest::mouseClick(f_->window->topButton(1), Qt::LeftButton);
    QVERIFY(f_->box.shown.isEmpty());
    QCOMPARE(f_->state.CurrentCategory, 1);
}

void TestTableEditing::answeringNoKeepsCategoryAndRows()
{
    startTruck(1);
    f_->type(2, 6, "mine");
    // 7 is No: the switch is called off, so the category, the typed note, the mark and the pressed
    // button all stay as they were.
    f_->box.expect(7);
    QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
    QCOMPARE(f_->box.texts(),
             QStringList{"Data has changed, but has not been saved.  Continue anyway?"});
    QCOMPARE(f_->state.CurrentCategory, 1);
    QCOMPARE(f_->state.DataChanged, 1);
    // type() and shown() take the row first, CategoryData takes the column first: this is column 6
    // of row 2.
    QCOMPARE(f_->state.CategoryData.text(6, 2), QString("mine"));
    QVERIFY(f_->window->topButtonInset(1));
}

void TestTableEditing::switchingLoadsTheOtherFile()
{
    TestDir::write("TRUCK.DT3",
                   RepairHeader + "\"2/1/1995\",\"45100\",\"Brakes\",\"Joe\",\"120\",,,\r\n");
    startTruck(1);
    f_->type(2, 6, "dropped");
    // 6 is Yes: the typed note is thrown away and the other file loaded, while TRUCK.DT1 stays on
    // disk as it was.
    f_->box.expect(6);
    QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
    QCOMPARE(f_->state.CurrentCategory, 3);
    QCOMPARE(f_->state.DataChanged, 0);
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex: Repairs For Work truck"));
    QCOMPARE(f_->shown(1, 3), QString("Brakes"));
    QCOMPARE(f_->shown(1, 5), QString("$120.00"));
    QVERIFY(f_->window->topButtonInset(3));
    QVERIFY(!f_->window->topButtonInset(1));
    QCOMPARE(f_->window->topButtonText(3), QColor(Qt::white));
    QCOMPARE(f_->window->topButtonBackground(1), QColor(192, 192, 192));
    QVERIFY(!f_->window->bButton(2)->isEnabled());
    QVERIFY(!f_->window->bButton(3)->isEnabled());
    QCOMPARE(TestDir::read("TRUCK.DT1"), FuelHeader + TruckFillUp);
}

void TestTableEditing::onlyMaintenanceFramesItsCurrentCell()
{
    startTruck(1);
    QCOMPARE(f_->window->table()->attributeMode(), 1);
    QTest::mouseClick(f_->window->topButton(2), Qt::LeftButton);
    QCOMPARE(f_->state.CurrentCategory, 2);
    QCOMPARE(f_->window->table()->attributeMode(), 2);
    // Nothing was typed, so the clicks switch without a question. Going on to category 3 shows
    // that mode 2 does not outlast maintenance.
    QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
    QCOMPARE(f_->window->table()->attributeMode(), 1);
}

void TestTableEditing::xInStartReading()
{
    startTruck(1);
    // Row 1 has no row above to copy from, so x leaves its 45000 alone and no editor open. In row
    // 2 the same key takes 45210, the end reading of row 1.
    f_->type(1, 2, "x", false);
    QCOMPARE(f_->window->table()->editor(), nullptr);
    QCOMPARE(f_->state.CategoryData.text(2, 1), QString("45000"));
    f_->type(2, 2, "x");
    QCOMPARE(f_->state.CategoryData.text(2, 2), QString("45210"));
    QCOMPARE(f_->state.DataChanged, 1);
}

// The category files put their text between double quotes, so a typed one is turned into an
// apostrophe before it is stored.
void TestTableEditing::quoteBecomesApostrophe()
{
    startTruck(1);
    f_->type(2, 6, "a\"b");
    QCOMPARE(f_->state.CategoryData.text(6, 2), QString("a'b"));
}

void TestTableEditing::checksDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    // Dates are stored with slashes, a four-digit year and no leading zeros, whichever separator
    // or year length was typed.
    QTest::newRow("two-digit year") << "1-5-95"
                                    << "1/5/1995"
                                    << "";
    QTest::newRow("four-digit year") << "1-5-1995"
                                     << "1/5/1995"
                                     << "";
    QTest::newRow("no such day") << "2/30/1995"
                                 << ""
                                 << "Invalid date entry";
    // The letter is dropped as it is typed and the rest goes on to make a valid date, so no
    // message appears.
    QTest::newRow("letters refused") << "1a/5/1995"
                                     << "1/5/1995"
                                     << "";
    // This row holds only while the program's idea of today is fixed to the day given here.
    QTest::newRow("x is today") << "x"
                                << "12/20/2026"
                                << "";
}

void TestTableEditing::checksDates()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    startTruck(1);
    // The box is announced only for the rows that expect a message; the others must pass without
    // one.
    if (!message.isEmpty())
        f_->box.expect(1);
    f_->type(2, 1, typed);
    QCOMPARE(f_->state.CategoryData.text(1, 2), stored);
    QCOMPARE(f_->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestTableEditing::refusesNumbers()
{
    startTruck(1);
    // The comma is dropped, not read as a decimal point: 12,50 becomes 1250.
    f_->type(2, 4, "12,50");
    QCOMPARE(f_->state.CategoryData.text(4, 2), QString("1250"));
    f_->box.expect(1);
    // A lone minus sign can be typed, since a number may start with it, and is refused only when
    // the cell is checked.
    f_->type(3, 5, "-");
    QCOMPARE(f_->box.texts(), QStringList{"Invalid number format"});
    QCOMPARE(f_->state.CategoryData.text(5, 3), QString(""));
}

void TestTableEditing::refusedEntryKeepsWhatTheCellHeld_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("held");
    // Row 1 holds the loaded fill-up, so a refusal must bring back its value; row 2 is still empty
    // and must stay so.
    QTest::newRow("date over a date") << 1 << 1 << "7"
                                      << "Invalid date entry"
                                      << "1/5/1995";
    QTest::newRow("number over a number") << 1 << 4 << "-"
                                          << "Invalid number format"
                                          << "10.5";
    QTest::newRow("new date cell") << 2 << 1 << "7"
                                   << "Invalid date entry"
                                   << "";
    QTest::newRow("new number cell") << 2 << 5 << "-"
                                     << "Invalid number format"
                                     << "";
}

// A refused entry leaves the cell as it was, so Save writes the file back as
// it was read.
void TestTableEditing::refusedEntryKeepsWhatTheCellHeld()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, held);
    startTruck(1);
    f_->box.expect(1);
    f_->type(row, column, typed);
    QCOMPARE(f_->box.texts(), QStringList{message});
    QCOMPARE(f_->state.CategoryData.text(column, row), held);
    // text() is empty for a cell with no value and for an empty string alike, so isNothing() is
    // needed to tell that the refused cell went back to having no value.
    QCOMPARE(f_->state.CategoryData(column, row).isNothing(), held.isEmpty());
    f_->window->save();
    const QByteArray saved = TestDir::read("TRUCK.DT1");
    // Save works out a new header line, so the comparison starts after the first line break.
    QCOMPARE(saved.mid(saved.indexOf('\n') + 1), TruckFillUp);
}

void TestTableEditing::deletesRows_data()
{
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("countAfter");
    // Row 2000 is the table's last: no row below it can move up, and it must simply come out
    // empty.
    QTest::newRow("last of a full table") << 2000 << 2000 << 1999;
    QTest::newRow("below all data") << 1 << 5 << 0;
    QTest::newRow("first of two") << 2 << 1 << 1;
}

void TestTableEditing::deletesRows()
{
    QFETCH(int, filled);
    QFETCH(int, row);
    QFETCH(int, countAfter);
    QByteArray file = FuelHeader;
    // The second column carries the row's own number, so a shifted row can be recognised after the
    // deletion.
    for (int i = 1; i <= filled; ++i)
        file += "\"1/5/1995\",\"" + QByteArray::number(i) + "\",,,,,,\r\n";
    TestDir::write("TRUCK.DT1", file);
    startTruck(1);
    f_->window->table()->setCurrentRow(row);
    f_->box.expect(6);
    f_->window->deleteRow();
    QCOMPARE(f_->box.texts(), QStringList{"Delete the highlighted row?"});
    QCOMPARE(f_->box.shown[0].title, QString("Warning"));
    QCOMPARE(f_->box.shown[0].style, 36 + MessageBox::SecondButtonDefault);
    QVERIFY(!f_->window->table()->rowMarking());
    QCOMPARE(f_->state.CategoryRowCount, countAfter);
    QCOMPARE(f_->state.DataChanged, 1);
    QVERIFY(f_->state.CategoryData.rowEmpty(2000));
    // The rows below move up by one: with two rows and row 1 deleted, row 1 now holds 2. Without a
    // filled row below the deleted one there is nothing to compare.
    if (row < filled)
        QCOMPARE(f_->state.CategoryData.text(2, row), QString::number(row + 1));
}

void TestTableEditing::editedRowSavesAsWrittenByHand()
{
    startTruck(1);
    f_->type(2, 1, "2/1/1995");
    // Takes 45210 from the end reading of row 1, which gives the distance checked below: 45500 -
    // 45210 = 290.
    f_->type(2, 2, "x");
    f_->type(2, 3, "45500");
    f_->type(2, 4, "11.25");
    f_->type(2, 5, "1.129");
    f_->type(2, 6, "Joe's");
    QCOMPARE(f_->shown(2, 7), QString("290.0"));
    f_->window->save();
    // The header follows the new highest reading, 45500, and the typed row is added after the
    // loaded one, whose bytes stay the same.
    QCOMPARE(TestDir::read("TRUCK.DT1"),
             QByteArray("\" 45500\",\"\",\"\"\r\n") + TruckFillUp +
                 "\"2/1/1995\",\"45210\",\"45500\",\"11.25\",\"1.129\",\"Joe's\",,\r\n");
    QCOMPARE(f_->state.DataChanged, 0);
}

void TestTableEditing::computedColumnsAreNeverStored()
{
    startTruck(1);
    // Column 7 is worked out from the readings, so the typed 5 must neither reach the row's data
    // nor replace 45210 - 45000 = 210.
    f_->type(1, 7, "5");
    QVERIFY(f_->state.CategoryData(7, 1).isNothing());
    QCOMPARE(f_->shown(1, 7), QString("210.0"));
}

// Opening each cell's editor and leaving it as it was changes no byte of the
// row; Save writes the header's reading as a finite number.
void TestTableEditing::cellsLeftAsTheyWereKeepTheirBytes()
{
    // Forms that reading and rewriting as numbers would alter, such as 0012 turning into 12. The
    // zero bytes are added separately because a string literal turned into a QByteArray ends at
    // its first one.
    const QByteArray row = "\"1/5/1995\",99999999999999999999,-0,1e308,0012," +
                           QByteArray(3, '\0') + "\"2/2/1991\",,\r\n";
    TestDir::write("TRUCK.DT1", FuelHeader + row);
    startTruck(1);
    for (int column = 2; column <= 6; ++column)
        f_->type(1, column, " ");
    // Cells left as they were do not mark the table, so the mark is set by hand before saving.
    f_->state.DataChanged = 1;
    f_->window->save();
    QCOMPARE(TestDir::read("TRUCK.DT1"), QByteArray("\" 1e+20\",\"\",\"\"\r\n") + row);
}

void TestTableEditing::figuresBeyondADoubleShowNothing_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("fields");  // start, end, gallons, price
    QTest::addColumn<QStringList>("figures"); // miles, economy, cost per mile
    QTest::addColumn<QString>("header");      // the reading Save writes
    // 1e308 - (-1e308) is 2e308, above the largest double of about 1.8e308. The distance is left
    // empty and counts as zero in the economy, 0 / 10 = 0.0.
    QTest::newRow("miles past a double") << "Mile" << QStringList{"-1e308", "1e308", "10", "1"}
                                         << QStringList{"", "0.0", ""} << " 1e+308";
    // 1e308 / 1e-10 would be 1e318, so the economy is empty, while the distance itself still fits
    // and is written out with all its 308 zeros.
    QTest::newRow("economy past a double")
        << "Mile" << QStringList{"0", "1e308", "1e-10", "1"}
        << QStringList{"1" + QString(308, '0') + ".0", "", "0.000"} << " 1e+308";
    QTest::newRow("cost past a double") << "Mile" << QStringList{"100", "200", "1e308", "1e308"}
                                        << QStringList{"100.0", "0.0", ""} << " 200";
    // The end reading is itself too large and counts as zero here, giving 0 - 100 = -100. The
    // header falls back to the start reading, 100.
    QTest::newRow("a reading of 1e309 is no value")
        << "Mile" << QStringList{"100", "1e309", "10", "1"} << QStringList{"-100.0", "-10.0", ""}
        << " 100";
    // 1e10 / 1e-300 is 1e310, too large for the economy and, at a price of 1, for the cost as
    // well.
    QTest::newRow("gallons per hour past a double")
        << "Hour" << QStringList{"0", "1e-300", "1e10", "1"} << QStringList{"0.00", "", ""}
        << " 1e-300";
}

// A figure no double holds shows as an empty cell and counts as no value in
// the figures after it; the header's reading stays a number.
void TestTableEditing::figuresBeyondADoubleShowNothing()
{
    QFETCH(QString, unit);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, figures);
    QFETCH(QString, header);
    TestDir::write("TRUCK.DT1",
                   FuelHeader + "\"1/5/1995\"," + fields.join(',').toLatin1() + ",\"n\",,\r\n");
    // Does the work of startTruck() itself, because the unit in slot 25 has to be in the settings
    // file before the start.
    QMap<int, QString> settings = RuvexFixture::truckSettings(1);
    settings[25] = unit;
    RuvexFixture::writeSettings(settings);
    f_->start();
    // The outer brackets keep the macro from splitting the list at its commas.
    QCOMPARE((QStringList{f_->shown(1, 7), f_->shown(1, 8), f_->shown(1, 9)}), figures);
    f_->state.DataChanged = 1;
    f_->window->save();
    // The closing quote and comma are part of the match, so " 200" cannot pass for the start of a
    // longer number.
    QVERIFY2(TestDir::read("TRUCK.DT1").startsWith("\"" + header.toLatin1() + "\","),
             TestDir::read("TRUCK.DT1").constData());
}

void TestTableEditing::onlyAChangedCellMarksTheTable_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("changed");
    // t Tab, T Shift+Tab, r Return, e Escape, b Backspace, d Down
    QTest::newRow("Tab") << "tt" << 0;
    QTest::newRow("Shift+Tab") << "T" << 0;
    QTest::newRow("Return") << "r" << 0;
    QTest::newRow("Escape and Backspace") << "eb" << 0;
    QTest::newRow("arrow") << "d" << 0;
    QTest::newRow("typed, then escaped") << "7e" << 0;
    // The cell already holds 45000: it is typed over and committed, but the text ends up the same
    // and nothing is marked.
    QTest::newRow("same text typed again") << "45000r" << 0;
    QTest::newRow("typed and committed by Tab") << "7t" << 1;
}

// Moving about the table marks nothing; only a cell whose text changed asks
// the unsaved-changes question.
void TestTableEditing::onlyAChangedCellMarksTheTable()
{
    QFETCH(QString, keys);
    QFETCH(int, changed);
    startTruck(1);
    DataGrid* grid = f_->window->table();
    grid->setCurrentRow(1);
    grid->setCurrentColumn(2);
    for (const QChar c : keys) {
        // An open editor takes the keys in place of the grid. The target is looked up again for
        // each key because the one before may have opened or closed the editor, as in "7e".
        QWidget* target = grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid;
        switch (c.toLatin1()) {
        case 't':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case 'T':
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, not as Key_Tab with a
            // modifier.
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case 'r':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case 'e':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case 'b':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case 'd':
            QTest::keyClick(target, Qt::Key_Down);
            break;
        default:
            QTest::keyClick(target, c.toLatin1());
            break;
        }
    }
    QCOMPARE(f_->state.DataChanged, changed);
    // The click proves the point from the user's side: with nothing changed the category switches
    // without a question. After a change it would raise a box with no answer queued, so that row
    // stops here.
    if (changed == 0) {
        QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
        QCOMPARE(f_->state.CurrentCategory, 3);
        QVERIFY(f_->box.shown.isEmpty());
    }
}

QTEST_MAIN(TestTableEditing)
#include "tst_tableediting.moc"
