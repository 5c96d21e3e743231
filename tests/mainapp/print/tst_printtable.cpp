/*
 * Prints a vehicle's tables to PDF files and reads the text back to check what reached the paper.
 * `Vehicle` writes the data files and settings, `show` loads one category into the state, and
 * `printToPdf` scripts the printer dialog, runs `printTable` and returns the text of each page,
 * which `hasLine` then searches. A test that needs other rows overwrites the category's file after
 * building the `Vehicle` and before calling `show`. The later tests look at the scripted dialogs
 * and message box instead, to see how cancelling and failures are handled.
 */
#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"
#include "mainapp/print/PrintTable.h"
#include "tests/support/common/PdfText.h"
#include "tests/support/common/ScriptedCommonDialogs.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>

using namespace mainapp;

namespace {
// Goes before the rows in each data file written here. It carries its own line end, so rows can be
// appended directly.
const QByteArray Header = "\" 46100\",\" 51000\",\"6/1/1995\"\r\n";

// The eight files of a work truck, as the program writes them (Windows-1252).
QByteArray vehicleFile(int category)
{
    // Each row has eight fields, and blank ones keep their commas, so a row holds seven commas
    // whatever the category. Dropping one would shift the fields after it.
    QStringList rows;
    switch (category) {
    case 1:
        // The last two rows are edge cases: one covers no distance (45760 to 45760), and one has
        // no gallons, so no economy can be worked out for it.
        rows = {
            R"("1/5/1995","45000","45210","10.5","1.099","full tank",,)",
            R"("1/19/1995","45210","45498","13.2","1.119","Shell, I-5",,)",
            R"("2/2/1995","45498","45760","12.4","1.089",,,)",
            R"("2/16/1995","45760","45760","3","1.1","topped up",,)",
            R"("3/2/1995","45760","46100",,"1.099","receipt lost",,)",
        };
        break;
    case 2:
        // The second row holds nothing but a cost. The third has only scheduled values and a
        // description too long for its column, which the test for cut texts depends on.
        rows = {
            R"("3/1/1995","3/4/1995","48000","48120","Oil change","Joe's Garage","29.95","5W30")",
            R"(,,,,,,"12",)",
            R"("6/1/1995",,"51000",,"Tune-up and a very long description of it",,,)",
        };
        break;
    case 3:
        // The é in Café is one byte in Windows-1252 and two in UTF-8, so this row shows whether
        // the encoding survives from file to paper.
        rows = {
            R"("4/2/1995","46500","Brake pads and rotors","Café Motors","245.8","front axle",,)",
            R"("7/9/1995","49800","Muffler","Midas","89",,,)",
        };
        break;
    case 4:
        // From here on the categories share one layout: date, description and cost, then five
        // blank fields. The comma inside the quotes must not split the description.
        rows = {R"("1/1/1995","Six months, full cover","412.5",,,,,)",
                R"("7/1/1995","Six months, full cover","412.5",,,,,)"};
        break;
    case 5:
        rows = {R"("2/1/1995","Registration and plates","86",,,,,)"};
        break;
    case 6:
        rows = {R"("12/20/1994","Bought from a dealer","14995",,,,,)"};
        break;
    case 7:
        rows = {R"("1/14/1995","Car wash","5.5",,,,,)", R"("2/11/1995","Car wash","5.5",,,,,)"};
        break;
    case 8:
        rows = {R"("3/3/1995","Floor mats","39.99",,,,,)"};
        break;
    }
    // Only the rows need converting, as Header is plain ASCII already. The final line end closes
    // the last row, because `join` puts separators only between rows.
    return Header + Text::toWindows1252(rows.join("\r\n") + "\r\n");
}

// The words in order, with blanks of any width between them.
bool hasLine(const QString& page, const QStringList& words)
{
    // The words hold characters that mean something in a pattern, such as the dots and dollar sign
    // of "$/Gal.", so each is escaped. Leave a blank cell out of `words`: its neighbours must then
    // follow each other directly, and a figure printed between them breaks the match.
    QStringList escaped;
    for (const QString& w : words)
        escaped.append(QRegularExpression::escape(w));
    return page.contains(QRegularExpression(escaped.join("\\s+")));
}

struct Vehicle {
    explicit Vehicle(const QString& unit = "Mile")
    {
        // A fixed date keeps the results the same on whatever day the tests run.
        state.today = [] { return QDate(1995, 8, 1); };
        // The array counts from 0 and categories from 1, hence `titles[c - 1]`. These texts come
        // back in the report titles, as in "Maint. Data For: Work truck".
        const char* titles[] = {"Fuel",    "Maint.",   "Repairs",  "Insurance",
                                "License", "Purchase", "Cleaning", "Misc."};
        for (int c = 1; c <= 8; ++c) {
            state.settings[Slot::categoryTitle(c)] = titles[c - 1];
            TestDir::write("TRUCK.DT" + QString::number(c), vehicleFile(c));
        }
        state.settings[Slot::VehicleName] = "Work truck";
        // Must match the TRUCK.DT files written in the loop above. VehicleName, by contrast, is
        // the name expected in the printed title.
        state.settings[Slot::FileBaseName] = "TRUCK";
        state.settings[Slot::Unit] = unit;
        state.settings[Slot::PrinterFontName] = "Arial";
        state.settings[Slot::PrinterFontSize] = "10";
    }

    // Call it after the category's file has its final contents, since the rows are read here. A
    // load that fails is recorded as a test failure and leaves CurrentCategory as it was.
    void show(int category)
    {
        QCOMPARE(LoadCategory(state, category), 0);
        state.CurrentCategory = category;
    }

    // Prints to `name` in the working folder; the pages' texts, and a copy
    // of the file in RUVEX_PRINT_DIR when it is set (to look at).
    QStringList printToPdf(const QString& name)
    {
        const QString path = dir.path() + "/" + name;
        // Stands in for the user in the printer dialog: it picks PDF output to `path` and returns
        // true to accept. It has to be queued before `printTable` asks for a printer.
        dialogs.printers.append([path](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
            return true;
        });
        printTable(state, 2000, dialogs, nullptr);
        const QString keep = qEnvironmentVariable("RUVEX_PRINT_DIR");
        if (!keep.isEmpty()) {
            // QFile::copy does not overwrite, so a copy kept from an earlier run has to go first.
            QFile::remove(keep + "/" + name);
            QFile::copy(path, keep + "/" + name);
        }
        return PdfText::pages(path);
    }

    // The order matters because members are built from top to bottom: `state` is constructed with
    // `box`, so `box` must come before it. The folder comes first and is therefore the last to be
    // destroyed.
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    ScriptedCommonDialogs dialogs;
};
} // namespace

class TestPrintTable : public QObject {
    Q_OBJECT

private slots:
    void eachCategoryPrintsToPdf_data();
    void eachCategoryPrintsToPdf();
    void hourVehicleFuelReport();
    void metricFiveYearFuelReport();
    void numbersOfEveryWidthPrintWhole_data();
    void numbersOfEveryWidthPrintWhole();
    void longTableGoesOverPages();
    void keptPrinterOffersTheNextReportBesideTheLast();
    void nothingWithoutACategory();
    void cancelledSetUpIsQuiet();
    void failingSetUpIsReported();
    void unwritableFileIsAPrinterError();
};

void TestPrintTable::eachCategoryPrintsToPdf_data()
{
    // `lines` need not list every row of the file, and blank cells are left out of them.
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<QStringList>>("lines");
    // The last three figures are worked out from the row. For 1/5, 45210 - 45000 gives 210 miles,
    // 210 / 10.5 gives 20.0 M.P.G., and 10.5 x 1.099 / 210 gives 0.055 a mile. The 3/2 row has no
    // gallons, so 340.0 miles is followed directly by a cost of 0.000.
    QTest::newRow("fuel") << 1 << "Fuel Data For: Work truck"
                          << QStringList{"Date",  "Start Mi.", "End Mi.", "Gal.",  "$/Gal.",
                                         "Notes", "Miles",     "M.P.G.",  "$/Mile"}
                          << QList<QStringList>{
                                 {"1/5/95", "45,000.0", "45,210.0", "10.50", "1.099", "full tank",
                                  "210.0", "20.0", "0.055"},
                                 {"1/19/95", "45,210.0", "45,498.0", "13.20", "1.119", "Shell, I-5",
                                  "288.0", "21.8", "0.051"},
                                 {"2/16/95", "45,760.0", "45,760.0", "3.00", "1.100", "topped up"},
                                 {"3/2/95", "45,760.0", "46,100.0", "1.099", "receipt lost",
                                  "340.0", "0.000"}};
    // The headings take two lines: Date and Mile appear twice in the first, and the second tells
    // them apart as Sched. and Done. Only the start of the long description is expected.
    QTest::newRow("maintenance") << 2 << "Maint. Data For: Work truck"
                                 << QStringList{"Date",        "Date",     "Mile", "Mile",
                                                "Description", "Mechanic", "Cost", "Notes"}
                                 << QList<QStringList>{
                                        {"Sched.", "Done", "Sched.", "Done"},
                                        {"3/1/95", "3/4/95", "48,000.0", "48,120.0", "Oil change",
                                         "Joe's Garage", "$29.95", "5W30"},
                                        {"6/1/95", "51,000.0", "Tune-up and a very long"}};
    QTest::newRow("repairs") << 3 << "Repairs Data For: Work truck"
                             << QStringList{"Date",     "Miles", "Service Performed",
                                            "Mechanic", "Cost",  "Notes"}
                             << QList<QStringList>{
                                    {"4/2/95", "46,500.0", "Brake pads and rotors", "Café Motors",
                                     "$245.80", "front axle"},
                                    {"7/9/95", "49,800.0", "Muffler", "Midas", "$89.00"}};
    // From this category on the title reads "For:" without the word "Data", which the first three
    // reports have.
    QTest::newRow("insurance") << 4 << "Insurance For: Work truck"
                               << QStringList{"Date", "Description", "Cost"}
                               << QList<QStringList>{
                                      {"1/1/95", "Six months, full cover", "$412.50"},
                                      {"7/1/95", "Six months, full cover", "$412.50"}};
    QTest::newRow("license") << 5 << "License For: Work truck"
                             << QStringList{"Date", "Description", "Cost"}
                             << QList<QStringList>{{"2/1/95", "Registration and plates", "$86.00"}};
    QTest::newRow("purchase") << 6 << "Purchase For: Work truck"
                              << QStringList{"Date", "Description", "Cost"}
                              << QList<QStringList>{
                                     {"12/20/94", "Bought from a dealer", "$14,995.00"}};
    QTest::newRow("cleaning") << 7 << "Cleaning For: Work truck"
                              << QStringList{"Date", "Description", "Cost"}
                              << QList<QStringList>{{"1/14/95", "Car wash", "$5.50"},
                                                    {"2/11/95", "Car wash", "$5.50"}};
    QTest::newRow("misc") << 8 << "Misc. For: Work truck"
                          << QStringList{"Date", "Description", "Cost"}
                          << QList<QStringList>{{"3/3/95", "Floor mats", "$39.99"}};
}

void TestPrintTable::eachCategoryPrintsToPdf()
{
    QFETCH(int, category);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(QList<QStringList>, lines);
    Vehicle v;
    v.show(category);
    const QStringList pages = v.printToPdf("category" + QString::number(category) + ".pdf");

    QCOMPARE(pages.size(), 1);
    const QString page = pages[0];
    // Trimmed first, because the extracted text may begin with blanks or empty lines from the page
    // margin.
    QVERIFY2(page.trimmed().startsWith(title), qPrintable(page));
    QVERIFY2(hasLine(page, headings), qPrintable(page));
    for (const QStringList& words : lines)
        QVERIFY2(hasLine(page, words), qPrintable(words.join(' ') + "\n" + page));
    // Long texts are cut inside their columns.
    QVERIFY(!page.contains("description of it"));
    // The program's name and version must be the last printed line, below the table.
    QCOMPARE(page.trimmed().split('\n').last().trimmed(), QString("Ruvex Vehicle Manager, V3.8"));
    QVERIFY(v.box.shown.isEmpty());
    // The printer dialog is shown once, and no other dialog is asked for.
    QCOMPARE(v.dialogs.asked, QStringList{"printer"});
}

void TestPrintTable::hourVehicleFuelReport()
{
    Vehicle v("Hour");
    // Replaces the fuel file the constructor wrote, so it has to come before `show`. From 100 to
    // 104.5 is 4.50 hours; 9 gallons over that is 2.00 G.P.H., and 9 x 1.2 / 4.5 is 2.400 an hour.
    TestDir::write("TRUCK.DT1", Header + "\"1/8/1995\",\"100\",\"104.5\",\"9\",\"1.2\",,,\r\n");
    v.show(1);
    const QStringList pages = v.printToPdf("hours.pdf");
    QCOMPARE(pages.size(), 1);
    QVERIFY(hasLine(pages[0], {"Date", "Start Hr.", "End Hr.", "Gal.", "$/Gal.", "Notes", "Hours",
                               "G.P.H.", "$/Hr."}));
    QVERIFY(hasLine(pages[0],
                    {"1/8/95", "100.00", "104.50", "9.00", "1.200", "4.50", "2.00", "2.400"}));
}

// Five years of weekly fill-ups printed in Metric: every figure on paper is
// the file's, converted to kilometres and litres and then rounded.
void TestPrintTable::metricFiveYearFuelReport()
{
    Vehicle v;
    v.state.settings[Slot::UnitSystem] = "Metric";
    // Keeps the figures as generated, before they are rounded for the file; the checking loop
    // rounds them again in the same way.
    struct FillUp {
        QString date;
        double start, end, gallons, price;
        bool partial;
    };
    QList<FillUp> fillUps;
    QStringList rows;
    double reading = 40123.4;
    for (int r = 1; r <= 260; ++r) {
        // Varies the distance from row to row without random numbers, so each run is the same. For
        // r = 1 it is 250 + 37 + 0.1, which takes the reading from 40123.4 to 40410.5.
        const double end = reading + 250 + (r * 37) % 130 + 0.1 * (r % 10);
        // The dates run weekly from 1/10/2019 to 12/28/2023. Row 1 buys 8 + 1.3 + 0.003 = 9.303
        // gallons at 2.507, and only row 100 is a partial fill-up, marked "P" in the seventh
        // field.
        fillUps.append({Text::shortDate(QDate(2019, 1, 3).addDays(7 * r)), reading, end,
                        8 + (r * 13 % 70) / 10.0 + 0.003, 2.5 + (r * 7 % 150) / 1000.0, r == 100});
        rows.append(QStringLiteral(R"("%1","%2","%3","%4","%5","week %6",%7,)")
                        .arg(fillUps.last().date)
                        .arg(reading, 0, 'f', 1)
                        .arg(end, 0, 'f', 1)
                        .arg(fillUps.last().gallons, 0, 'f', 3)
                        .arg(fillUps.last().price, 0, 'f', 3)
                        .arg(r)
                        .arg(r == 100 ? "\"P\"" : ""));
        // Carries on from the value as written to the file, so each start equals the end of the
        // row before and rounding errors do not build up over 260 rows.
        reading = QString::number(end, 'f', 1).toDouble();
    }
    TestDir::write("TRUCK.DT1", Header + Text::toWindows1252(rows.join("\r\n") + "\r\n"));
    v.show(1);
    const QStringList pages = v.printToPdf("metric.pdf");
    QVERIFY(pages.size() >= 4);
    QVERIFY2(hasLine(pages[0], {"Date", "Start Km", "End Km", "Litres", "$/Litre", "Notes", "Km",
                                "L/100 km", "$/Km"}),
             qPrintable(pages[0]));
    // Rows are looked for in all pages together, as the test does not fix where a page ends.
    const QString all = pages.join('\n');
    const auto number = [](double value, const char* mask) {
        return Text::formatNumber(value, QString::fromLatin1(mask));
    };
    for (int r = 0; r < fillUps.size(); ++r) {
        const FillUp& f = fillUps[r];
        // Goes through text and back to get the number the file holds, which is all the program
        // can read. Using the unrounded figure could change the last printed digit.
        const double start = QString::number(f.start, 'f', 1).toDouble();
        const double end = QString::number(f.end, 'f', 1).toDouble();
        const double gallons = QString::number(f.gallons, 'f', 3).toDouble();
        const double price = QString::number(f.price, 'f', 3).toDouble();
        const double km = (end - start) * Units::KmPerMile;
        const double litres = gallons * Units::LitresPerUsGallon;
        // Litres per 100 km, rounded only at this point. The first row covers 287.1 miles, about
        // 462 km, on 9.303 gallons, about 35.2 litres, which gives 7.6.
        QString economy = number(100 * litres / km, "###,##0.0");
        if (f.partial)
            economy = "Partial";
        // The full fill-up after the partial one counts both.
        if (r > 0 && fillUps[r - 1].partial) {
            // This loop counts from 0, so the partial row is at index 99 and index 100 takes this
            // branch. The distance then runs from the start of the partial row to the end of this
            // one, and the fuel of both rows is added up.
            const double before = QString::number(fillUps[r - 1].start, 'f', 1).toDouble();
            const double bought =
                litres + QString::number(fillUps[r - 1].gallons, 'f', 3).toDouble() *
                             Units::LitresPerUsGallon;
            economy = number(100 * bought / ((end - before) * Units::KmPerMile), "###,##0.0");
        }
        // In the order of the headings. The last figure uses gallons and the price per gallon,
        // since the money spent is the same in either unit system; going through the rounded price
        // per litre would add an error. The week is r + 1 because the rows were numbered from 1.
        const QStringList words{
            Text::formatDate(Text::parseDate(f.date, QDate(2026, 1, 1)), "m/d/yy"),
            number(start * Units::KmPerMile, "###,##0.0"),
            number(end * Units::KmPerMile, "###,##0.0"),
            number(litres, "###,##0.00"),
            number(price / Units::LitresPerUsGallon, "##0.000"),
            QString("week %1").arg(r + 1),
            number(km, "###,##0.0"),
            economy,
            number(gallons * price / km, "###,##0.000")};
        QVERIFY2(hasLine(all, words), qPrintable(words.join(' ')));
    }
    QVERIFY(v.box.shown.isEmpty());
}

void TestPrintTable::numbersOfEveryWidthPrintWhole_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QStringList>>("lines");
    // Wide and narrow rows share one table, so the columns have to suit both. In the second row
    // 100 miles on 12345.678 gallons rounds to 0.0 M.P.G., and 12345.678 x 1.099 / 100 gives
    // 135.679 a mile; the last row goes back to single digits.
    QTest::newRow("fuel")
        << 1
        << QStringList{R"("1/5/1995","45000","45210","10.5","1.099","full tank",,)",
                       R"("1/6/1995","1045400","1045500","12345.678","1.099","big",,)",
                       R"("1/7/1995","123456789","123457789.5","99999.99","999.999",)"
                       R"("every number wide",,)",
                       R"("1/8/1995","5","6","0.5","2.5","small",,)"}
        << QList<QStringList>{
               {"1/5/95", "45,000.0", "45,210.0", "10.50", "1.099", "full tank", "210.0", "20.0",
                "0.055"},
               {"1/6/95", "1,045,400.0", "1,045,500.0", "12,345.68", "1.099", "big", "100.0", "0.0",
                "135.679"},
               {"1/7/95", "123,456,789.0", "123,457,789.5", "99,999.99", "999.999",
                "every number wide", "1,000.5", "0.0", "99,949.915"},
               {"1/8/95", "5.0", "6.0", "0.50", "2.500", "small", "1.0", "2.0", "1.250"}};
    // Here the cost is the wide column, and the dollar sign takes up room in it as well.
    QTest::newRow("repairs")
        << 3
        << QStringList{R"("4/2/1995","46500","Brakes","Joe","1234.56","front axle",,)",
                       R"("5/2/1995","1046500","Engine","Joe","123456.78","rebuilt",,)"}
        << QList<QStringList>{{"4/2/95", "46,500.0", "Brakes", "Joe", "$1,234.56", "front axle"},
                              {"5/2/95", "1,046,500.0", "Engine", "Joe", "$123,456.78", "rebuilt"}};
}

// Every figure is printed whole, as its row holds it, and apart from its
// neighbours (pdftotext keeps words that run into each other together).
void TestPrintTable::numbersOfEveryWidthPrintWhole()
{
    QFETCH(int, category);
    QFETCH(QStringList, rows);
    QFETCH(QList<QStringList>, lines);
    Vehicle v;
    // Overwrites the file the constructor wrote for this category, before `show` reads it.
    TestDir::write("TRUCK.DT" + QString::number(category),
                   Header + Text::toWindows1252(rows.join("\r\n") + "\r\n"));
    v.show(category);
    const QStringList pages = v.printToPdf("widths" + QString::number(category) + ".pdf");
    QCOMPARE(pages.size(), 1);
    for (const QStringList& words : lines)
        QVERIFY2(hasLine(pages[0], words), qPrintable(words.join(' ') + "\n" + pages[0]));
    QVERIFY(v.box.shown.isEmpty());
}

void TestPrintTable::longTableGoesOverPages()
{
    Vehicle v;
    QByteArray rows = Header;
    // The number in each description makes the rows distinct, so the last check can tell that row
    // 150 was reached.
    for (int r = 1; r <= 150; ++r)
        rows += "\"1/14/1995\",\"Car wash " + QByteArray::number(r) + "\",\"5.5\",,,,,\r\n";
    TestDir::write("TRUCK.DT7", rows);
    v.show(7);
    const QStringList pages = v.printToPdf("long.pdf");

    QVERIFY(pages.size() >= 3);
    QVERIFY(pages[0].contains("Cleaning For: Work truck"));
    for (int p = 0; p < pages.size(); ++p) {
        // The closing line belongs on the last page alone: both sides must agree, so it fails if
        // the line is missing there or appears on an earlier page.
        QCOMPARE(pages[p].contains("Ruvex Vehicle Manager, V3.8"), p == pages.size() - 1);
        // Column headings are printed on the first page and not repeated.
        if (p > 0)
            QVERIFY(!pages[p].contains("Description"));
    }
    QVERIFY(hasLine(pages.last(), {"1/14/95", "Car wash 150", "$5.50"}));
}

void TestPrintTable::keptPrinterOffersTheNextReportBesideTheLast()
{
    Vehicle v;
    // Lives through both calls and is passed to each, so the second report starts from a printer
    // that still holds the first one's settings.
    QPrinter printer(QPrinter::HighResolution);
    const QString first = v.dir.path() + "/mine.pdf";
    QString offered;
    v.dialogs.printers.append([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(first);
        return true;
    });
    // Only reads the file name already set and accepts it, as a user would who changes nothing in
    // the dialog.
    v.dialogs.printers.append([&](QPrinter& p) {
        offered = p.outputFileName();
        return true;
    });
    v.show(1);
    printTable(v.state, 2000, v.dialogs, nullptr, printer);
    v.show(2);
    printTable(v.state, 2000, v.dialogs, nullptr, printer);

    // The offered name is the second report's title without its colon, in the folder chosen for
    // the first report.
    QCOMPARE(offered, v.dir.path() + "/Maint. Data For Work truck.pdf");
    // The first file must still hold the fuel report, which shows that the second print did not
    // write over it. `value(0)` gives an empty text when there are no pages, so the check fails
    // instead of reading past the end.
    QVERIFY(PdfText::pages(first).value(0).contains("Fuel Data For: Work truck"));
    QVERIFY(PdfText::pages(offered).value(0).contains("Maint. Data For: Work truck"));
    QVERIFY(v.box.shown.isEmpty());
}

void TestPrintTable::nothingWithoutACategory()
{
    Vehicle v;
    // No table is shown, so `printTable` must return before it opens the printer dialog or reports
    // anything.
    v.state.CurrentCategory = 0;
    printTable(v.state, 2000, v.dialogs, nullptr);
    QVERIFY(v.dialogs.asked.isEmpty());
    QVERIFY(v.box.shown.isEmpty());
}

void TestPrintTable::cancelledSetUpIsQuiet()
{
    Vehicle v;
    v.show(4);
    const QString path = v.dir.path() + "/cancelled.pdf";
    v.dialogs.printers.append([path](QPrinter& p) {
        // A file name is set even though the dialog is then refused. If printing went ahead all
        // the same, the file would exist and the check below would catch it.
        p.setOutputFileName(path);
        return false;
    });
    // Set before printing so that the final check can tell whether the setting was touched.
    v.state.settings[Slot::PrinterFontSize] = "2";
    printTable(v.state, 2000, v.dialogs, nullptr);
    QVERIFY(v.box.shown.isEmpty());
    QVERIFY(!QFile::exists(path));
    // Nothing was printed, so nothing fell back either.
    QCOMPARE(v.state.settings[Slot::PrinterFontSize], QString("2"));
}

void TestPrintTable::failingSetUpIsReported()
{
    Vehicle v;
    v.show(4);
    // The return type is spelled out because the body has no return statement; it would otherwise
    // be deduced as void and not fit a callback that returns bool.
    v.dialogs.printers.append([](QPrinter&) -> bool { raiseFailure(5); });
    // Announced before printing, since the last check wants nothing left in `unexpected`.
    v.box.expect(1);
    printTable(v.state, 2000, v.dialogs, nullptr);
    // The 5 raised in the dialog comes back as the first part of the error number, together with
    // its text.
    QCOMPARE(v.box.texts(), QStringList{"Error preparing table printing:  Invalid procedure call "
                                        "or argument (Error #5-2-0-0) "});
    QCOMPARE(v.box.shown[0].style, 0);
    QVERIFY(v.box.unexpected.isEmpty());
}

void TestPrintTable::unwritableFileIsAPrinterError()
{
    Vehicle v;
    v.show(5);
    v.box.expect(1);
    // The folder does not exist, so the output file cannot be created. Here the dialog itself is
    // accepted and the failure comes afterwards, which leads to a different message from the one
    // for a failing set-up.
    const QStringList pages = v.printToPdf("no such folder/license.pdf");
    QVERIFY(pages.isEmpty());
    QCOMPARE(v.box.texts(),
             QStringList{"Printer cancellation or error.  Cancelling print request..."});
    QVERIFY(v.box.unexpected.isEmpty());
}

// Fonts and QPrinter need a running GUI application, which this macro creates before the tests
// start.
QTEST_MAIN(TestPrintTable)
#include "tst_printtable.moc"
