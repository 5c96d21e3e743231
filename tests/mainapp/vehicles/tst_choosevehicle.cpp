/*
 * Drives the vehicle list window through real key presses and mouse clicks, then checks its table,
 * the shared settings, the message boxes and the files it writes. A test builds a Fixture, sets
 * the settings it needs, opens the window and queues answers for the message boxes before the
 * action that raises them. Edits travel from the grid's cell editor into the vehicle table and
 * reach RUVEX3VS.DAT only on a save. Selecting a vehicle copies its row into the settings and
 * writes RUVEX3DF.DAT. DataChanged in the shared state links these steps: edits set it, saving
 * clears it, and closing asks a question while it is 1.
 */
#include "data/AppState.h"
#include "mainapp/vehicles/ChooseVehicle.h"
#include "mainapp/vehicles/VehicleListHost.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace mainapp;

namespace {
// The expected message texts are compared as whole strings, so wording, spelling and double spaces
// have to match what the window shows.
const QString ChangeQuestion =
    "Note: Changing the filename for a vehicle which has previously had data entered for it, "
    "will dissassociate the vehicle from that data.  Continue?";
const QString SelectMessage = "A vehicle name and file name must be entered before selecting";

QString duplicateQuestion(const QString& name, const QString& vehicle)
{
    return "Note: The filename \"" + name + "\" is currently being used by another vehicle (" +
           vehicle +
           ").  Using the same filename will cause both vehicles to use the same data. "
           " Continue?";
}

// Stands in for the main window and records what the list window asks of it: captions in order of
// arrival, the number of warning updates, and the light label currently handed over, which is null
// once the window has closed.
class FakeHost : public VehicleListHost {
public:
    void setMainCaption(const QString& caption) override { captions.append(caption); }
    void updateMaintenanceWarning() override { ++updates; }
    void setWarningLight(QWidget* l) override { light = l; }
    QWidget* hostWindow() override { return &main; }

    QStringList captions;
    int updates = 0;
    QWidget* light = nullptr;
    QWidget main;
};

// Member order matters: state is built from box, so box comes first, and window comes last so that
// it is destroyed while the state and host it was given still exist. The window is not created by
// the constructor, which lets a test change settings or write files before open().
struct Fixture {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    FakeHost host;
    std::unique_ptr<ChooseVehicle> window;

    // Two-digit years are read within 20 years after today, so the list's
    // examples from the 1990s read as such.
    Fixture()
    {
        state.today = [] { return QDate(1999, 6, 1); };
    }

    // An empty list writes no file, so the window then reads whatever RUVEX3VS.DAT is already
    // there. The close test relies on this to reopen the list it saved earlier.
    void open(const QByteArray& list = QByteArray())
    {
        if (!list.isEmpty())
            TestDir::write("RUVEX3VS.DAT", list);
        window = std::make_unique<ChooseVehicle>(state, host, nullptr);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    DataGrid* grid() const { return window->grid(); }
    // Reads the table behind the grid, not the text on display. The two differ when a start
    // reading is stored in miles but shown in kilometres.
    QString stored(int row, int field) const { return window->vehicleTable().text(row, field); }
    void go(int row, int column) const
    {
        grid()->setCurrentRow(row);
        grid()->setCurrentColumn(column);
    }
    // Typed into the grid; once a cell editor is open the grid hands the keys on to it.
    void type(const QString& keys) const { QTest::keyClicks(grid(), keys); }
    void enter() const { QTest::keyClick(grid(), Qt::Key_Return); }
    // Rows and columns count from 1 here, as in the grid and the table, while the Qt model counts
    // from 0, hence the subtraction. The click goes to the viewport because visualRect() gives
    // viewport coordinates.
    void click(int row, int column) const
    {
        const QRect r = grid()->visualRect(grid()->model()->index(row - 1, column - 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// Fields are name, start date, start reading, unit and file name. The rows are chosen for their
// differences: Car and Van share the file name CAR, so a third CAR collides twice, and the units
// are Mile, an empty text and Hour. Van's unit is a quoted empty text, which a save has to write
// back as "" and not as a bare empty field.
const QByteArray ThreeVehicles = "\"Car\",\"1/2/1990\",\"100\",\"Mile\",\"CAR\"\r\n"
                                 "\"Van\",\"3/4/1991\",\"200\",\"\",\"CAR\"\r\n"
                                 "\"Boat\",\"5/6/1992\",\"300\",\"Hour\",\"BOAT\"\r\n";
} // namespace

class TestChooseVehicle : public QObject {
    Q_OBJECT
private slots:
    void opensOverMainWindowWithLight();
    void typing_data();
    void typing();
    void clicksCycleTheUnit();
    void lettersPickTheUnit_data();
    void lettersPickTheUnit();
    void refusedEntryKeepsWhatTheCellHeld_data();
    void refusedEntryKeepsWhatTheCellHeld();
    void selectedVehicleIsInTheSavedList_data();
    void selectedVehicleIsInTheSavedList();
    void selectRefusesRowWithoutUsableFileName_data();
    void selectRefusesRowWithoutUsableFileName();
    void duplicateFileNameQuestions_data();
    void duplicateFileNameQuestions();
    void ownFileNameAsksNothing();
    void selectsVehicle();
    void deletesRowAndMarksChange();
    void closeAsksWhileChangesUnsaved();
    void startReadingInKilometres_data();
    void startReadingInKilometres();
};

// Builds the window directly and never shows it, since position, captions, column widths and the
// light are all settled by the constructor.
void TestChooseVehicle::opensOverMainWindowWithLight()
{
    Fixture f;
    f.host.main.setGeometry(100, 50, 800, 600);
    f.state.settings[43] = "2";
    f.state.settings[7] = "Car";
    f.state.settings[15] = "Maintenance";
    f.state.settings[30] = "0";
    f.state.DataChanged = 1;
    // One column width per line, which is why column 1 is expected at 30 units and column 5 at 8.
    TestDir::write("RUVEX3CC.DAT", "30\r\n10\r\n11\r\n12\r\n8\r\n");
    TestDir::write("RUVEX3VS.DAT", ThreeVehicles);
    ChooseVehicle window(f.state, f.host, nullptr);

    QCOMPARE(window.windowTitle(), QString("Vehicle List"));
    // The list is centred on the main window: its left edge is 100 and half its width 400, so the
    // middle is at 500, less half the list's own width.
    QCOMPARE(window.x(), 100 + 400 - window.width() / 2);
    // Opening clears a change flag left over from earlier work; otherwise closing an untouched
    // list would ask about unsaved data.
    QCOMPARE(f.state.DataChanged, 0);
    QCOMPARE(window.findChild<QLabel*>("NamePanel")->text(), QString("Car"));
    auto* light = window.findChild<QLabel*>("MWLight");
    QCOMPARE(light->text(), QString("Maintenance"));
    // The window is not shown, so isVisible() would be false for the label in either case;
    // isHidden() tells whether the label itself was hidden.
    QVERIFY(!light->isHidden());
    QVERIFY(light->styleSheet().contains("#ffff80"));
    QCOMPARE(f.host.light, light);
    QCOMPARE(window.grid()->rowCount(), 100);
    QCOMPARE(window.grid()->columnCaption(3), QString("Start Mi|Hr"));
    QCOMPARE(window.grid()->columnWidthUnits(1), 30.0);
    QCOMPARE(window.grid()->columnWidthUnits(5), 8.0);
    QCOMPARE(window.cellValue(3, 1), QString("Boat"));
    // The file has three lines but the grid has 100 rows, and a row beyond the file reads as empty
    // text.
    QCOMPARE(window.cellValue(5, 1), QString());

    // Closing has to take the light back from the host, which would otherwise keep a pointer to a
    // label about to be destroyed.
    window.reject();
    QCOMPARE(f.host.light, nullptr);
    QVERIFY(f.box.shown.isEmpty());

    // Off ("1"): no light, and a main window far left puts the list at 0.
    f.state.settings[30] = "1";
    // The centre is now -600 + 200 = -400, so the computed left edge is negative and is held at 0.
    f.host.main.setGeometry(-600, 50, 400, 300);
    ChooseVehicle again(f.state, f.host, nullptr);
    QVERIFY(again.findChild<QLabel*>("MWLight")->isHidden());
    QCOMPARE(again.x(), 0);
}

void TestChooseVehicle::typing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    // typed: what the cell editor shows, so the key filter is seen at work.
    QTest::newRow("quote in name") << 1 << "a\"b"
                                   << "a,b"
                                   << "a,b"
                                   << "";
    // A blank as the first key opens the cell with its present text and adds nothing itself, so
    // "Car" becomes "Carxy". Another first key, as in the other rows, replaces the text.
    QTest::newRow("blank opens name") << 1 << " xy"
                                      << "Carxy"
                                      << "Carxy"
                                      << "";
    QTest::newRow("file name upper case") << 5 << "my-car"
                                          << "MY-CAR"
                                          << "MY-CAR"
                                          << "";
    QTest::newRow("full stop refused") << 5 << "my.car"
                                       << "MYCAR"
                                       << "MYCAR"
                                       << "";
    QTest::newRow("ninth character refused") << 5 << "abcdefghi"
                                             << "ABCDEFGH"
                                             << "ABCDEFGH"
                                             << "";
    const QString reserved = "Invalid file name (used by operating system for other purposes).";
    // Reserved names pass the key filter and are refused only when the edit ends, so the editor
    // shows CON while the cell stays empty. The check works on the upper-case text, so Lpt1 is
    // caught as LPT1.
    QTest::newRow("con") << 5 << "con"
                         << "CON"
                         << "" << reserved;
    QTest::newRow("Lpt1") << 5 << "Lpt1"
                          << "LPT1"
                          << "" << reserved;
    QTest::newRow("no such day") << 2 << "2/30/1995"
                                 << "2/30/1995"
                                 << ""
                                 << "Invalid date entry";
    // Today is fixed at 1 June 1999, so the window for two-digit years ends in 2019. 2095 lies
    // beyond that, and 95 is stored as 1995.
    QTest::newRow("two-digit year") << 2 << "3/5/95"
                                    << "3/5/95"
                                    << "3/5/1995"
                                    << "";
    // The x is dropped while typing, and the dashes become slashes only when the date is stored.
    QTest::newRow("letters kept out of date") << 2 << "1-5-9x5"
                                              << "1-5-95"
                                              << "1/5/1995"
                                              << "";
    QTest::newRow("number") << 3 << "12a.5"
                            << "12.5"
                            << "12.5"
                            << "";
    QTest::newRow("not a number") << 3 << "1.2.3"
                                  << "1.2.3"
                                  << ""
                                  << "Invalid number format";
}

// Checks each entry twice: in the open editor, where only the key filter has acted, and in the
// table after Enter, where validation and reformatting have acted too.
void TestChooseVehicle::typing()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    Fixture f;
    if (!message.isEmpty())
        f.box.expect(MessageBox::AnswerOk);
    f.open("\"Car\",,,,\r\n");
    f.go(1, column);
    f.type(keys);
    QVERIFY(f.grid()->editMode());
    QCOMPARE(f.grid()->editor()->text(), typed);
    f.enter();
    QVERIFY(!f.grid()->editMode());
    QCOMPARE(f.stored(1, column), expected);
    QCOMPARE(f.box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // This holds for the refused entries as well: an ended edit with new text marks the list as
    // changed even when the cell falls back to its old value.
    QCOMPARE(f.state.DataChanged, 1);
}

void TestChooseVehicle::clicksCycleTheUnit()
{
    Fixture f;
    f.open();
    f.go(2, 1);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        // The current cell starts in column 1, so the first click both moves to the unit cell and
        // steps it. From empty the cycle runs Mile, Hour, empty.
        f.click(2, 4);
        seen.append(f.stored(2, 4));
    }
    QCOMPARE(seen, (QStringList{"Mile", "Hour", ""}));
    QCOMPARE(f.state.DataChanged, 1);
    // The blank and other keys that start no unit cycle as well, but a quote
    // does not.
    f.type(" \"");
    QCOMPARE(f.stored(2, 4), QString("Mile"));
    QVERIFY(!f.grid()->editMode());
    QVERIFY(f.box.shown.isEmpty());
}

void TestChooseVehicle::lettersPickTheUnit_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("unit");
    QTest::newRow("Hour typed") << "Hour"
                                << "Hour";
    QTest::newRow("mile typed") << "mile"
                                << "Mile";
    QTest::newRow("h then m") << "hm"
                              << "Mile";
    // A letter that starts no unit leaves the cell alone, unlike a digit or a blank. That is why
    // typing "Hour" in full stays on Hour: the H picks it and the o, u and r do nothing.
    QTest::newRow("letter of no unit") << "x"
                                       << "";
    QTest::newRow("one blank") << " "
                               << "Mile";
    QTest::newRow("two blanks") << "  "
                                << "Hour";
    QTest::newRow("three blanks") << "   "
                                  << "";
    // The blank steps on from the unit just picked, and after Hour comes empty.
    QTest::newRow("blank after h") << "h "
                                   << "";
    QTest::newRow("digit steps") << "1"
                                 << "Mile";
}

void TestChooseVehicle::lettersPickTheUnit()
{
    QFETCH(QString, keys);
    QFETCH(QString, unit);
    Fixture f;
    f.open("\"Car\",,,,\"CAR\"\r\n");
    f.go(1, 4);
    f.type(keys);
    // No Enter is sent: unit keys act on the table at once and never open a cell editor.
    QCOMPARE(f.stored(1, 4), unit);
    QVERIFY(!f.grid()->editMode());
    QVERIFY(f.box.shown.isEmpty());
}

void TestChooseVehicle::refusedEntryKeepsWhatTheCellHeld_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("held");
    QTest::newRow("date") << 2 << "7"
                          << "Invalid date entry"
                          << "1/2/1990";
    QTest::newRow("number") << 3 << "1.2.3"
                            << "Invalid number format"
                            << "100";
    QTest::newRow("reserved file name")
        << 5 << "con"
        << "Invalid file name (used by operating system for other purposes)."
        << "CAR";
}

void TestChooseVehicle::refusedEntryKeepsWhatTheCellHeld()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, held);
    Fixture f;
    f.open(ThreeVehicles);
    f.go(1, column);
    f.type(keys);
    // Changing an existing file name raises its question before the name itself is checked, so the
    // Yes has to be queued ahead of the OK for the refusal.
    if (column == 5)
        f.box.expect(MessageBox::AnswerYes); // the question about changing a file name
    f.box.expect(MessageBox::AnswerOk);
    f.enter();
    QCOMPARE(f.box.texts().last(), message);
    QCOMPARE(f.stored(1, column), held);
    // Saving after the refusal shows that the old text survived in the stored data as well as on
    // screen. The check uses startsWith because a save also writes the blank rows up to 100.
    f.window->saveChanges();
    QVERIFY(TestDir::read("RUVEX3VS.DAT").startsWith(ThreeVehicles));
}

// Select, then Close answered Yes: the list file holds the vehicle the main
// window shows, or no vehicle is selected.
void TestChooseVehicle::selectedVehicleIsInTheSavedList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QByteArray>("saved");
    // A saved list has 100 lines, so one typed vehicle is followed by 99 blank rows; below three
    // saved rows and a typed one there are 96.
    const QByteArray empty = QByteArray(",,,,\r\n").repeated(99);
    QTest::newRow("typed into an empty list") << QByteArray() << 1 << false << "TRACTOR"
                                              << "\"Tractor\",,,\"Hour\",\"TRACTOR\"\r\n" + empty;
    QTest::newRow("typed below saved rows")
        << ThreeVehicles << 4 << false << "TRACTOR"
        << ThreeVehicles + "\"Tractor\",,,\"Hour\",\"TRACTOR\"\r\n" +
               QByteArray(",,,,\r\n").repeated(96);
    // Selecting an unedited row does not save the list. The typed fourth row stays unsaved, Close
    // asks about it, and Yes discards it, so the file remains exactly the three original lines
    // without blank rows.
    QTest::newRow("saved row, other row typed")
        << ThreeVehicles << 1 << false << "CAR" << ThreeVehicles;
    QTest::newRow("list cannot be saved") << QByteArray() << 1 << true << "OLD" << QByteArray();
}

void TestChooseVehicle::selectedVehicleIsInTheSavedList()
{
    QFETCH(QByteArray, list);
    QFETCH(int, row);
    QFETCH(bool, saveFails);
    QFETCH(QString, selected);
    QFETCH(QByteArray, saved);
    Fixture f;
    f.state.settings[22] = "OLD";
    f.state.settings[30] = "1";
    f.open(list);
    // Typing goes into the first free row, which is row 4 when the three sample vehicles are
    // loaded.
    const int typedRow = list.isEmpty() ? 1 : 4;
    f.go(typedRow, 1);
    f.type("Tractor");
    f.enter();
    f.go(typedRow, 4);
    f.type("h");
    f.go(typedRow, 5);
    f.type("tractor");
    f.enter();
    if (saveFails)
        QVERIFY(QDir().mkdir("RUVEX3VS.DAT"));
    f.go(row, 1);
    if (saveFails)
        f.box.expect(MessageBox::AnswerOk);
    QTest::mouseClick(f.window->findChild<QPushButton*>("SelectVehicleButton"), Qt::LeftButton);
    // When the save fails the old selection has to stay; otherwise the main window would work with
    // a vehicle that the list on disk does not hold.
    QCOMPARE(f.state.settings[22], selected);
    if (saveFails) {
        QCOMPARE(f.box.texts().size(), 1);
        QVERIFY(f.box.texts().first().contains("Error saving vehicle list to disk"));
        QVERIFY(f.host.captions.isEmpty());
        QVERIFY(!QFile::exists("RUVEX3DF.DAT"));
        return;
    }
    // Close asks only while edits of other rows are still unsaved.
    const bool asks = f.state.DataChanged == 1;
    if (asks)
        f.box.expect(MessageBox::AnswerYes);
    QTest::mouseClick(f.window->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(asks, row == 1 && !list.isEmpty());
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), saved);
    QVERIFY(f.box.unexpected.isEmpty());
}

void TestChooseVehicle::selectRefusesRowWithoutUsableFileName_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("no file name") << QByteArray("\"Car\",\"1/2/1990\",\"100\",\"Mile\",\"\"\r\n");
    QTest::newRow("no name") << QByteArray(",,,,\"CAR\"\r\n");
    // Lines read from the file have not passed through the editor's key filter, so they can hold
    // slashes, full stops or nine characters. Select therefore has to check the name again.
    QTest::newRow("path in file name")
        << QByteArray("\"Car\",\"1/2/1990\",\"100\",\"Mile\",\"../CAR\"\r\n");
    QTest::newRow("too long") << QByteArray("\"Car\",,,,\"ABCDEFGHI\"\r\n");
}

void TestChooseVehicle::selectRefusesRowWithoutUsableFileName()
{
    QFETCH(QByteArray, line);
    Fixture f;
    f.state.settings[7] = "Old";
    f.state.settings[22] = "OLD";
    f.state.settings[40] = " 500";
    f.open(line);
    f.go(1, 1);
    f.box.expect(1);
    QTest::mouseClick(f.window->findChild<QPushButton*>("SelectVehicleButton"), Qt::LeftButton);
    QCOMPARE(f.box.texts(), QStringList{SelectMessage});
    // The row highlight has to be gone after the refusal, and the settings, the data file and the
    // host have to be untouched.
    QVERIFY(!f.grid()->rowMarking());
    QCOMPARE(f.state.settings[7], QString("Old"));
    QCOMPARE(f.state.settings[22], QString("OLD"));
    QCOMPARE(f.state.settings[40], QString(" 500"));
    QVERIFY(!QFile::exists("RUVEX3DF.DAT"));
    QVERIFY(f.host.captions.isEmpty());
    QCOMPARE(f.host.updates, 0);
}

void TestChooseVehicle::duplicateFileNameQuestions_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("expected");
    // Here 6 answers Yes and 7 answers No. The first answer is for the change question and the
    // later ones for each duplicate, so {6, 7} accepts the change, declines at Car and never
    // reaches Van.
    QTest::newRow("yes to all") << QList<int>{6, 6, 6} << "CAR";
    QTest::newRow("no to the first duplicate") << QList<int>{6, 7} << "BOAT";
    QTest::newRow("no to the change") << QList<int>{7} << "BOAT";
}

void TestChooseVehicle::duplicateFileNameQuestions()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, expected);
    Fixture f;
    f.open(ThreeVehicles);
    f.go(3, 5);
    QTest::keyClick(f.grid(), Qt::Key_F2);
    // The window remembers the name held when editing began, so that it can be put back when a
    // question is declined.
    QCOMPARE(f.window->fileNameMarker(), QString("BOAT"));
    QLineEdit* editor = f.grid()->editor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "car");
    for (int a : answers)
        f.box.expect(a);
    QTest::keyClick(editor, Qt::Key_Return);

    // Every other row using the name is asked about, until the user declines.
    const QStringList asked{ChangeQuestion, duplicateQuestion("CAR", "Car"),
                            duplicateQuestion("CAR", "Van")};
    // There is one question per answer: the first No ends the series, so the expected texts are
    // cut to the number of answers.
    QCOMPARE(f.box.texts(), asked.mid(0, answers.size()));
    for (const auto& shown : f.box.shown) {
        QCOMPARE(shown.style, 36);
        QCOMPARE(shown.title, QString("Ruvex V3.8"));
    }
    QVERIFY(f.box.unexpected.isEmpty());
    QCOMPARE(f.stored(3, 5), expected);
}

// A row's own file name is never a duplicate of itself. The grid drops an
// unchanged text before the check, so the check is asked directly.
void TestChooseVehicle::ownFileNameAsksNothing()
{
    Fixture f;
    f.open(ThreeVehicles);
    QString value = "BOAT";
    f.window->cellCommitted(3, 5, value);
    QVERIFY(f.box.shown.isEmpty());
    QCOMPARE(value, QString("BOAT"));
}

void TestChooseVehicle::selectsVehicle()
{
    Fixture f;
    f.state.settings[30] = "0";
    f.state.settings[40] = " 500";
    f.open("\"Car\",,,,\"CAR\"\r\n\"Work truck\",\"5/1/1994\",\"12000\",\"Hour\",\"TRUCK\"\r\n");
    f.go(2, 2);
    // A double click on a cell selects its row without the button. Model index (1, 1) is row 2,
    // column 2 of the grid.
    QTest::mouseDClick(f.grid()->viewport(), Qt::LeftButton, {},
                       f.grid()->visualRect(f.grid()->model()->index(1, 1)).center());
    // A reference, so the checks after the second selection see the new values too.
    const Settings& s = f.state.settings;
    QCOMPARE(s[7], QString("Work truck"));
    QCOMPARE(s[24], QString("5/1/1994"));
    QCOMPARE(s[23], QString("12000"));
    QCOMPARE(s[25], QString("Hour"));
    QCOMPARE(s[22], QString("TRUCK"));
    QCOMPARE(s[40], QString());
    QCOMPARE(f.window->findChild<QLabel*>("NamePanel")->text(), QString("Work truck"));
    QCOMPARE(f.host.captions, QStringList{"Ruvex: Work truck"});
    QCOMPARE(f.host.updates, 1);
    const QByteArray saved = TestDir::read("RUVEX3DF.DAT");
    // Setting 7 is on the seventh line of the file, index 6. Lines end in CRLF, so splitting at
    // the line feed leaves the carriage return.
    QCOMPARE(saved.split('\n').at(6), QByteArray("\"Work truck\"\r"));
    QVERIFY(f.box.shown.isEmpty());
    QVERIFY(f.window->isVisible());

    // With the warning off the warning is not recalculated.
    f.state.settings[30] = "1";
    f.go(1, 1);
    QTest::mouseClick(f.window->findChild<QPushButton*>("SelectVehicleButton"), Qt::LeftButton);
    QCOMPARE(s[22], QString("CAR"));
    QCOMPARE(f.host.updates, 1);
    QCOMPARE(f.host.captions.last(), QString("Ruvex: Car"));
}

void TestChooseVehicle::deletesRowAndMarksChange()
{
    Fixture f;
    QByteArray list;
    // All 100 rows are filled so that the shift can be followed to the end: F100 moves up to row
    // 99 and row 100 is left without a value, not with an empty text.
    for (int r = 1; r <= 100; ++r)
        list += "\"V" + QByteArray::number(r) + "\",,,,\"F" + QByteArray::number(r) + "\"\r\n";
    f.open(list);
    f.go(5, 3);
    // The first click is answered No and has to leave V5 in place; the second is answered Yes and
    // removes it.
    f.box.expect({7, 6});
    QTest::mouseClick(f.window->findChild<QPushButton*>("DeleteRowButton"), Qt::LeftButton);
    QCOMPARE(f.stored(5, 1), QString("V5"));
    QTest::mouseClick(f.window->findChild<QPushButton*>("DeleteRowButton"), Qt::LeftButton);
    QCOMPARE(f.box.shown.size(), 2);
    QCOMPARE(f.box.shown[0].text, QString("Delete the highlighted Row?"));
    QCOMPARE(f.box.shown[0].style, 52 + MessageBox::SecondButtonDefault);
    QCOMPARE(f.box.shown[0].title, QString("Warning"));
    QCOMPARE(f.stored(4, 1), QString("V4"));
    QCOMPARE(f.stored(5, 1), QString("V6"));
    QCOMPARE(f.stored(99, 5), QString("F100"));
    QVERIFY(f.window->vehicleTable()(100, 1).isNothing());
    // The current row number stays at 5, which now holds the next vehicle.
    QCOMPARE(f.grid()->currentText(1), QString("V6"));
    QVERIFY(!f.grid()->rowMarking());
    // Until saved, the removal is an unsaved change: the file is as it was.
    QCOMPARE(f.state.DataChanged, 1);
    QCOMPARE(TestDir::read("RUVEX3VS.DAT"), list);
}

void TestChooseVehicle::closeAsksWhileChangesUnsaved()
{
    Fixture f;
    // Set beforehand to show that opening the window clears it; the same is done before Close
    // further down.
    f.state.FetchStopped = true;
    f.open("\"Car\",,,,\"CAR\"\r\n");
    QVERIFY(!f.state.FetchStopped);
    f.go(1, 1);
    f.type("Van");
    // Escape in the cell editor only ends the edit and drops what was typed.
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QVERIFY(!f.grid()->editMode());
    QCOMPARE(f.state.DataChanged, 0);
    f.type("Van");
    f.enter();
    QCOMPARE(f.state.DataChanged, 1);

    const QString question = "Data has changed, but has not been saved.  Continue anyway?";
    f.box.expect(7);
    // Sent to the window with no cell being edited, so this Escape is a request to close. The
    // answer No keeps the window open.
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.box.shown.size(), 1);
    QCOMPARE(f.box.shown[0].text, question);
    QCOMPARE(f.box.shown[0].style, 36 + MessageBox::SecondButtonDefault);
    QCOMPARE(f.box.shown[0].title, QString("Caution"));

    // Saving (Ctrl+S as well as the button) clears the flag, so Close then
    // asks nothing.
    QTest::keyClick(f.grid(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.state.DataChanged, 0);
    QVERIFY(TestDir::read("RUVEX3VS.DAT").startsWith("\"Van\",,,,\"CAR\"\r\n,,,,\r\n"));
    // Saving also writes the column widths, here the ones the window uses when no width file was
    // present.
    QCOMPARE(TestDir::read("RUVEX3CC.DAT"), QByteArray("20\r\n13\r\n13\r\n13\r\n13\r\n"));
    f.state.FetchStopped = true;
    QTest::mouseClick(f.window->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    QVERIFY(!f.window->isVisible());
    QVERIFY(!f.state.FetchStopped);
    QCOMPARE(f.box.shown.size(), 1);

    // A close with Yes closes without saving.
    f.open();
    f.go(1, 1);
    f.type("Bus");
    f.enter();
    f.box.expect(6);
    f.window->close();
    QVERIFY(!f.window->isVisible());
    // Discarding the edit clears the flag as well, while the file still starts with Van.
    QCOMPARE(f.state.DataChanged, 0);
    QVERIFY(TestDir::read("RUVEX3VS.DAT").startsWith("\"Van\""));
    QVERIFY(f.box.unexpected.isEmpty());
}

// In Metric a mile vehicle's start reading is shown and typed in km and kept
// in the list in miles; left as shown, the list keeps its text.
void TestChooseVehicle::startReadingInKilometres_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("row"); // of ThreeVehicles: Mile, no unit, Hour
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // 100 miles are 160.9 km, shown as 161. Typing 20000 km stores 20000 / 1.609344 = 12427.4
    // miles.
    QTest::newRow("Metric mile") << "Metric" << 1 << "Start Km|Hr"
                                 << "161"
                                 << "20000"
                                 << "12427.4";
    QTest::newRow("no unit is miles") << "Metric" << 2 << "Start Km|Hr"
                                      << "322"
                                      << "1234.5"
                                      << "767.1";
    QTest::newRow("hours stay") << "Metric" << 3 << "Start Km|Hr"
                                << "300"
                                << "450"
                                << "450";
    QTest::newRow("Imperial keeps miles") << "Imperial" << 1 << "Start Mi|Hr"
                                          << "100"
                                          << "20000"
                                          << "20000";
}

void TestChooseVehicle::startReadingInKilometres()
{
    QFETCH(QString, units);
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Fixture f;
    f.state.settings[44] = units;
    f.open(ThreeVehicles);
    const auto display = [&] { return f.grid()->model()->index(row - 1, 2).data().toString(); };
    QCOMPARE(f.grid()->columnCaption(3), caption);
    QCOMPARE(display(), shown);
    f.go(row, 3);
    // Opens the cell and ends the edit with the text as shown. Converting 161 km back would give
    // about 100.04 miles, so an unchanged text must not be converted and the file keeps its "100".
    f.type(" ");
    f.enter();
    QCOMPARE(f.state.DataChanged, 0);
    QVERIFY(f.window->saveChanges());
    QCOMPARE(TestDir::read("RUVEX3VS.DAT").left(ThreeVehicles.size()), ThreeVehicles);

    f.type(" ");
    // The blank opened the editor with the old reading in it, so that has to be cleared before the
    // new one is typed.
    f.grid()->editor()->clear();
    f.type(typed);
    f.enter();
    QCOMPARE(f.stored(row, 3), kept);
    QCOMPARE(display(), typed);
    QCOMPARE(f.state.DataChanged, 1);
}

// Creates the QApplication that the widgets need before the tests run. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestChooseVehicle)
#include "tst_choosevehicle.moc"
