/*
 * Prints small hand-made tables through TablePrinter onto a RecordingSurface and checks the
 * recorded texts, positions, fonts and message boxes instead of paper. A Job holds what one
 * printout needs: a test picks the category, changes settings, fills rows, calls print() and then
 * reads the surface back. Lines are compared as one joined string, in which a cell that prints
 * nothing leaves no trace, so position checks look at the single entries and count 100 twips a
 * character. No Job is shared between tests.
 */
#include "components/print/RecordingSurface.h"
#include "data/AppState.h"
#include "data/SettingsSlots.h"
#include "mainapp/print/PrintLayout.h"
#include "mainapp/print/TablePrinter.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

using namespace mainapp;

namespace {
// On the recording surface a character of 10 points is 100 twips wide and a
// line 240 high; the title (12 points) takes 288, a page 15120.
constexpr int TitleLine = 288;
constexpr int Line = 240;
// "Date" and "Mile" stand twice because this is only the upper of two heading lines; the lower
// one, "Sched. Done Sched. Done", tells the pairs apart.
const QString MaintenanceHeading = "Date Date Mile Mile Description Mechanic Cost Notes";

// Counts instead of keeping a flag, so that an unmatched call shows: a busy state left on ends
// above 0, one switched off twice ends below 0.
struct BusyCount : WindowHooks {
    int busy = 0;
    void setBusy(bool on) override { busy += on ? 1 : -1; }
};

// One printout with its own state, settings and surface. The state keeps a pointer to this
// object's ui, so a copied Job would still report to the ui of the first one.
struct Job {
    explicit Job(int category)
    {
        state.ui = &ui;
        // A fixed date keeps anything worked out from today the same on every run.
        state.today = [] { return QDate(2024, 6, 1); };
        state.CurrentCategory = category;
        const char* titles[] = {"Fuel",    "Maint.",   "Repairs",  "Insurance",
                                "License", "Purchase", "Cleaning", "Misc."};
        // Categories count from 1, the array from 0: category 4 gets titles[3], "Insurance", which
        // the title line then prints as "Insurance For: Work truck".
        for (int c = 1; c <= 8; ++c)
            state.settings[Slot::categoryTitle(c)] = titles[c - 1];
        state.settings[Slot::VehicleName] = "Work truck";
        state.settings[Slot::PrinterFontName] = "Arial";
        state.settings[Slot::PrinterFontSize] = "10";
    }

    // Rows and fields both count from 1. Cells go in as text, as a user would have typed them, and
    // a list shorter than the table's columns leaves the later cells untouched, so a test can stop
    // at the last field it cares about.
    void row(int r, const QStringList& fields)
    {
        for (int f = 1; f <= fields.size(); ++f)
            state.CategoryData(f, r) = FieldValue::text(fields[f - 1]);
    }

    // tableRows is the row count handed to the printer as the table's size. The default is far
    // more than the tests fill, so a report normally ends through empty rows; pass a smaller
    // number to make the table's end stop it.
    void print(int tableRows = 2000)
    {
        TablePrinter(state, surface, tableRows).print();
        // Checked after every printout, including those that fail or are cancelled. On failure
        // QCOMPARE leaves only this helper, and the calling test goes on with its own checks.
        QCOMPARE(ui.busy, 0);
    }

    // The texts of the first data line and those after it, one line apart.
    int firstRow() const { return TitleLine + Line * (state.CurrentCategory == 2 ? 2 : 1); }
    QString lineAt(int page, int y) const { return surface.line(page, y).join(' '); }
    QString rowLine(int k) const { return lineAt(1, firstRow() + k * Line); }
    // Compares whole texts on all pages. A text that was cut to its column is therefore not found
    // under its full wording.
    bool printed(const QString& text) const
    {
        for (const auto& e : surface.texts())
            if (e.text == text)
                return true;
        return false;
    }

    // The order matters: state is built from box, so box must come before it, and members are
    // destroyed in reverse, so box and ui are still there while state goes.
    TestDir dir;
    ScriptedMessageBox box;
    BusyCount ui;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    RecordingSurface surface;
};
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table of
// rows for the slot of the same name. A test with such a table runs once per row, and QFETCH must
// name the columns exactly as addColumn did.
class TestTablePrinter : public QObject {
    Q_OBJECT

private slots:
    void printerFontFallsBackAndStays();
    void maintenanceHasTwoHeadingLines_data();
    void maintenanceHasTwoHeadingLines();
    void emptyRowsPrintEmptyLinesAndThreeEndTheReport();
    void aRowWithOnlyACostIsNotPrinted();
    void longTextsAreCutWellInsideTheirColumn();
    void cutToFit_data();
    void cutToFit();
    void fuelColumnsAreComputed_data();
    void fuelColumnsAreComputed();
    void unitsOfEveryPrintedColumn_data();
    void unitsOfEveryPrintedColumn();
    void widenedKilometreColumnsKeepTwoBlanks();
    void numbersPrintWholeWithoutOverlap_data();
    void numbersPrintWholeWithoutOverlap();
    void theLastRowOfTheTableEndsTheReport();
    void footerOnTheLastPageOnly_data();
    void footerOnTheLastPageOnly();
    void printerErrorDropsTheJob();
    void otherFailuresAskToGoOn_data();
    void otherFailuresAskToGoOn();
};

void TestTablePrinter::printerFontFallsBackAndStays()
{
    Job job(4);
    // Neither setting is usable as given: the name is empty and a size of 2 is not accepted. They
    // are read again after printing, so the replacements must be stored in the settings and not
    // just used for this one job.
    job.state.settings[Slot::PrinterFontName] = "";
    job.state.settings[Slot::PrinterFontSize] = "2";
    job.row(1, {"1/5/1995", "Policy", "412.5"});
    job.print();

    QCOMPARE(job.state.settings[Slot::PrinterFontName], QString("Arial"));
    QCOMPARE(job.state.settings[Slot::PrinterFontSize], QString("10"));
    // The texts are taken by index in printing order: 0 is the title, 1 to 3 are the headings, 4
    // to 6 the cells of row 1. The row lies at 528, which is 288 for the title plus 240 for one
    // heading line. One more heading would shift every later index.
    const auto texts = job.surface.texts();
    QCOMPARE(texts[0].toString(),
             QString("text p1 (0,0) Arial 12 bold underline \"Insurance For: Work truck\""));
    QCOMPARE(texts[1].toString(), QString("text p1 (0,288) Arial 10 bold underline \"Date\""));
    QCOMPARE(job.rowLine(0), QString("1/5/95 Policy $412.50"));
    QCOMPARE(texts[4].toString(), QString("text p1 (0,528) Arial 10 \"1/5/95\""));
    // Description at a tenth, cost at eight tenths of the width.
    QCOMPARE(texts[5].x, 1152);
    QCOMPARE(texts[6].x, 9216);
    QCOMPARE(texts.last().toString(),
             QString("text p1 (0,14928) Arial 8 \"Ruvex Vehicle Manager, V3.8\""));
    QCOMPARE(job.surface.log().last(), QString("end p1"));
    QVERIFY(job.box.shown.isEmpty());
}

void TestTablePrinter::maintenanceHasTwoHeadingLines_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("first");
    QTest::newRow("miles") << "Mile" << MaintenanceHeading;
    QTest::newRow("hours") << "Hour"
                           << "Date Date Hour Hour Description Mechanic Cost Notes";
}

void TestTablePrinter::maintenanceHasTwoHeadingLines()
{
    QFETCH(QString, unit);
    QFETCH(QString, first);
    Job job(2);
    job.state.settings[Slot::Unit] = unit;
    job.row(1, {"3/1/1995", "3/4/1995", "48000", "48120", "Oil change", "Joe's", "29.95", "5W30"});
    job.print();

    QCOMPARE(job.lineAt(1, 0), QString("Maint. Data For: Work truck"));
    QCOMPARE(job.lineAt(1, TitleLine), first);
    QCOMPARE(job.lineAt(1, TitleLine + Line), QString("Sched. Done Sched. Done"));
    // Hour readings print with two decimals, distances with one, so the same 48000 is expected as
    // "48,000.00" or "48,000.0" depending on the unit.
    const QString readings = unit == "Hour" ? "48,000.00 48,120.00" : "48,000.0 48,120.0";
    QCOMPARE(job.rowLine(0), "3/1/95 3/4/95 " + readings + " Oil change Joe's $29.95 5W30");
    // For this category firstRow() is 288 + 2 * 240 = 768. All texts above it, title and both
    // heading lines, must be bold and underlined, and everything from there down, the footer
    // included, must be neither.
    for (const auto& e : job.surface.texts()) {
        const bool heading = e.y < job.firstRow();
        QCOMPARE(e.font.bold, heading);
        QCOMPARE(e.font.underline, heading);
    }
}

void TestTablePrinter::emptyRowsPrintEmptyLinesAndThreeEndTheReport()
{
    // Row 3 stays empty between filled rows, while rows 5 to 7 are empty together. The first case
    // must leave a gap, the second must end the report before row 8.
    Job job(3);
    job.row(1, {"1/5/1995", "45100", "Brakes"});
    job.row(2, {"2/5/1995", "45200", "Muffler"});
    job.row(4, {"4/5/1995", "45400", "Tyres"});
    // After three empty rows nothing more is printed.
    job.row(8, {"8/5/1995", "45800", "Never printed"});
    job.print();

    // The heights come to 0, 288, 528, 768, 1248 and 14928. The missing 1008 is the empty row 3:
    // nothing is printed there, yet it takes its line and row 4 does not move up.
    QCOMPARE(job.surface.lineHeights(1),
             (QList<int>{0, TitleLine, job.firstRow(), job.firstRow() + Line,
                         job.firstRow() + 3 * Line, 15120 - 192}));
    QCOMPARE(job.rowLine(2), QString());
    QCOMPARE(job.rowLine(3), QString("4/5/95 45,400.0 Tyres"));
    QVERIFY(!job.printed("Never printed"));
}

void TestTablePrinter::aRowWithOnlyACostIsNotPrinted()
{
    Job job(2);
    // Rows 1 and 3 each have one date and one reading, on the scheduled and on the done side, and
    // either is enough to print. Row 2 has neither date nor reading; its description and cost do
    // not save it, but it still takes up a line.
    job.row(1, {"3/1/1995", "", "48000", "", "Oil change"});
    job.row(2, {"", "", "", "", "Only a cost", "", "12"});
    job.row(3, {"", "6/1/1995", "", "50000", "Tune-up"});
    job.print();

    QCOMPARE(job.rowLine(0), QString("3/1/95 48,000.0 Oil change"));
    QCOMPARE(job.rowLine(1), QString());
    QCOMPARE(job.rowLine(2), QString("6/1/95 50,000.0 Tune-up"));
    QVERIFY(!job.printed("Only a cost"));
    QVERIFY(!job.printed("$12.00"));
}

void TestTablePrinter::longTextsAreCutWellInsideTheirColumn()
{
    Job job(1);
    const QString notes(60, QChar('n'));
    job.row(1, {"1/5/1995", "45000", "45210", "10.5", "1.099", notes});
    Job simple(8);
    const QString description = QString(90, QChar('d'));
    simple.row(1, {"1/5/1995", description, "5"});
    job.print();
    simple.print();

    // Notes from 0.33 to 0.72 of 11520 twips: 4493 twips, 44.93 characters.
    // The 45th no longer fits; the text keeps the first 42.
    QCOMPARE(job.surface.texts()[15].text, notes.left(42));
    // The description has 80.64 characters; it keeps 78.
    const auto cut = simple.surface.texts()[5];
    QCOMPARE(cut.text, description.left(78));
    // The kept text ends at 1152 + 7800 = 8952, below 9016, so at least two characters stay free
    // before the cost column at 9216.
    QVERIFY(cut.x + 78 * 100 < 9216 - 200);
}

void TestTablePrinter::cutToFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kept");
    // A text exactly as wide as the column is kept whole. Otherwise it is cut to three characters
    // fewer than the position of the first one that no longer fits: at 500 the 6th fails and 3
    // remain, at 250 the 3rd fails and nothing remains.
    QTest::newRow("fits") << "abcde" << 500 << "abcde";
    QTest::newRow("one over") << "abcdef" << 500 << "abc";
    QTest::newRow("nothing left") << "abcdef" << 250 << "";
    QTest::newRow("empty") << "" << 0 << "";
}

void TestTablePrinter::cutToFit()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, kept);
    RecordingSurface s;
    QCOMPARE(TablePrinter::cutToFit(s, text, width), kept);
}

void TestTablePrinter::fuelColumnsAreComputed_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("printed");
    // The last three columns are computed: 45210 - 45000 = 210 miles, 210 / 10.5 = 20 miles a
    // gallon, and 10.5 * 1.099 / 210 = 0.05495, printed as 0.055.
    QTest::newRow("fill-up") << "Mile"
                             << QStringList{"1/5/1995", "45000", "45210", "10.5", "1.099", "full"}
                             << "1/5/95 45,000.0 45,210.0 10.50 1.099 full 210.0 20.0 0.055";
    // A "P" in the seventh field replaces only the mileage figure by "Partial"; distance and cost
    // per mile are still computed.
    QTest::newRow("partial fill-up")
        << "Mile" << QStringList{"1/5/1995", "45000", "45210", "10.5", "1.099", "top-up", "P"}
        << "1/5/95 45,000.0 45,210.0 10.50 1.099 top-up 210.0 Partial 0.055";
    // With "M" the word "Missed" is printed even though there are no readings, and distance and
    // cost stay blank.
    QTest::newRow("after a missed fill-up, no readings")
        << "Mile" << QStringList{"1/5/1995", "", "", "10.5", "1.099", "", "M"}
        << "1/5/95 10.50 1.099 Missed";
    // Equal readings give a distance of 0, by which nothing can be divided: all three computed
    // columns stay blank, the distance too.
    QTest::newRow("equal readings")
        << "Mile" << QStringList{"1/6/1995", "45210", "45210", "10", "1.1"}
        << "1/6/95 45,210.0 45,210.0 10.00 1.100";
    // Without gallons the distance is still known and the cost comes to 0.000, but the mileage is
    // left blank. The string shows this only by having two figures after the price instead of
    // three.
    QTest::newRow("no gallons") << "Mile" << QStringList{"1/7/1995", "45210", "45400", "", "1.1"}
                                << "1/7/95 45,210.0 45,400.0 1.100 190.0 0.000";
    // For hours the rate is turned round, gallons per hour instead of miles per gallon: 9 / 4.5 =
    // 2.00, and 2 * 1.2 = 2.400 dollars an hour.
    QTest::newRow("hours") << "Hour" << QStringList{"1/8/1995", "100", "104.5", "9", "1.2"}
                           << "1/8/95 100.00 104.50 9.00 1.200 4.50 2.00 2.400";
    QTest::newRow("hours, equal readings")
        << "Hour" << QStringList{"1/9/1995", "100", "100", "9", "1.2"}
        << "1/9/95 100.00 100.00 9.00 1.200";
    QTest::newRow("hours, no gallons") << "Hour" << QStringList{"1/9/1995", "100", "102", "", "1.2"}
                                       << "1/9/95 100.00 102.00 1.200 2.00 0.000";
}

void TestTablePrinter::fuelColumnsAreComputed()
{
    QFETCH(QString, unit);
    QFETCH(QStringList, fields);
    QFETCH(QString, printed);
    Job job(1);
    job.state.settings[Slot::Unit] = unit;
    job.row(1, fields);
    // The table's requests being stopped changes nothing on paper.
    job.state.FetchStopped = true;
    job.print();
    QCOMPARE(job.rowLine(0), printed);
    const QString heading = unit == "Hour" ? "Date Start Hr. End Hr. Gal. $/Gal. Notes Hours "
                                             "G.P.H. $/Hr."
                                           : "Date Start Mi. End Mi. Gal. $/Gal. Notes Miles "
                                             "M.P.G. $/Mile";
    QCOMPARE(job.lineAt(1, TitleLine), heading);
}

void TestTablePrinter::unitsOfEveryPrintedColumn_data()
{
    // "units" is the system chosen for the printout, "unit" whether the readings are miles or
    // hours. The cells are given in miles and US gallons in every row; only the expected strings
    // are converted, and hour readings are the same in all systems.
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("printed");
    const QStringList fillUp{"1/5/1995", "45000", "45210", "10.5", "1.099", "full"};
    // 45000 mi are 72420.48 km, 45210 mi 72758.44224 km; 10.5 US gal are
    // 39.7468 l or 8.7431 imp. gal; $1.099/US gal is $0.29033/l or
    // $1.31984/imp. gal. 210 mi (337.96224 km) on 10.5 gal: 20 MPG, 24.0190
    // MPG (Imp.), 235.21458 / 20 = 11.7607 L/100 km; $0.05495/mi, $0.034144/km.
    QTest::newRow("Metric fuel") << "Metric"
                                 << "Mile" << 1 << fillUp
                                 << "Date Start Km End Km Litres $/Litre Notes Km L/100 km $/Km"
                                 << "1/5/95 72,420.5 72,758.4 39.75 0.290 full 338.0 11.8 0.034";
    QTest::newRow("Metric partial fill-up")
        << "Metric"
        << "Mile" << 1 << (QStringList(fillUp) << "P")
        << "Date Start Km End Km Litres $/Litre Notes Km L/100 km $/Km"
        << "1/5/95 72,420.5 72,758.4 39.75 0.290 full 338.0 Partial 0.034";
    // 10 US gal are 37.8541 l; $1.1/gal is $0.29059/l.
    QTest::newRow("Metric, equal readings")
        << "Metric"
        << "Mile" << 1 << QStringList{"1/6/1995", "45210", "45210", "10", "1.1"}
        << "Date Start Km End Km Litres $/Litre Notes Km L/100 km $/Km"
        << "1/6/95 72,758.4 72,758.4 37.85 0.291";
    QTest::newRow("Imperial fuel")
        << "Imperial"
        << "Mile" << 1 << fillUp
        << "Date Start Mi. End Mi. Imp. Gal. $/Imp. Gal. Notes Miles MPG (Imp.) $/Mile"
        << "1/5/95 45,000.0 45,210.0 8.74 1.320 full 210.0 24.0 0.055";
    // 9 US gal are 34.0687 l or 7.4941 imp. gal; $1.2/gal is $0.31701/l or
    // $1.44114/imp. gal; 2 GPH are 7.5708 l or 1.6653 imp. gal an hour.
    QTest::newRow("Metric hours") << "Metric"
                                  << "Hour" << 1
                                  << QStringList{"1/8/1995", "100", "104.5", "9", "1.2"}
                                  << "Date Start Hr. End Hr. Litres $/Litre Notes Hours L/Hr. $/Hr."
                                  << "1/8/95 100.00 104.50 34.07 0.317 4.50 7.57 2.400";
    QTest::newRow("Imperial hours")
        << "Imperial"
        << "Hour" << 1 << QStringList{"1/8/1995", "100", "104.5", "9", "1.2"}
        << "Date Start Hr. End Hr. Imp. Gal. $/Imp. Gal. Notes Hours Imp. GPH $/Hr."
        << "1/8/95 100.00 104.50 7.49 1.441 4.50 1.67 2.400";
    // 48000 mi are 77248.512 km, 48120 mi 77441.63328 km.
    const QStringList service{"3/1/1995",   "3/4/1995", "48000", "48120",
                              "Oil change", "Joe's",    "29.95", "5W30"};
    QTest::newRow("Metric maintenance")
        << "Metric"
        << "Mile" << 2 << service << "Date Date Km Km Description Mechanic Cost Notes"
        << "3/1/95 3/4/95 77,248.5 77,441.6 Oil change Joe's $29.95 5W30";
    QTest::newRow("Imperial maintenance: miles stay")
        << "Imperial"
        << "Mile" << 2 << service << MaintenanceHeading
        << "3/1/95 3/4/95 48,000.0 48,120.0 Oil change Joe's $29.95 5W30";
    QTest::newRow("Metric maintenance, hours")
        << "Metric"
        << "Hour" << 2 << service << "Date Date Hour Hour Description Mechanic Cost Notes"
        << "3/1/95 3/4/95 48,000.00 48,120.00 Oil change Joe's $29.95 5W30";
    // 45100 mi are 72581.4144 km.
    QTest::newRow("Metric repairs")
        << "Metric"
        << "Mile" << 3 << QStringList{"1/5/1995", "45100", "Brakes", "Joe", "120"}
        << "Date Km Service Performed Mechanic Cost Notes"
        << "1/5/95 72,581.4 Brakes Joe $120.00";
}

// Every printed figure in the units chosen, converted from the file's value
// and formatted whole; the captions say the units and fit their columns.
void TestTablePrinter::unitsOfEveryPrintedColumn()
{
    QFETCH(QString, units);
    QFETCH(QString, unit);
    QFETCH(int, category);
    QFETCH(QStringList, fields);
    QFETCH(QString, heading);
    QFETCH(QString, printed);
    Job job(category);
    job.state.settings[Slot::UnitSystem] = units;
    job.state.settings[Slot::Unit] = unit;
    job.row(1, fields);
    job.print();
    QCOMPARE(job.lineAt(1, TitleLine), heading);
    QCOMPARE(job.rowLine(0), printed);
    // The figures, and the captions in other units than the file's (those
    // the printout has in US too are laid out as there).
    Job us(category);
    us.state.settings[Slot::Unit] = unit;
    us.row(1, fields);
    us.print();
    const QStringList own = us.surface.line(1, TitleLine);
    for (const int y : {TitleLine, job.firstRow()}) {
        QList<RecordingSurface::Entry> line;
        for (const auto& e : job.surface.texts())
            if (e.y == y)
                line.append(e);
        // Each text must end before the next one starts. Only a heading that the US printout also
        // contains may run over; figures and newly worded captions get no such exception. The last
        // text of a line has no neighbour and is not checked here.
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            QVERIFY2(line[i].x + 100 * int(line[i].text.size()) <= line[i + 1].x ||
                         (y == TitleLine && own.contains(line[i].text)),
                     qPrintable(line[i].text));
    }
    QVERIFY(job.box.shown.isEmpty());
}

// Readings past 100,000 km are wider than the reading columns: each widened
// column keeps two blanks (200 twips at 10 points here) before the next
// figure, so a row never reads "132,202.0132,664.2".
void TestTablePrinter::widenedKilometreColumnsKeepTwoBlanks()
{
    Job job(1);
    job.state.settings[Slot::UnitSystem] = "Metric";
    // 82149.2 mi are 132,206.27 km, 82436.4 mi 132,668.47 km; 12.3 US gal are
    // 46.56 l.
    job.row(1, {"2/28/2025", "82149.2", "82436.4", "12.3", "3.24", "trip"});
    job.print();
    QCOMPARE(job.rowLine(0), QString("2/28/25 132,206.3 132,668.5 46.56 0.856 trip 462.2 10.1 "
                                     "0.086"));
    QList<RecordingSurface::Entry> line;
    for (const auto& e : job.surface.texts())
        if (e.y == job.firstRow())
            line.append(e);
    // Entries 1 to 3 are the two readings and the litres. "132,206.3" has 9 characters, so the
    // second reading must start at least 900 + 200 = 1100 twips after the first.
    for (qsizetype i = 1; i <= 3; ++i)
        QVERIFY2(line[i].x + 100 * int(line[i].text.size()) + 200 <= line[i + 1].x,
                 qPrintable(line[i].text + " runs into " + line[i + 1].text));
}

void TestTablePrinter::numbersPrintWholeWithoutOverlap_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("printed");
    QTest::newRow("fill-up as usual")
        << 1 << QStringList{"1/5/1995", "45000", "45210", "10.5", "1.099", "full"}
        << "1/5/95 45,000.0 45,210.0 10.50 1.099 full 210.0 20.0 0.055";
    // A huge amount over a single mile stretches several columns at once: 1 / 12345.678 rounds to
    // 0.0, and 12345.678 * 1.099 / 1 gives 13,567.900 in the narrow last column.
    QTest::newRow("12345.678 gallons")
        << 1 << QStringList{"1/5/1995", "12345", "12346", "12345.678", "1.099", "big tank"}
        << "1/5/95 12,345.0 12,346.0 12,345.68 1.099 big tank 1.0 0.0 13,567.900";
    QTest::newRow("readings past a million")
        << 1 << QStringList{"1/6/1995", "1045400", "1045500", "10", "1.1", "x"}
        << "1/6/95 1,045,400.0 1,045,500.0 10.00 1.100 x 100.0 10.0 0.110";
    QTest::newRow("every number wide")
        << 1 << QStringList{"1/7/1995", "123456789", "123457789.5", "99999.99", "999.999", "n"}
        << "1/7/95 123,456,789.0 123,457,789.5 99,999.99 999.999 n 1,000.5 0.0 99,949.915";
    // The widened figures take their room from the notes: 28 of the 60 characters remain, where
    // ordinary figures leave 42. The numbers themselves must never be cut.
    QTest::newRow("wide numbers, long notes")
        << 1 << QStringList{"1/7/1995", "123456789", "123457789.5",
                            "99999.99", "999.999",   QString(60, QChar('n'))}
        << "1/7/95 123,456,789.0 123,457,789.5 99,999.99 999.999 " + QString(28, QChar('n')) +
               " 1,000.5 0.0 99,949.915";
    QTest::newRow("repair cost in the thousands")
        << 3 << QStringList{"4/2/1995", "46500", "Brakes", "Joe", "1234.56", "front axle"}
        << "4/2/95 46,500.0 Brakes Joe $1,234.56 front axle";
    QTest::newRow("maintenance cost and readings")
        << 2 << QStringList{"3/1/1995", "3/4/1995", "1048000",  "1048120",
                            "Oil",      "Joe",      "12345.67", "5W30"}
        << "3/1/95 3/4/95 1,048,000.0 1,048,120.0 Oil Joe $12,345.67 5W30";
}

// A printed number is the whole figure of the row, formatted; a figure wider
// than its column widens it and the text columns give way, so no text runs
// into the next.
void TestTablePrinter::numbersPrintWholeWithoutOverlap()
{
    QFETCH(int, category);
    QFETCH(QStringList, fields);
    QFETCH(QString, printed);
    Job job(category);
    job.row(1, fields);
    job.print();
    QCOMPARE(job.rowLine(0), printed);
    QList<RecordingSurface::Entry> line;
    for (const auto& e : job.surface.texts())
        if (e.y == job.firstRow())
            line.append(e);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const int end = line[i].x + 100 * int(line[i].text.size());
        // The last text has no neighbour, so it is measured against the surface's width and must
        // not run off the paper.
        const int next = i + 1 < line.size() ? line[i + 1].x : RecordingSurface::Width;
        QVERIFY2(end <= next, qPrintable(line[i].text));
    }
    QVERIFY(job.box.shown.isEmpty());
}

void TestTablePrinter::theLastRowOfTheTableEndsTheReport()
{
    Job job(5);
    for (int r = 1; r <= 60; ++r)
        job.row(r, {"1/5/1995", "Plate " + QString::number(r), "20"});
    // The table is declared smaller than what is filled in. Rows 51 to 60 hold data, so only the
    // row limit, not a run of empty rows, can stop the report after row 50.
    job.print(50);
    QCOMPARE(job.rowLine(49), QString("1/5/95 Plate 50 $20.00"));
    QVERIFY(!job.printed("Plate 51"));
}

void TestTablePrinter::footerOnTheLastPageOnly_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastOnPage2");
    // Page 1 takes 60 rows under the headings, page 2 63.
    QTest::newRow("three pages") << 150 << 123;
    // The 123rd row fills the foot of page 2: the footer goes on page 3.
    QTest::newRow("footer alone") << 123 << 123;
}

void TestTablePrinter::footerOnTheLastPageOnly()
{
    QFETCH(int, rows);
    QFETCH(int, lastOnPage2);
    Job job(7);
    for (int r = 1; r <= rows; ++r)
        job.row(r, {"1/5/1995", "Wash " + QString::number(r), "5"});
    job.print();

    const auto texts = job.surface.texts();
    int footers = 0;
    // The loop covers all pages, so a footer printed at the foot of page 1 or 2 as well would fail
    // either on its page or on the count.
    for (const auto& e : texts) {
        if (e.text == TablePrinter::footer()) {
            ++footers;
            QCOMPARE(e.page, 3);
            QCOMPARE(e.y, 15120 - 192);
        }
        // No headings again on later pages.
        if (e.text == "Date")
            QCOMPARE(e.page, 1);
    }
    QCOMPARE(footers, 1);
    QCOMPARE(job.lineAt(1, job.firstRow() + 59 * Line), QString("1/5/95 Wash 60 $5.00"));
    QCOMPARE(job.lineAt(2, 0), QString("1/5/95 Wash 61 $5.00"));
    // Row 123 starts at 62 * 240 = 14880 and ends at 15120, the very foot of the page. The footer
    // would start at 14928, inside that row, and so has to move to a page of its own.
    QCOMPARE(job.lineAt(2, 62 * Line), "1/5/95 Wash " + QString::number(lastOnPage2) + " $5.00");
    QCOMPARE(job.surface.page(), 3);
    QCOMPARE(job.surface.log().last(), QString("end p3"));
}

void TestTablePrinter::printerErrorDropsTheJob()
{
    Job job(6);
    job.row(1, {"1/5/1995", "Bought", "9000"});
    // The failing call is picked by number, so a change in the calls the printer makes before this
    // cell means choosing the number anew.
    job.surface.failAt = 14; // the description of row 1
    job.box.expect(1);
    job.print();

    QCOMPARE(job.box.texts(),
             QStringList{"Printer cancellation or error.  Cancelling print request..."});
    QCOMPARE(job.box.shown[0].style, 0);
    QCOMPARE(job.box.shown[0].title, QString("Ruvex V3.8"));
    QVERIFY(job.box.unexpected.isEmpty());
    // The job must be dropped, not finished: the log ends with "abort" instead of "end", and
    // neither the failing cell nor the footer reaches the paper.
    QCOMPARE(job.surface.log().last(), QString("abort p1"));
    QVERIFY(!job.printed("Bought"));
    QVERIFY(!job.printed(TablePrinter::footer()));
}

void TestTablePrinter::otherFailuresAskToGoOn_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << 1;
    QTest::newRow("Cancel") << 2;
}

void TestTablePrinter::otherFailuresAskToGoOn()
{
    QFETCH(int, answer);
    Job job(3);
    job.row(1, {"1/5/1995", "45100", "Brakes", "Joe's", "120", "front"});
    job.row(2, {"2/5/1995", "45200", "Muffler", "Joe's", "80"});
    job.surface.failAt = 28; // the mechanic of row 2
    // With this number the printer asks whether to go on instead of dropping the job at once; the
    // number also appears in the message.
    job.surface.failNumber = 57;
    job.box.expect(answer);
    job.print();

    QCOMPARE(job.box.texts(),
             QStringList{"Error while printing:  Device I/O error (Error #57-7-2-4) Press \"OK\" "
                         "to continue, or \"Cancel\" to terminate printing"});
    QCOMPARE(job.box.shown[0].style, 49);
    QCOMPARE(job.box.shown[0].title, QString("Ruvex Error"));
    QVERIFY(job.box.unexpected.isEmpty());
    // The cost is the cell right after the failing one. After OK it is printed and the report runs
    // on to its footer; after Cancel both are missing.
    QCOMPARE(job.printed("$80.00"), answer == 1);
    QCOMPARE(job.printed(TablePrinter::footer()), answer == 1);
    int mechanics = 0;
    for (const auto& e : job.surface.texts())
        mechanics += e.text == "Joe's";
    // Only row 1's mechanic is there: going on skips the failed text and does not try it again.
    QCOMPARE(mechanics, 1);
    // Unlike a printer error, Cancel ends the document normally, so what was already printed is
    // kept.
    QCOMPARE(job.surface.log().last(), QString("end p1"));
}

// Supplies main() with the application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestTablePrinter)
#include "tst_tableprinter.moc"
