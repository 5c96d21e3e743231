/*
 * Puts a complete main window through single user actions and checks the outcome on screen, in
 * memory and on disk. Before each test a new fixture is made and a fuel file written; the test
 * then writes settings if it needs them, starts the window and sends it clicks, keys or menu
 * triggers. Answers to message boxes are queued before the action that raises the box, because the
 * box is shown and answered while that action still runs. Results are read from the fixture's
 * state, its lists of boxes and dialogs, and the data files.
 */
#include "data/FieldValue.h"
#include "mainapp/logic/TableCells.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace mainapp;

// The main window as a user meets it: which commands each state offers, the
// questions asked before a command, what is highlighted while it asks, and
// where the keyboard goes afterwards.
class TestMainWindowUse : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menusFollowTheState_data();
    void menusFollowTheState();
    void unreadFileIsNotCutBySave_data();
    void unreadFileIsNotCutBySave();
    void saveButtonAndCtrlSSave_data();
    void saveButtonAndCtrlSSave();
    void ctrlSCommitsTheCellBeingEdited();
    void ctrlSDoesNothingWithoutAVehicle();
    void exitAsksBeforeDroppingRows_data();
    void exitAsksBeforeDroppingRows();
    void deleteRowHighlightsWhileAsking();
    void keyboardStaysInTheTable_data();
    void keyboardStaysInTheTable();
    void tabLeavesTheTableWithCtrl();
    void categoriesFromTheKeyboard();
    void commandsFromTheTableMenu_data();
    void commandsFromTheTableMenu();
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void dateColumnsRefuseKeys_data();
    void dateColumnsRefuseKeys();

private:
    // Made by init and dropped by cleanup, so no window, state or queued answer passes from one
    // test to the next.
    std::unique_ptr<RuvexFixture> f_;
    // The settings have to be written before the window starts, so the two calls keep this order.
    // The window then comes up in the given category.
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f_->start();
    }
    // Looks the action up by object name, not by its visible text. findChild gives null for an
    // unknown name, so the names used here must be ones the window sets.
    QAction* action(const char* name) { return f_->window->findChild<QAction*>(name); }
};

// The fuel file is in place before a test calls start. It holds one fill-up, so the tests use row
// 1 as the filled row and row 2 as the free one.
void TestMainWindowUse::init()
{
    f_ = std::make_unique<RuvexFixture>();
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
}

void TestMainWindowUse::cleanup()
{
    f_.reset();
}

void TestMainWindowUse::menusFollowTheState_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<bool>("printAndStatistics");
    QTest::addColumn<bool>("commands");
    QTest::addColumn<QString>("base");
    QTest::newRow("empty") << 1 << false << false << false << "TRUCK";
    // Category 10 lies beyond the eight category buttons: the vehicle is open and its category
    // buttons show, but there is no table to print, save or edit.
    QTest::newRow("vehicle without category") << 10 << true << false << false << "TRUCK";
    QTest::newRow("full") << 1 << true << true << true << "TRUCK";
    // A base name whose files would lie outside the folder is no vehicle.
    QTest::newRow("base name ../x") << 1 << false << false << false << "../x";
    QTest::newRow("base name /tmp/x") << 1 << false << false << false << "/tmp/x";
}

void TestMainWindowUse::menusFollowTheState()
{
    QFETCH(int, category);
    QFETCH(bool, vehicle);
    QFETCH(bool, printAndStatistics);
    QFETCH(bool, commands);
    QFETCH(QString, base);
    QMap<int, QString> settings = RuvexFixture::truckSettings(category);
    settings[22] = base;
    // Only the row "empty" loses its vehicle through entry 1. The two rows with a path as base
    // name keep that entry, so the base name alone must be what makes the window refuse the
    // vehicle.
    if (!vehicle && base == "TRUCK")
        settings[1] = "0";
    RuvexFixture::writeSettings(settings);
    f_->start();
    QCOMPARE(action("MPrint")->isEnabled(), printAndStatistics);
    QCOMPARE(action("MStats")->isEnabled(), printAndStatistics);
    // These commands stay available in every row of the data, with or without a vehicle. QVERIFY2
    // names the one that fails.
    for (const char* always : {"MOpen", "MSetup", "MGraphs", "MExit", "MVHelp", "MAbout"})
        QVERIFY2(action(always)->isEnabled(), always);
    // isVisible is true only if the parents are visible too, so the true cases also prove that the
    // window itself has been shown.
    QCOMPARE(f_->window->bButton(0)->isVisible(), commands);
    QCOMPARE(f_->window->table()->isVisible(), commands);
    QCOMPARE(f_->window->topButton(1)->isVisible(), vehicle);
    // A refused base name is passed over silently, as a missing vehicle is.
    QVERIFY(f_->box.shown.isEmpty());
}

void TestMainWindowUse::unreadFileIsNotCutBySave_data()
{
    QTest::addColumn<QByteArray>("repairs");
    // The boxes after the report of the load: the question of the save, if any.
    QTest::addColumn<bool>("asked");
    // Both files bring the load error, but they differ at the save. The empty one holds no rows
    // that could be lost, so it is written without a question; the second breaks off inside the
    // third field of its repair, and a save would drop that text.
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("quote never closed")
        << QByteArray("\"h\",\"h\",\"h\"\r\n\"1/6/1995\",\"46000\",\"brakes, and then") << true;
}

// Choosing a category whose file cannot be read shows none of the rows of the
// category before, and Save neither puts those there nor cuts the file
// without asking.
void TestMainWindowUse::unreadFileIsNotCutBySave()
{
    QFETCH(QByteArray, repairs);
    QFETCH(bool, asked);
    TestDir::write("TRUCK.DT3", repairs);
    startTruck(1);
    // Taken after the start and compared at the end, to show that neither the failed load nor the
    // save touched the file of the category left behind.
    const QByteArray fuel = TestDir::read("TRUCK.DT1");
    // Answers the load error, which comes up inside the click below.
    f_->box.expect(MessageBox::AnswerOk);
    QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
    QCOMPARE(f_->box.shown.size(), 1);
    QVERIFY(f_->box.shown[0].text.startsWith("Error loading data:  "));
    QCOMPARE(f_->state.CurrentCategory, 3);
    // Nothing of the fuel row; of the repair, what was read.
    QCOMPARE(f_->shown(1, 2), asked ? QString("46000.0") : QString());
    // CategoryData takes the column first and the row second, the reverse of shown(row, column)
    // above.
    QVERIFY(f_->state.CategoryData(6, 1).isEmpty());
    QVERIFY(f_->state.CategoryData.rowEmpty(2));
    // The No must be queued before Ctrl+S, and only for the file whose save asks.
    if (asked)
        f_->box.expect(MessageBox::AnswerNo);
    QTest::keyClick(f_->window->table(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f_->box.shown.size(), asked ? 2 : 1);
    if (asked)
        QVERIFY(f_->box.shown[1].text.startsWith("TRUCK.DT3 could not be read whole."));
    // After the No the broken file keeps its bytes. The empty file now holds the vehicle's header
    // line and no rows, since none could be read.
    QCOMPARE(TestDir::read("TRUCK.DT3"),
             asked ? repairs : QByteArray("\"Work truck\",\"5/1/1994\",\"12000\"\r\n"));
    QCOMPARE(TestDir::read("TRUCK.DT1"), fuel);
}

void TestMainWindowUse::saveButtonAndCtrlSSave_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("Save button") << false;
    QTest::newRow("Ctrl+S") << true;
}

void TestMainWindowUse::saveButtonAndCtrlSSave()
{
    QFETCH(bool, byKeyboard);
    startTruck(1);
    // Row 1, column 6: type takes the row first.
    f_->type(1, 6, "towing");
    // A committed cell changes only the table in memory; the file waits for the save.
    QVERIFY(!TestDir::read("TRUCK.DT1").contains("towing"));
    if (byKeyboard)
        QTest::keyClick(f_->window->table(), Qt::Key_S, Qt::ControlModifier);
    else
        QTest::mouseClick(f_->window->bButton(0), Qt::LeftButton);
    QVERIFY(TestDir::read("TRUCK.DT1").contains("\"towing\""));
    // A save clears the mark for unsaved changes, otherwise the next command would ask about rows
    // that are already on disk.
    QCOMPARE(f_->state.DataChanged, 0);
    QVERIFY(f_->box.shown.isEmpty());
}

// A save from inside an open editor has to take over the unfinished text first, or the file would
// lack what the user sees in the cell.
void TestMainWindowUse::ctrlSCommitsTheCellBeingEdited()
{
    startTruck(1);
    // The false leaves the editor open with the text in it, instead of committing the cell.
    f_->type(2, 6, "half tank", false);
    QLineEdit* editor = f_->window->table()->editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f_->window->table()->editMode());
    // Empty fields are written without quotes. Five commas stand before the text, so fields 1 to 5
    // are empty and the note is field 6; the two commas after it leave fields 7 and 8 empty.
    QVERIFY(TestDir::read("TRUCK.DT1").endsWith(",,,,,\"half tank\",,\r\n"));
}

void TestMainWindowUse::ctrlSDoesNothingWithoutAVehicle()
{
    f_->start();
    // The key goes to the window itself, because the table is hidden while no vehicle is open.
    QTest::keyClick(f_->window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QFile::exists("RUVEX3DF.DAT"));
    QVERIFY(!QFile::exists("RUVEX3CW.DAT"));
}

void TestMainWindowUse::exitAsksBeforeDroppingRows_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // In these tests 7 is the answer No and 6 the answer Yes.
    QTest::newRow("No keeps the window") << 7 << false;
    QTest::newRow("Yes ends") << 6 << true;
}

void TestMainWindowUse::exitAsksBeforeDroppingRows()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    startTruck(1);
    f_->type(2, 6, "note");
    f_->box.expect(answer);
    action("MExit")->trigger();
    QCOMPARE(f_->box.texts(),
             QStringList{"Data has changed, but has not been saved.  Continue anyway?"});
    QCOMPARE(f_->window->isVisible(), !closed);
    // Neither answer writes the file: Yes drops the new note, and No keeps it in memory only.
    QCOMPARE(TestDir::read("TRUCK.DT1"), FuelHeader + TruckFillUp);
}

void TestMainWindowUse::deleteRowHighlightsWhileAsking()
{
    startTruck(1);
    f_->window->table()->setCurrentRow(1);
    bool markedWhileAsking = false;
    // Runs while the question is up, which is the only moment at which the marking can be seen;
    // once the click returns, the box has been answered and the marking taken away.
    f_->box.onShow = [&](const ScriptedMessageBox::Shown&) {
        markedWhileAsking = f_->window->table()->rowMarking();
    };
    // With No the row has to survive, which the date still found in column 1 of row 1 confirms.
    f_->box.expect(7);
    QTest::mouseClick(f_->window->bButton(4), Qt::LeftButton);
    QVERIFY(markedWhileAsking);
    QVERIFY(!f_->window->table()->rowMarking());
    QCOMPARE(f_->box.texts(), QStringList{"Delete the highlighted row?"});
    QCOMPARE(f_->state.CategoryData.text(1, 1), QString("1/5/1995"));
}

void TestMainWindowUse::keyboardStaysInTheTable_data()
{
    QTest::addColumn<QString>("after");
    QTest::newRow("start-up") << "start-up";
    QTest::newRow("category button") << "category";
    QTest::newRow("message box") << "box";
    QTest::newRow("Save") << "save";
    QTest::newRow("Delete Row") << "delete";
    QTest::newRow("modal window") << "window";
}

// Each case takes the focus away in its own way, then the common part below checks that it came
// back. "start-up" matches no branch, so it tests the focus right after the start.
void TestMainWindowUse::keyboardStaysInTheTable()
{
    QFETCH(QString, after);
    startTruck(1);
    DataGrid* table = f_->window->table();
    // Qt reports a focus widget only for the active window, so hasFocus would stay false without
    // this.
    QApplication::setActiveWindow(f_->window.get());
    if (after == "category") {
        QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
    } else if (after == "box") {
        f_->box.expect(1);
        // February has no 30th, so committing the cell raises the box.
        f_->type(3, 1, "2/30/1995");
        QCOMPARE(f_->box.texts(), QStringList{"Invalid date entry"});
    } else if (after == "save") {
        QTest::mouseClick(f_->window->bButton(0), Qt::LeftButton);
    } else if (after == "delete") {
        f_->box.expect(7);
        QTest::mouseClick(f_->window->bButton(4), Qt::LeftButton);
    } else if (after == "window") {
        action("MAbout")->trigger();
        QCOMPARE(f_->dialogs, QStringList{"About"});
    }
    // The focus may come back only after pending events have run, so this waits for it. The
    // table's editor counts as the table.
    QTRY_VERIFY(table->hasFocus() || (table->editor() && table->editor()->hasFocus()));
    // What is typed next lands in the current cell.
    const int row = table->currentRow();
    const int column = table->currentColumn();
    // The key goes to whichever widget holds the focus, not straight to the table, so a focus left
    // on a button would show up here. The digit 1 is accepted by date and number columns alike.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QVERIFY(table->editMode());
    QCOMPARE(table->currentRow(), row);
    QCOMPARE(table->currentColumn(), column);
    QVERIFY2(f_->box.unexpected.isEmpty(), qPrintable(f_->box.unexpected.join(" | ")));
}

// Tab goes from cell to cell; Ctrl+Tab leaves the table, Tab walks through
// the command and category buttons and comes back; Ctrl+Shift+Tab leaves it
// the other way, also from a cell being edited.
void TestMainWindowUse::tabLeavesTheTableWithCtrl()
{
    startTruck(1);
    QApplication::setActiveWindow(f_->window.get());
    DataGrid* table = f_->window->table();
    // The start is row 2, column 1. The first Tab leads to column 2, and that cell is still the
    // current one when the 5 is typed near the end.
    table->setFocus();
    table->setCurrentRow(2);
    table->setCurrentColumn(1);
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(table->hasFocus());
    QCOMPARE(table->currentColumn(), 2);

    QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(!table->hasFocus());
    QCOMPARE(QApplication::focusWidget(), f_->window->bButton(0));
    QSet<QWidget*> passed;
    // The bound of 20 ends the walk if Tab never leads back to the table. Each widget is noted
    // before the key is sent, so the first one noted is command button 0.
    for (int i = 0; i < 20 && !table->hasFocus(); ++i) {
        passed.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(table->hasFocus());
    for (int i = 1; i <= 8; ++i)
        QVERIFY2(passed.contains(f_->window->topButton(i)), qPrintable(QString::number(i)));

    QTest::keyClick(table, Qt::Key_5);
    QVERIFY(table->editor());
    // Qt delivers Tab with Shift as Key_Backtab. It is sent to the editor, since that has the
    // keyboard while a cell is edited.
    QTest::keyClick(table->editor(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!table->hasFocus() && !table->editor());
    QCOMPARE(QApplication::focusWidget(), f_->window->topButton(8));
    // Leaving by the keyboard commits the cell: the 5 has arrived in column 2 of row 2.
    QCOMPARE(f_->state.CategoryData.text(2, 2), QString("5"));
}

// Ctrl+1 to Ctrl+8 choose a category, Ctrl+PgDown and Ctrl+PgUp the next and
// the one before, from inside the table as from its editor.
void TestMainWindowUse::categoriesFromTheKeyboard()
{
    startTruck(1);
    QApplication::setActiveWindow(f_->window.get());
    DataGrid* table = f_->window->table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(f_->state.CurrentCategory, 3);
    QVERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(f_->state.CurrentCategory, 4);
    // Three steps back lead from 4 over 3 and 2 to 1.
    QTest::keyClick(table, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(f_->state.CurrentCategory, 1);
    // The order is a ring: one step back from 1 gives 8, and one step on from 8 gives 1.
    QTest::keyClick(table, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(f_->state.CurrentCategory, 8);
    QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(f_->state.CurrentCategory, 1);
    // The question of a changed table is asked first, and No stays.
    table->setCurrentRow(2);
    table->setCurrentColumn(6);
    // The 7 opens an editor in the free row. Ctrl+2 is then pressed in that editor, so the
    // unfinished entry already has to count as a change.
    QTest::keyClick(table, Qt::Key_7);
    f_->box.expect(7);
    QTest::keyClick(table->editor(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(f_->state.CurrentCategory, 1);
    // A single text in the list also shows that the earlier moves between unchanged categories
    // asked nothing.
    QCOMPARE(f_->box.texts(),
             QStringList{"Data has changed, but has not been saved.  Continue anyway?"});
    // The entries are named by the buttons, before the menu was ever opened.
    QCOMPARE(action("MCategory(3)")->text(), QString("&3 Repairs"));
    QCOMPARE(action("MCategory(3)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
    // An ampersand in a title is doubled in the menu text, so that it shows as a character and
    // does not become a second mnemonic beside the digit.
    f_->window->setCategoryTitle(3, "R&D");
    QCOMPARE(action("MCategory(3)")->text(), QString("&3 R&&D"));
}

// entry is the number of both the command button and its menu action, as in MCommand(4) for button
// 4. An empty window means that the command opens no dialog.
void TestMainWindowUse::commandsFromTheTableMenu_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("window");
    QTest::newRow("Sort...") << 1 << 1 << "&Sort..."
                             << "Sorter";
    QTest::newRow("Fill...") << 4 << 3 << "&Fill..."
                             << "TableFiller";
    QTest::newRow("Recalculate") << 1 << 2 << "&Recalculate"
                                 << "";
    QTest::newRow("Delete Row") << 1 << 4 << "&Delete Row"
                                << "";
}

// Every command of the button row has an entry with a mnemonic in the Table
// menu, available when its button is.
void TestMainWindowUse::commandsFromTheTableMenu()
{
    QFETCH(int, category);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QString, window);
    startTruck(category);
    auto* menu = f_->window->findChild<QMenu*>("MTable");
    QCOMPARE(menu->title(), QString("&Table"));
    QAction* a = action(qPrintable(QString("MCommand(%1)").arg(entry)));
    QCOMPARE(a->text(), text);
    // Emitted by hand to stand for opening the menu, so the enabled state can be checked without a
    // popup that would hold up the test.
    emit menu->aboutToShow();
    QVERIFY(a->isEnabled());
    // Delete Row is the only one of the four that asks here, as the table is unchanged.
    if (entry == 4)
        f_->box.expect(7);
    a->trigger();
    QCOMPARE(f_->dialogs, window.isEmpty() ? QStringList() : QStringList{window});
    if (entry == 4)
        QCOMPARE(f_->box.texts(), QStringList{"Delete the highlighted row?"});
    // Fill... is for the other costs only, as its button is.
    if (entry == 3 || entry == 1) {
        // Fill moves from category 4 to 1 and must turn grey; Sort moves from 1 to 4 and must stay
        // available. The signal is emitted again because the state is read as the menu opens.
        f_->window->chooseCategory(entry == 3 ? 1 : 4);
        emit menu->aboutToShow();
        QCOMPARE(a->isEnabled(), entry == 1);
    }
}

void TestMainWindowUse::commandsOpenTheirWindows_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("Set&up...") << 1 << "MSetup"
                               << "Setup";
    QTest::newRow("Sort...") << 1 << "1"
                             << "Sorter";
    QTest::newRow("&Statistics...") << 3 << "MStats"
                                    << "Statistics";
    QTest::newRow("Fill...") << 4 << "3"
                             << "TableFiller";
    QTest::newRow("&Vehicle List...") << 1 << "MOpen"
                                      << "ChooseVehicle";
}

// Each window opens after the unsaved-changes question, and a No opens none.
void TestMainWindowUse::commandsOpenTheirWindows()
{
    QFETCH(int, category);
    QFETCH(QString, command);
    QFETCH(QString, window);
    startTruck(category);
    // A command beginning with M is the name of a menu action; otherwise it is a button number, so
    // "3" clicks command button 3.
    const auto run = [&] {
        if (command.startsWith('M'))
            action(qPrintable(command))->trigger();
        else
            QTest::mouseClick(f_->window->bButton(command.toInt()), Qt::LeftButton);
    };
    // Sets the mark directly, without editing a cell. The No has to leave it set, because the
    // second run must ask the same question again.
    f_->state.DataChanged = 1;
    f_->box.expect(7);
    run();
    QVERIFY(f_->dialogs.isEmpty());
    f_->box.expect(6);
    run();
    QCOMPARE(f_->dialogs, QStringList{window});
    QCOMPARE(f_->box.texts(),
             QStringList(2, "Data has changed, but has not been saved.  Continue anyway?"));
    QCOMPARE(f_->state.CurrentCategory, category);
}

void TestMainWindowUse::dateColumnsRefuseKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("digit") << int('7') << true;
    QTest::newRow("slash") << int('/') << true;
    QTest::newRow("minus") << int('-') << true;
    QTest::newRow("full stop") << int('.') << false;
    QTest::newRow("comma") << int(',') << false;
    QTest::newRow("letter") << int('a') << false;
    QTest::newRow("blank") << int(' ') << false;
    // Backspace arrives as character code 8 and has to pass, or a date could not be corrected.
    QTest::newRow("backspace") << 8 << true;
}

// Calls the key filter directly with a state of its own, so no window is started. A result key of
// 0 means that the key was refused: '7' must come back as something other than 0, and '.' as 0, in
// each of the listed categories.
void TestMainWindowUse::dateColumnsRefuseKeys()
{
    QFETCH(int, key);
    QFETCH(bool, passes);
    ScriptedMessageBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    for (const int category : {1, 2, 3, 4, 8}) {
        state.CurrentCategory = category;
        const TableCells::KeyResult r = TableCells::filterKey(state, 1, 1, true, key);
        QCOMPARE(r.key != 0, passes);
    }
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below it.
QTEST_MAIN(TestMainWindowUse)
#include "tst_mainwindowuse.moc"
