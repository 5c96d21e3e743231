/*
 * Tests the vehicle list of the graphs program, from the files that give its column widths and
 * rows, through the ChooseVehicle dialog, to the settings a chosen row fills. The tests with a
 * GraphFolder call GraphVehicleList directly on files they have just written. Those with a
 * GraphProgram open the real windows and act in them through the onDialog callback, which has to
 * be set before a window is opened. A list or width file that differs from the usual one must be
 * written before start().
 */
#include "data/SettingsSlots.h"
#include "graphs/choosegraph/ChooseGraph.h"
#include "graphs/vehicles/ChooseVehicle.h"
#include "graphs/vehicles/GraphVehicleList.h"
#include "tests/support/graphs/GraphFiles.h"
#include "tests/support/graphs/GraphProgram.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace graphs;

namespace {
// Opens the graphs vehicle list over the program's window, selects `row`
// with "Select" (or a double-click) and closes it.
void chooseRow(GraphProgram& p, int row, bool doubleClick = false)
{
    // Row and click mode are captured by value. A QVERIFY failing in here ends the handler only,
    // so the list would then close without a choice and the caller's checks would fail.
    p.onDialog = [row, doubleClick](QDialog& list) {
        auto* grid = list.findChild<DataGrid*>(QStringLiteral("VehicleGrid"));
        QVERIFY(grid);
        grid->setCurrentRow(row);
        // The double-click goes straight to the dialog's handler instead of through mouse events.
        // The cast is valid only because openVehicleList opens a ChooseVehicle.
        if (doubleClick)
            static_cast<ChooseVehicle&>(list).doubleClicked();
        else
            list.findChild<QPushButton*>(QStringLiteral("SelectVehicleButton"))->click();
    };
    p.window->openVehicleList();
    // Without this reset the next window opened, for instance the graph selection, would run the
    // list's handler and find no grid.
    p.onDialog = nullptr;
}

// What the graph selection shows in its four range boxes when it opens.
QStringList offeredRange(GraphProgram& p)
{
    // Filled through a reference while the graph selection is open. The order is start date, end
    // date, start reading, end reading, which the expected "range" lists follow.
    QStringList boxes;
    p.onDialog = [&boxes](QDialog& selection) {
        for (const char* name : {"SDBox", "EDBox", "SMBox", "EMBox"})
            boxes.append(selection.findChild<QLineEdit*>(QString::fromLatin1(name))->text());
    };
    p.window->openGraphSelection();
    p.onDialog = nullptr;
    return boxes;
}
} // namespace

class TestGraphVehicleList : public QObject {
    Q_OBJECT
private slots:
    void columnWidths_data();
    void columnWidths();
    void missingOrShortWidthsKeepTheDesign();
    void theWindowShowsTheList();
    void selectTakesTheRowIntoMemoryOnly_data();
    void selectTakesTheRowIntoMemoryOnly();
    void rowsThatNameNoVehicleChangeNothing_data();
    void rowsThatNameNoVehicleChangeNothing();
    void missingOrShortListGivesAnEmptyGrid();
};

void TestGraphVehicleList::columnWidths_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<double>>("widths");
    // The first column may be 4 to 38 wide and falls back to 28; the others may be 3 to 15 and
    // fall back to 11. So 40 becomes 28 and 16 becomes 11, while 15 is on the limit and stays.
    QTest::newRow("first 40, third 15 and 16")
        << QByteArray("40\r\n12\r\n15\r\n16\r\n10\r\n") << QList<double>{28, 12, 15, 11, 10};
    QTest::newRow("limits kept") << QByteArray("4\r\n3\r\n15\r\n3.5\r\n15\r\n")
                                 << QList<double>{4, 3, 15, 3.5, 15};
    // Values just past either limit: 3.9 is under 4 and gives 28; 2, 16, 15.5 and 0 are outside 3
    // to 15 and give 11.
    QTest::newRow("just outside") << QByteArray("3.9\r\n2\r\n16\r\n15.5\r\n0\r\n")
                                  << QList<double>{28, 11, 11, 11, 11};
    // The wider limit holds for the first column alone, so 39 in the second becomes 11. A quoted
    // "12" still counts as a number; abc and a lone comma do not and give 11.
    QTest::newRow("first 38 stays, 39 does not")
        << QByteArray("38\r\n39\r\n\"12\"\r\nabc\r\n,\r\n") << QList<double>{38, 11, 12, 11, 11};
}

void TestGraphVehicleList::columnWidths()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<double>, widths);
    GraphFolder s;
    TestDir::write("RUVEX3CC.DAT", file);
    // loadWidths changes the array it is given, so the caller has to fill it with the design
    // widths first.
    ListColumnWidths read = VehicleListFiles::DesignWidths;
    GraphVehicleList::loadWidths(s.state, read);
    QCOMPARE(QList<double>(read.begin(), read.end()), widths);
    QVERIFY(s.box.shown.isEmpty());
}

void TestGraphVehicleList::missingOrShortWidthsKeepTheDesign()
{
    GraphFolder s;
    ListColumnWidths read = VehicleListFiles::DesignWidths;
    GraphVehicleList::loadWidths(s.state, read);
    // No width file is an ordinary case: the design stays, and no message comes up, as the count
    // of one box further down confirms.
    QCOMPARE(read, VehicleListFiles::DesignWidths);

    TestDir::write("RUVEX3CC.DAT", "30\r\n12\r\n");
    // The answer has to be scripted before the call, because the message is shown while the widths
    // are loading.
    s.box.expect(MessageBox::AnswerOk);
    GraphVehicleList::loadWidths(s.state, read);
    // Two of the five widths could be read, but 30 and 12 must not stick: the widths are taken all
    // together or not at all.
    QCOMPARE(read, VehicleListFiles::DesignWidths);
    QCOMPARE(s.box.shown.size(), 1);
    QCOMPARE(s.box.shown[0].title, QStringLiteral("Ruvex Graphs Error"));
    QVERIFY(s.box.shown[0].text.contains("Error loading column widths for graphs vehicle list"));
}

void TestGraphVehicleList::theWindowShowsTheList()
{
    GraphProgram p;
    TestDir::write("RUVEX3CC.DAT", "40\r\n12\r\n15\r\n16\r\n10\r\n");
    p.start();
    p.onDialog = [](QDialog& dialog) {
        auto& list = static_cast<ChooseVehicle&>(dialog);
        QCOMPARE(list.windowTitle(), QStringLiteral("Vehicle List"));
        DataGrid* grid = list.grid();
        // The grid has 100 rows however few vehicles the file lists; row 50 is checked below to be
        // blank.
        QCOMPARE(grid->rowCount(), 100);
        const QStringList captions = {"Name", "Start Date", "Start Mi|Hr", "Type", "File Name"};
        // Grid columns count from 1 and the caption list from 0, hence c - 1.
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(grid->columnCaption(c), captions[c - 1]);
        // The file's 40 and 16 are out of range and arrive as 28 and 11, the 15 unchanged, so the
        // widths really pass from the file to the grid.
        QCOMPARE(grid->columnWidthUnits(1), 28.0);
        QCOMPARE(grid->columnWidthUnits(3), 15.0);
        QCOMPARE(grid->columnWidthUnits(4), 11.0);
        QCOMPARE(list.cellValue(2, 1), QStringLiteral("Tractor"));
        QCOMPARE(list.cellValue(2, 5), QStringLiteral("TRACTOR"));
        QCOMPARE(list.cellValue(50, 1), QString());
        // Nothing has been chosen yet, so the panel names the vehicle the program started with.
        QCOMPARE(list.findChild<QLabel*>(QStringLiteral("NamePanel"))->text(),
                 QStringLiteral("Work truck"));
        QCOMPARE(list.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Current Vehicle:"));
    };
    p.window->openVehicleList();
    // The comparisons above sit in a callback and would be passed over if no window opened; this
    // shows that the list was the last one that did.
    QCOMPARE(p.opened.last(), QStringLiteral("ChooseVehicle"));
    QVERIFY(p.box.shown.isEmpty());
}

void TestGraphVehicleList::selectTakesTheRowIntoMemoryOnly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("range");
    // name, start date, start, unit, base, highest
    QTest::newRow("Work truck by Select")
        << 1 << false << QStringList{"Work truck", "05/01/1994", "12000", "Mile", "TRUCK", " 22800"}
        << QStringList{"05/01/1994", "06/15/2026", "12000.0", "22800.0"};
    // The settings hold the texts as the files give them, "3/1/1996" and " 340.5"; the graph
    // selection shows them formatted, as "03/01/1996" and "340.5".
    QTest::newRow("Tractor by double-click")
        << 2 << true << QStringList{"Tractor", "3/1/1996", " 100", "Hour", "TRACTOR", " 340.5"}
        << QStringList{"03/01/1996", "06/15/2026", "100.0", "340.5"};
    // With no fuel file there is no highest reading, so the last range box stays empty, while the
    // start reading "0" still shows as "0.0".
    QTest::newRow("a vehicle without a fuel file")
        << 3 << false << QStringList{"No files", "1/1/1997", "0", "Mile", "NOFILES", ""}
        << QStringList{"01/01/1997", "06/15/2026", "0.0", ""};
}

void TestGraphVehicleList::selectTakesTheRowIntoMemoryOnly()
{
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, held);
    GraphProgram p;
    p.start();
    // Values left by the vehicle before. They are planted so that the test can see the choice
    // empty both slots.
    p.state.settings[Slot::LowestOpenReading] = "999999";
    p.state.settings[Slot::EarliestOpenDate] = "1/1/9999";
    // Taken after start(), so that files the start may write do not count. The comparison at the
    // end covers both the choice and the opening of the graph selection.
    const auto before = GraphFiles::snapshot();
    chooseRow(p, row, doubleClick);
    const Settings& s = p.state.settings;
    // The slot numbers follow the order of the "held" column: name, start date, start, unit, base,
    // highest. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{s[7], s[24], s[23], s[25], s[22], s[40]}), held);
    QCOMPARE(s[Slot::LowestOpenReading], QString());
    QCOMPARE(s[Slot::EarliestOpenDate], QString());
    QCOMPARE(p.window->windowTitle(), "Ruvex Graphs: " + held[0]);
    QTEST(offeredRange(p), "range");
    QCOMPARE(GraphFiles::snapshot(), before);
    QVERIFY(p.box.shown.isEmpty());
}

void TestGraphVehicleList::rowsThatNameNoVehicleChangeNothing_data()
{
    QTest::addColumn<QByteArray>("record");
    // what a named row says of itself; a row without a name says nothing
    QTest::addColumn<QString>("why");
    QTest::newRow("no file name") << QByteArray("\"Van\",\"1/1/1997\",\"0\",\"Mile\",\"\"")
                                  << "Van has no file name, so it has no data files to graph.  "
                                     "Give it one in the main program's vehicle list.";
    // The empty text means that no message is expected: the choice of a nameless row is passed
    // over in silence.
    QTest::newRow("no name") << QByteArray("\"\",\"1/1/1997\",\"0\",\"Mile\",\"VAN\"") << QString();
    QTest::newRow("a file name reaching outside")
        << QByteArray("\"Van\",\"1/1/1997\",\"0\",\"Mile\",\"../VAN\"")
        << "Van cannot be graphed: its file name \"../VAN\" cannot name a file in this folder "
           "(it takes 1 to 8 characters and no path).  Correct it in the main program's "
           "vehicle list.";
    // Nine characters, one more than the eight allowed.
    QTest::newRow("a file name too long")
        << QByteArray("\"Van\",\"1/1/1997\",\"0\",\"Mile\",\"VANVANVAN\"")
        << "Van cannot be graphed: its file name \"VANVANVAN\" cannot name a file in this "
           "folder (it takes 1 to 8 characters and no path).  Correct it in the main "
           "program's vehicle list.";
}

void TestGraphVehicleList::rowsThatNameNoVehicleChangeNothing()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, why);
    GraphProgram p;
    // Replaces the whole list by this one record, so row 1 is the row under test.
    TestDir::write("RUVEX3VS.DAT", record + "\r\n");
    p.start();
    // Copies, not references: they are compared after the choice with what the program then holds.
    const Settings settings = p.state.settings;
    const auto range = p.state.LastRange;
    // Counted here so that only messages caused by the choice itself are measured.
    const qsizetype boxes = p.box.shown.size();
    if (!why.isEmpty())
        p.box.expect(MessageBox::AnswerOk);
    chooseRow(p, 1);
    if (why.isEmpty()) {
        QCOMPARE(p.box.shown.size(), boxes);
    } else {
        QCOMPARE(p.box.shown.size(), boxes + 1);
        QCOMPARE(p.box.shown.last().text, why);
    }
    for (int slot = 1; slot <= Settings::SlotCount; ++slot)
        QCOMPARE(p.state.settings[slot], settings[slot]);
    QCOMPARE(p.state.LastRange, range);
    // The title still names the old vehicle, although the list file no longer contains it.
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Ruvex Graphs: Work truck"));
}

void TestGraphVehicleList::missingOrShortListGivesAnEmptyGrid()
{
    GraphFolder s;
    VehicleTable table;
    // Text from an earlier load. It must be gone after loadTable even though there is no file to
    // replace it with.
    table.setText(7, 1, "stale");
    GraphVehicleList::loadTable(s.state, table);
    QVERIFY(!table.holdsText(7, 1));
    // A row without a vehicle is refused through the return value, not by a message.
    QVERIFY(!GraphVehicleList::select(s.state, table, 1));

    // Two records and a third cut short: the two whole ones load quietly.
    TestDir::write("RUVEX3VS.DAT", "\"A\",\"1/1/1995\",\"1\",\"Mile\",\"A\"\r\n"
                                   "\"B\",\"1/1/1995\",\"2\",\"Hour\",\"B\"\r\n\"C\",\"1/1/19");
    GraphVehicleList::loadTable(s.state, table);
    QCOMPARE(table.text(2, 5), QStringLiteral("B"));
    QCOMPARE(table.text(3, 1), QStringLiteral("C"));
    // The file ends inside the third record's date. Its name was complete and is kept, and the
    // fields after the break stay empty.
    QVERIFY(!table.holdsText(3, 3));
    QVERIFY(s.box.shown.isEmpty());
}

QTEST_MAIN(TestGraphVehicleList)
#include "tst_graphvehiclelist.moc"
