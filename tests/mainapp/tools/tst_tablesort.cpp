/*
 * Checks sorting by a category field, from the sort routines up to the window where field and
 * direction are picked. Session writes a category file, loads it into an AppState and keeps the
 * message box and window hooks within reach, so a test calls TableSort::sortCategory and then
 * reads one column back. Random tables are sorted twice instead, by SortTable and by the plain
 * exchangeSort, and compared cell by cell. The window tests build a Sorter on an AppState and find
 * its widgets by object name. Message boxes go to a ScriptedMessageBox, so expected notes can be
 * compared as text and stray ones noticed.
 */
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/Units.h"
#include "mainapp/tools/SortKeys.h"
#include "mainapp/tools/SortOptions.h"
#include "mainapp/tools/SortTable.h"
#include "mainapp/tools/Sorter.h"
#include "tests/support/common/CategoryRows.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <random>

using namespace mainapp;

namespace {
// Both notes are compared as whole strings with the box texts, so the two blanks after "Note:"
// count.
const QString DateNote = "Note:  One or more of the dates is in an invalid format";
const QString NumberNote = "Note:  One or more of the numbers is in an invalid format";

// Stands in for the main window's hooks. busy is a depth and not a flag: each setBusy(true) adds
// one and each setBusy(false) takes one away, so it reads 0 after a call only if the two were
// balanced, and a surplus "off" shows as -1.
struct RecordingUi : WindowHooks {
    int busy = 0;
    int redisplays = 0;
    void setBusy(bool on) override { busy += on ? 1 : -1; }
    void tableRedisplay() override { ++redisplays; }
};

// The rows of a category file of TRUCK.
QByteArray categoryFile(int category, const QList<QStringList>& rows)
{
    // The lead text has two shapes, one for categories 1 and 2 and one for the rest; both end in
    // their own line break.
    return categoryRows(category <= 2 ? "\" 45210\",\" 999999\",\"1/1/9999\"\r\n"
                                      : "\"Work truck\",\"5/1/1994\",\"12000\"\r\n",
                        rows);
}

// One loaded category, ready to be sorted. The constructor body runs after all members are built,
// so state already has its box when the file is written and loaded. state is declared last and
// therefore destroyed first, while the box and the ui it points to still exist.
struct Session {
    Session(int category, const QList<QStringList>& rows, bool hour = false)
    {
        state.ui = &ui;
        // A fixed day keeps the results independent of the date on which the tests run.
        state.today = [] { return QDate(1999, 6, 1); };
        // This name must agree with the TRUCK.DT file written below, where the category number
        // completes the extension: category 4 reads TRUCK.DT4.
        state.settings[22] = "TRUCK";
        state.settings[25] = hour ? "Hour" : "Mile";
        state.CurrentCategory = category;
        // The file has to be on disk before LoadCategory runs. It also stays there for the sort,
        // which loads the category again.
        TestDir::write(QString("TRUCK.DT%1").arg(category), categoryFile(category, rows));
        LoadCategory(state, category);
    }
    // Reads one field down the table in its present row order. Rows count from 1 to
    // CategoryRowCount, so an empty table gives an empty list.
    QStringList column(int field) const
    {
        QStringList out;
        for (int r = 1; r <= state.CategoryRowCount; ++r)
            out << state.CategoryData.text(field, r);
        return out;
    }
    TestDir dir;
    ScriptedMessageBox box;
    RecordingUi ui;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};

// On the option's round indicator: the button is wider than its caption.
void click(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// The sort as the table's rows were once ordered: scan the neighbours from
// row 1, exchange the first pair out of order (all nine fields), start over.
void exchangeSort(CategoryTable& data, int rows, int kind, int field, int direction)
{
    const auto outOfOrder = [&](int i) {
        // Date and number sorts compare the keys that SortKeys::writeKeys put in field 9. The
        // direction went into those keys when they were written, so the smaller key comes first
        // both ways and direction is not looked at here.
        if (kind != SortOptions::TextKind)
            return data(9, i + 1).numberValue() < data(9, i).numberValue();
        // Texts are compared without regard to case and straight from the sorted field, so here
        // the direction has to be applied in the comparison itself.
        const QString a = data.text(field, i).toUpper();
        const QString b = data.text(field, i + 1).toUpper();
        return direction == SortOptions::Descending ? a < b : b < a;
    };
    // Only a strict "less than" causes an exchange, so rows with equal keys keep their order: "A"
    // before "a" stays that way in both directions. Each exchange of neighbours removes one
    // wrongly ordered pair, so the loop ends in spite of starting over. With fewer than two rows
    // it does nothing.
    int i = 1;
    while (i + 1 <= rows) {
        if (outOfOrder(i)) {
            for (int f = 1; f <= 9; ++f)
                std::swap(data(f, i), data(f, i + 1));
            i = 1;
        } else {
            ++i;
        }
    }
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot named like a test plus _data first, to
// fill its table. The two names of such a pair must be changed together, or the QFETCH lines find
// no data.
class TestTableSort : public QObject {
    Q_OBJECT
private slots:
    void sortsFields_data();
    void sortsFields();
    void oneRowIsReloadedOnly();
    void reloadDropsEditsAndFailedReloadSortsNothing();
    void sameOrderAsExchangeLoop();
    void optionKinds();
    void windowCaptions_data();
    void windowCaptions();
    void windowSortsChosenField();
    void economyInShownUnits_data();
    void economyInShownUnits();
    void captionsInShownUnits_data();
    void captionsInShownUnits();
};

// Rows are told apart by a marker in a text field; `expected` is the order of
// the markers after the sort.
void TestTableSort::sortsFields_data()
{
    // Names and types here must match the QFETCH lines of sortsFields, and each row below has to
    // supply its values in this order.
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("markerField");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("notes");

    // Field 2 is sorted and field 5 tells the rows apart. Ascending gives c (1/1/1995), then a
    // (3/1/1995); descending swaps these two. The empty date of b and the unreadable one of d come
    // last both ways, and only d gives rise to the note.
    const QList<QStringList> doneDates{{"1/1/1995", "3/1/1995", "", "", "a"},
                                       {"1/1/1995", "", "", "", "b"},
                                       {"1/1/1995", "1/1/1995", "", "", "c"},
                                       {"1/1/1995", "abc", "", "", "d"}};
    QTest::newRow("date done ascending")
        << 2 << false << doneDates << 2 << 1 << 5 << QStringList{"c", "a", "b", "d"}
        << QStringList{DateNote};
    QTest::newRow("date done descending")
        << 2 << false << doneDates << 2 << 2 << 5 << QStringList{"a", "c", "b", "d"}
        << QStringList{DateNote};
    // Field 1 loads as a date or as nothing: never a note.
    QTest::newRow("field 1 of any category")
        << 3 << false
        << QList<QStringList>{{"5/1/1995", "", "x"}, {"13/1/1995", "", "y"}, {"1/2/1995", "", "z"}}
        << 1 << 1 << 3 << QStringList{"z", "x", "y"}
        << QStringList{"Note:  One or more of the dates is in an invalid format"};

    // An empty cost is no zero: y follows 2.5 and 10 when ascending and still comes last when
    // descending. It brings no note either, unlike a text such as "abc".
    const QList<QStringList> costs{
        {"1/1/1995", "x", "10"}, {"1/1/1995", "y", ""}, {"1/1/1995", "z", "2.5"}};
    QTest::newRow("costs ascending")
        << 4 << false << costs << 3 << 1 << 2 << QStringList{"z", "x", "y"} << QStringList{};
    QTest::newRow("costs descending")
        << 4 << false << costs << 3 << 2 << 2 << QStringList{"x", "z", "y"} << QStringList{};
    // As numbers the order is 9, 10, 100; compared as texts, "10" and "100" would come before "9".
    // The unreadable "abc" goes to the end and brings one note.
    QTest::newRow("cost as numbers, not texts")
        << 5 << false
        << QList<QStringList>{{"", "x", "10"}, {"", "y", "9"}, {"", "z", "100"}, {"", "w", "abc"}}
        << 3 << 1 << 2 << QStringList{"y", "x", "z", "w"} << QStringList{NumberNote};

    // "A" and "a" are equal when case is ignored, so they keep their file order in both
    // directions. Empty texts are ordinary values here: first when ascending, last when
    // descending, not held at the end like empty dates and numbers.
    const QList<QStringList> texts{{"", "b"}, {"", "A"}, {"", "a"}, {"", ""}};
    QTest::newRow("texts ascending")
        << 4 << false << texts << 2 << 1 << 2 << QStringList{"", "A", "a", "b"} << QStringList{};
    QTest::newRow("texts descending")
        << 4 << false << texts << 2 << 2 << 2 << QStringList{"b", "A", "a", ""} << QStringList{};

    // Fill-ups: start, end, gallons, price; a 0-gallon fill-up first.
    const QList<QStringList> fillUps{{"1/1/1995", "0", "300", "0", "1", "none"},
                                     {"1/2/1995", "0", "100", "5", "1", "20 mpg"},
                                     {"1/3/1995", "0", "200", "5", "2", "40 mpg"},
                                     {"1/4/1995", "0", "150", "5", "1", "30 mpg"}};
    // Field 8 is derived from the others: (100 - 0) / 5 = 20, 200 / 5 = 40 and 150 / 5 = 30. The
    // first fill-up has 0 gallons and thus no economy, so it stays last in both directions.
    QTest::newRow("mpg ascending")
        << 1 << false << fillUps << 8 << 1 << 6 << QStringList{"20 mpg", "30 mpg", "40 mpg", "none"}
        << QStringList{};
    QTest::newRow("mpg descending")
        << 1 << false << fillUps << 8 << 2 << 6 << QStringList{"40 mpg", "30 mpg", "20 mpg", "none"}
        << QStringList{};
    // Here "none" comes last because of its value: its 300 miles are the most, after 100, 150 and
    // 200. Miles need no gallons, so this row is not treated as lacking a figure.
    QTest::newRow("miles") << 1 << false << fillUps << 7 << 1 << 6
                           << QStringList{"20 mpg", "30 mpg", "40 mpg", "none"} << QStringList{};
    // Cost per mile: 0, .05, .0333..., .02
    QTest::newRow("cost per mile")
        << 1 << false << fillUps << 9 << 2 << 6 << QStringList{"20 mpg", "40 mpg", "30 mpg", "none"}
        << QStringList{};
    // Gallons per hour: .05, .025, .0333..., 0
    QTest::newRow("gallons per hour")
        << 1 << true << fillUps << 8 << 1 << 6 << QStringList{"none", "40 mpg", "30 mpg", "20 mpg"}
        << QStringList{};
    // Descending by text puts "none" first, since a letter sorts after the digits that begin the
    // other notes.
    QTest::newRow("fuel notes as text")
        << 1 << false << fillUps << 6 << 2 << 6 << QStringList{"none", "40 mpg", "30 mpg", "20 mpg"}
        << QStringList{};

    // Readings far above the first row's still come before the rows without one.
    QTest::newRow("high readings before empty ones")
        << 3 << false
        << QList<QStringList>{{"", "12000", "x"},
                              {"", "", "y"},
                              {"", "350000", "z"},
                              {"", "9000", "w"}}
        << 2 << 1 << 3 << QStringList{"w", "x", "z", "y"} << QStringList{};
    QTest::newRow("high readings descending")
        << 3 << false << QList<QStringList>{{"", "350000", "x"}, {"", "", "y"}, {"", "9000", "z"}}
        << 2 << 2 << 3 << QStringList{"x", "z", "y"} << QStringList{};
    QTest::newRow("maintenance reading not numeric")
        << 2 << false
        << QList<QStringList>{{"", "", "500", "", "x"},
                              {"", "", "1-2", "", "y"},
                              {"", "", "40", "", "z"}}
        << 3 << 1 << 5 << QStringList{"z", "x", "y"} << QStringList{NumberNote};
}

void TestTableSort::sortsFields()
{
    QFETCH(int, category);
    QFETCH(bool, hour);
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, field);
    QFETCH(int, direction);
    QFETCH(int, markerField);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, notes);
    // The constructor has already loaded the rows once, in file order; the sort below starts from
    // the same file.
    Session s(category, rows, hour);
    // The boxes come up inside the sort call, so one must be announced beforehand for each
    // expected note. Comparing the texts afterwards checks their number, wording and order.
    for (qsizetype k = 0; k < notes.size(); ++k)
        s.box.expect(1);
    TableSort::sortCategory(s.state, field, direction);
    QCOMPARE(s.column(markerField), expected);
    QCOMPARE(s.box.texts(), notes);
    QVERIFY(s.box.unexpected.isEmpty());
    // A finished sort marks the data as changed, gives back the busy state it took and has the
    // table redrawn exactly once.
    QCOMPARE(s.state.DataChanged, 1);
    QCOMPARE(s.ui.busy, 0);
    QCOMPARE(s.ui.redisplays, 1);
}

void TestTableSort::oneRowIsReloadedOnly()
{
    Session s(4, {{"1/1/1995", "only", "5"}});
    // Changes the row in memory only; the file still says "only". Finding that text again after
    // the sort proves that the category was reloaded.
    s.state.CategoryData(2, 1) = FieldValue::text("edited");
    TableSort::sortCategory(s.state, 2, 1);
    QCOMPARE(s.column(2), QStringList{"only"});
    // With a single row there is nothing to reorder, so the data must not be marked as changed and
    // no message may appear.
    QCOMPARE(s.state.DataChanged, 0);
    QVERIFY(s.box.shown.isEmpty());
}

void TestTableSort::reloadDropsEditsAndFailedReloadSortsNothing()
{
    Session s(4, {{"", "b"}, {"", "a"}});
    // Row 3 lies past the two rows of the file. The reload has to clear it, and must not leave it
    // behind or sort it in with the others.
    s.state.CategoryData(2, 3) = FieldValue::text("typed, not saved");
    TableSort::sortCategory(s.state, 2, 1);
    QCOMPARE(s.column(2), (QStringList{"a", "b"}));
    QVERIFY(s.state.CategoryData.rowEmpty(3));

    // A file that cannot be read is reported by the load; nothing is sorted.
    s.state.DataChanged = 0;
    // An empty file makes the load fail. The table is left without rows, so column() returns an
    // empty list, and DataChanged stays at the 0 set above.
    TestDir::write("TRUCK.DT4", QByteArray());
    s.box.expect(1);
    TableSort::sortCategory(s.state, 2, 2);
    QCOMPARE(s.box.shown.size(), 1);
    QVERIFY(s.box.shown[0].text.startsWith("Error loading data:"));
    QCOMPARE(s.column(2), QStringList{});
    QCOMPARE(s.state.DataChanged, 0);

    // No category: nothing at all.
    s.state.CurrentCategory = 0;
    // The box count still being 1 means that this call added no message to the load error reported
    // before.
    TableSort::sortCategory(s.state, 2, 1);
    QCOMPARE(s.box.shown.size(), 1);
}

// The sort gives exactly the order of the old exchange loop on the same keys:
// random tables with ties, invalid and empty values, every kind and direction.
void TestTableSort::sameOrderAsExchangeLoop()
{
    // Duplicates give ties, and the rest mixes valid dates with empty and unreadable ones, a day
    // that does not exist (2/30/1995) and years far from the fixed today.
    const QStringList dates{"1/1/1995",  "3/1/1995",   "1/1/1995",  "",      "abc",
                            "2/30/1995", "12/31/2040", "6/15/1850", "1-1-95"};
    const QStringList numbers{"10", "2.5", "", "abc", "-3", "10", "1e3", "0", "350000", "-"};
    const QStringList texts{"b", "A", "a", "", "B", "ab", "Ab", " a", "z"};
    // A fixed seed gives the same tables on each run, so a failure reported by round and category
    // can be repeated. Adding or moving a call to random() changes all the tables after it.
    std::mt19937 random(20);
    // Draws one entry of the list. The list must not be empty, since its size is the divisor.
    const auto pick = [&](const QStringList& list) {
        return list[static_cast<qsizetype>(random() % static_cast<unsigned>(list.size()))];
    };

    // One sort to try: the category, the field to sort by and the kind of comparison. SortTable
    // takes the kind as an argument, so each entry has to pair a field with a kind that suits it.
    struct Case {
        int category;
        int field;
        int kind;
    };
    const Case cases[] = {{2, 2, SortOptions::DateKind},   {2, 3, SortOptions::NumberKind},
                          {2, 5, SortOptions::TextKind},   {1, 7, SortOptions::NumberKind},
                          {1, 8, SortOptions::NumberKind}, {1, 9, SortOptions::NumberKind},
                          {4, 3, SortOptions::NumberKind}, {4, 2, SortOptions::TextKind}};
    // 25 rounds of 8 cases in 2 directions, by miles and by hours, make 800 tables.
    for (int round = 0; round < 25; ++round) {
        for (const Case& c : cases) {
            for (int direction : {1, 2}) {
                for (bool hour : {false, true}) {
                    ScriptedMessageBox box;
                    box.allowUnexpected = true; // random tables give the notes on invalid values
                    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
                    state.today = [] { return QDate(1999, 6, 1); };
                    state.settings[25] = hour ? "Hour" : "Mile";
                    state.CurrentCategory = c.category;
                    // Between 2 and 61 rows, so there is at least one pair to compare.
                    const int rows = 2 + static_cast<int>(random() % 60);
                    state.CategoryRowCount = rows;
                    for (int r = 1; r <= rows; ++r) {
                        state.CategoryData(1, r) = FieldValue::text(pick(dates));
                        state.CategoryData(2, r) =
                            FieldValue::text(c.category == 2   ? pick(dates)
                                             : c.category == 1 ? pick(numbers)
                                                               : pick(texts));
                        // About one cell in five holds a true number from 0 to 3, the others a
                        // text that may or may not read as a number. Both forms of FieldValue thus
                        // reach the keys, as do zeros in the fields that derived figures are
                        // worked out from.
                        for (int f = 3; f <= 5; ++f)
                            state.CategoryData(f, r) = random() % 5 == 0
                                                           ? FieldValue::number(random() % 4)
                                                           : FieldValue::text(pick(numbers));
                        // The category 2 text case sorts by field 5, so the numbers just written
                        // there are replaced by texts.
                        if (c.category == 2)
                            state.CategoryData(5, r) = FieldValue::text(pick(texts));
                        if (c.category == 4)
                            state.CategoryData(2, r) = FieldValue::text(pick(texts));
                        // The starting row number makes rows with equal sort values
                        // distinguishable, so a sort that disturbs the order of ties fails the
                        // comparison below.
                        state.CategoryData(8, r) = FieldValue::text(QString::number(r));
                    }
                    // Copied before either sort runs, so both start from the same rows.
                    CategoryTable reference = state.CategoryData;
                    // The reference needs its keys in field 9 before exchangeSort can compare
                    // them; text sorts read the field itself and need none. Setting 44, the units,
                    // is left unset, so SortTable has to arrive at the same US units that are
                    // passed here. The notes and the row are only receivers for the call and are
                    // not checked.
                    if (c.kind != SortOptions::TextKind) {
                        SortKeys::Notes notes;
                        int row = 0;
                        SortKeys::writeKeys(reference, rows, c.category, c.kind, c.field, direction,
                                            Units::Conversion(Units::System::Us, hour),
                                            state.today(), notes, row);
                    }
                    exchangeSort(reference, rows, c.kind, c.field, direction);

                    TableSort::SortTable(state, c.kind, c.field, direction);
                    // All nine fields are compared, so what SortTable leaves in field 9 has to
                    // match the reference as well.
                    for (int r = 1; r <= rows; ++r) {
                        for (int f = 1; f <= 9; ++f) {
                            if (!(state.CategoryData(f, r) == reference(f, r)))
                                QFAIL(qPrintable(QString("round %1, category %2, field %3, "
                                                         "direction %4: row %5 differs")
                                                     .arg(round)
                                                     .arg(c.category)
                                                     .arg(c.field)
                                                     .arg(direction)
                                                     .arg(r)));
                        }
                    }
                }
            }
        }
    }
}

void TestTableSort::optionKinds()
{
    using namespace SortOptions;
    QCOMPARE(optionCount(1), 9);
    QCOMPARE(optionCount(2), 8);
    QCOMPARE(optionCount(3), 6);
    // Categories 4 to 8 share one layout of date, text and number. Asking for option 4, one past
    // the end, must give NoKind, as must category 0 further down.
    for (int c = 4; c <= 8; ++c) {
        QCOMPARE(optionCount(c), 3);
        QCOMPARE(kind(c, 1), int(DateKind));
        QCOMPARE(kind(c, 2), int(TextKind));
        QCOMPARE(kind(c, 3), int(NumberKind));
        QCOMPARE(kind(c, 4), int(NoKind));
    }
    QCOMPARE(kind(2, 2), int(DateKind));
    QCOMPARE(kind(1, 6), int(TextKind));
    QCOMPARE(kind(1, 9), int(NumberKind));
    QCOMPARE(kind(3, 3), int(TextKind));
    QCOMPARE(kind(0, 1), int(NoKind));
    // In category 1 the derived figures begin at field 7; field 6 is still the stored note. Field
    // 7 of category 2 is stored too, so the answer depends on the category as well as on the
    // number.
    QVERIFY(isDerived(1, 7) && !isDerived(1, 6) && !isDerived(2, 7));
}

void TestTableSort::windowCaptions_data()
{
    // frame is the object name of the one group box that should be visible, and captions lists its
    // options from number 1 on.
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("fuel, miles") << 1 << false << "GasFrame"
                                 << "Sort Fuel Table By:"
                                 << QStringList{"Date",    "Start Mile",       "End Mile",
                                                "Gallons", "Cost Per Gallon",  "Notes",
                                                "Miles",   "Miles Per Gallon", "Cost Per Mile"};
    QTest::newRow("fuel, hours") << 1 << true << "GasFrame"
                                 << "Sort Fuel Table By:"
                                 << QStringList{"Date",    "Start Hour",       "End Hour",
                                                "Gallons", "Cost Per Gallon",  "Notes",
                                                "Hours",   "Gallons Per Hour", "Cost Per Hour"};
    QTest::newRow("maintenance, miles")
        << 2 << false << "MaintFrame"
        << "Sort Maint. Table By:" << QStringList{"Date Scheduled", "Date Done",   "Mile Scheduled",
                                                  "Mile Done",      "Description", "Mechanic",
                                                  "Cost",           "Notes"};
    QTest::newRow("maintenance, hours")
        << 2 << true << "MaintFrame"
        << "Sort Maint. Table By:" << QStringList{"Date Scheduled", "Date Done",   "Hour Scheduled",
                                                  "Hour Done",      "Description", "Mechanic",
                                                  "Cost",           "Notes"};
    QTest::newRow("repairs, miles")
        << 3 << false << "RepairFrame"
        << "Sort Repairs Table By:"
        << QStringList{"Date", "Mileage", "Service Performed", "Mechanic", "Cost", "Notes"};
    QTest::newRow("repairs, hours")
        << 3 << true << "RepairFrame"
        << "Sort Repairs Table By:"
        << QStringList{"Date", "Hours", "Service Performed", "Mechanic", "Cost", "Notes"};
    // Hours are switched on here although no caption mentions them: the three-column categories
    // must read the same in either mode.
    QTest::newRow("purchase") << 6 << true << "ThreeColFrame"
                              << "Sort Purchase Table By:"
                              << QStringList{"Date", "Description", "Cost"};
}

void TestTableSort::windowCaptions()
{
    QFETCH(int, category);
    QFETCH(bool, hour);
    QFETCH(QString, frame);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    ScriptedMessageBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    // Fills settings 14 to 21 with the default names of categories 1 to 8.
    for (int c = 1; c <= 8; ++c)
        state.settings[13 + c] = Categories::defaultName(c);
    state.settings[25] = hour ? "Hour" : "Mile";
    state.CurrentCategory = category;
    Sorter window(state, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QString("Table Sort"));
    QCOMPARE(window.helpSection(), QString("sort"));
    QCOMPARE(window.sortColumn(), 1);
    // A child widget counts as visible only once its window is shown, so this has to follow the
    // wait above. The comparison demands that the expected frame is visible and the other three
    // are not.
    for (const char* name : {"GasFrame", "MaintFrame", "RepairFrame", "ThreeColFrame"})
        QCOMPARE(window.findChild<QGroupBox*>(name)->isVisible(), frame == name);
    QCOMPARE(window.findChild<QGroupBox*>(frame)->title(), title);
    QCOMPARE(window.findChild<QGroupBox*>("Frame1")->title(), QString("Sort Type"));
    QVERIFY(window.findChild<QRadioButton*>("Sort(1)")->isChecked());
    QCOMPARE(window.findChild<QRadioButton*>("Sort(2)")->text(), QString("Descending"));
    QStringList shown;
    // Options are numbered from 1, and only the first may be checked at the start. Asking for one
    // past the last caption must return a null pointer, which proves that the window has no
    // further option.
    for (int i = 1; i <= captions.size(); ++i) {
        QRadioButton* b = window.option(category, i);
        shown << b->text();
        QCOMPARE(b->isChecked(), i == 1);
    }
    QCOMPARE(shown, captions);
    QCOMPARE(window.option(category, int(captions.size()) + 1), nullptr);

    // The keyboard reaches the direction, the field and both buttons.
    window.option(category, 1)->setFocus();
    // The arrow key moves within the group and checks the option it reaches. Tab then leaves the
    // group for the Sort button instead of stopping at the third option.
    QTest::keyClick(window.option(category, 1), Qt::Key_Down);
    QTRY_VERIFY(window.option(category, 2)->isChecked());
    QCOMPARE(window.sortColumn(), 2);
    QTest::keyClick(window.option(category, 2), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.findChild<QPushButton*>("SortButton"));
    QVERIFY(box.shown.isEmpty());
}

void TestTableSort::windowSortsChosenField()
{
    RuvexFixture f;
    f.state.today = [] { return QDate(1999, 6, 1); };
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(4));
    // Settings and table are written before start(), so that the program comes up with them in
    // place.
    TestDir::write(
        "TRUCK.DT4",
        categoryFile(4, {{"1/1/1995", "b", "5"}, {"2/1/1995", "c", "10"}, {"3/1/1995", "a", "7"}}));
    f.start();
    Sorter window(f.state, f.window.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Option 3 is the cost and "Sort(2)" the descending direction, so 10, 7, 5 brings up the rows
    // c, a, b. The checks read the table of the main window, which shows that the sort reached the
    // display and not just the data.
    click(window.option(4, 3));
    QCOMPARE(window.sortColumn(), 3);
    click(window.findChild<QRadioButton*>("Sort(2)"));
    QTest::mouseClick(window.findChild<QPushButton*>("SortButton"), Qt::LeftButton);
    QCOMPARE(f.shown(1, 2), QString("c"));
    QCOMPARE(f.shown(2, 2), QString("a"));
    QCOMPARE(f.shown(3, 2), QString("b"));
    QCOMPARE(f.state.DataChanged, 1);
    QTest::mouseClick(window.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    // Closing resets the chosen column to 0, a value that no option has.
    QCOMPARE(window.sortColumn(), 0);
    QVERIFY(!window.isVisible());
    QVERIFY(f.box.unexpected.isEmpty());
}

// Ascending litres per 100 km go from the most miles per gallon to the
// least; the proportional units keep the order of the file's figures.
void TestTableSort::economyInShownUnits_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("expected");
    // Litres per 100 km fall as miles per gallon rise: 20, 30 and 40 MPG are about 11.8, 7.8 and
    // 5.9. Ascending therefore begins with 40 mpg. The fill-up without an economy is not part of
    // this reversal and stays last both ways.
    QTest::newRow("L/100 km ascending")
        << "Metric" << false << 1 << QStringList{"40 mpg", "30 mpg", "20 mpg", "none"};
    QTest::newRow("L/100 km descending")
        << "Metric" << false << 2 << QStringList{"20 mpg", "30 mpg", "40 mpg", "none"};
    QTest::newRow("MPG (Imp.) ascending")
        << "Imperial" << false << 1 << QStringList{"20 mpg", "30 mpg", "40 mpg", "none"};
    // Per hour the 0-gallon fill-up does have a figure, 0 / 300 = 0, and so comes first. The
    // others follow with 5 / 200, 5 / 150 and 5 / 100 gallons per hour, an order that the change
    // to litres does not affect.
    QTest::newRow("litres per hour ascending")
        << "Metric" << true << 1 << QStringList{"none", "40 mpg", "30 mpg", "20 mpg"};
}

void TestTableSort::economyInShownUnits()
{
    QFETCH(QString, units);
    QFETCH(bool, hour);
    QFETCH(int, direction);
    QFETCH(QStringList, expected);
    // A 0-gallon fill-up (no economy) first, then 20, 40 and 30 MPG.
    Session s(1,
              {{"1/1/1995", "0", "300", "0", "1", "none"},
               {"1/2/1995", "0", "100", "5", "1", "20 mpg"},
               {"1/3/1995", "0", "200", "5", "2", "40 mpg"},
               {"1/4/1995", "0", "150", "5", "1", "30 mpg"}},
              hour);
    // Set after the first load but before the sort, which works out its keys in these units. The
    // rows in the file stay in miles and gallons.
    s.state.settings[44] = units;
    TableSort::sortCategory(s.state, 8, direction);
    QCOMPARE(s.column(6), expected);
    QVERIFY(s.box.shown.isEmpty());
}

void TestTableSort::captionsInShownUnits_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("hour");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("fuel, Metric") << "Metric" << false << 1
                                  << QStringList{"Date",       "Start Km",          "End Km",
                                                 "Litres",     "Cost Per Litre",    "Notes",
                                                 "Kilometres", "Litres Per 100 Km", "Cost Per Km"};
    // Imperial changes only the captions that speak of gallons; distances stay in miles.
    QTest::newRow("fuel, Imperial") << "Imperial" << false << 1
                                    << QStringList{"Date",
                                                   "Start Mile",
                                                   "End Mile",
                                                   "Imp. Gallons",
                                                   "Cost Per Imp. Gallon",
                                                   "Notes",
                                                   "Miles",
                                                   "Miles Per Imp. Gallon",
                                                   "Cost Per Mile"};
    // With hours the distance captions no longer depend on the units, while gallons still become
    // litres.
    QTest::newRow("fuel, Metric hours")
        << "Metric" << true << 1
        << QStringList{"Date",  "Start Hour", "End Hour",        "Litres",       "Cost Per Litre",
                       "Notes", "Hours",      "Litres Per Hour", "Cost Per Hour"};
    QTest::newRow("maintenance, Metric")
        << "Metric" << false << 2
        << QStringList{"Date Scheduled", "Date Done", "Km Scheduled", "Km Done",
                       "Description",    "Mechanic",  "Cost",         "Notes"};
    QTest::newRow("repairs, Metric")
        << "Metric" << false << 3
        << QStringList{"Date", "Km", "Service Performed", "Mechanic", "Cost", "Notes"};
    QTest::newRow("insurance, Metric")
        << "Metric" << false << 4 << QStringList{"Date", "Description", "Cost"};
}

void TestTableSort::captionsInShownUnits()
{
    QFETCH(QString, units);
    QFETCH(bool, hour);
    QFETCH(int, category);
    QFETCH(QStringList, captions);
    ScriptedMessageBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    state.settings[25] = hour ? "Hour" : "Mile";
    state.settings[44] = units;
    state.CurrentCategory = category;
    // The window is never shown here: the captions must be complete as soon as it is constructed,
    // from the units, the hour setting and the category set before.
    Sorter window(state, nullptr);
    QStringList shown;
    for (int i = 1; i <= captions.size(); ++i)
        shown << window.option(category, i)->text();
    QCOMPARE(shown, captions);
    QVERIFY(box.shown.isEmpty());
}

// The .moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestTableSort)
#include "tst_tablesort.moc"
