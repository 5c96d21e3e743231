#include "components/print/PrinterFont.h"
#include "components/print/QPrinterSurface.h"
#include "components/print/RecordingSurface.h"
#include "data/Failure.h"
#include "data/Settings.h"
#include "data/SettingsSlots.h"
#include "tests/support/common/PdfText.h"
#include "tests/support/common/TestDir.h"

#include <QPrinter>
#include <QtTest>

class TestPrintSurface : public QObject {
    Q_OBJECT

private slots:
    void currentPositionFollowsTheText();
    void tabsGoByWidthsOfX();
    void aFullPageGoesOnOverTheNext();
    void printerFailuresAreRaised();
    void printerFontFallback_data();
    void printerFontFallback();
    void printsToAPdfFile();
    void anUnwritablePdfIsAPrinterError();
};

void TestPrintSurface::currentPositionFollowsTheText()
{
    RecordingSurface s;
    s.setFontSize(12);
    s.print("Title");
    QCOMPARE(s.currentX(), 5 * 120);
    s.setFontSize(10);
    s.print("x");
    // The line is as tall as its tallest text.
    s.endLine();
    QCOMPARE(s.currentX(), 0);
    // The 10 point "x" alone would give 240; the 12 point "Title" on the same line makes it 288.
    QCOMPARE(s.currentY(), 12 * 24);
    // An empty line is one line of the current font.
    s.endLine();
    QCOMPARE(s.currentY(), 12 * 24 + 10 * 24);
    s.printRightAligned(2000, "abc");
    QCOMPARE(s.currentX(), 2000);
    // "abc" is 300 wide, so it starts at 1700 and ends at 2000, where the position stays.
    QCOMPARE(s.texts().last().x, 2000 - 300);
    QCOMPARE(s.textWidth("abcd"), 400);
    QCOMPARE(s.textHeight(), 240);
    QCOMPARE(s.log().first(), QString("font p1 Arial 12"));
    QCOMPARE(s.log().at(1), QString("text p1 (0,0) Arial 12 \"Title\""));
}

void TestPrintSurface::tabsGoByWidthsOfX()
{
    RecordingSurface s;
    s.print("Start Date:");
    s.tab(20);
    // Columns count from 1, so column 20 starts after 19 widths. "Start Date:" ends at 1100, so it
    // still lies ahead on this line.
    QCOMPARE(s.currentX(), 19 * 100);
    s.print("1/1/1995");
    // From beyond the column, the next line.
    s.tab(5);
    // The date ended at 1900 + 800 = 2700, past column 5 at 400, so the tab went down a line and
    // then to the column.
    QCOMPARE(s.currentX(), 400);
    QCOMPARE(s.currentY(), 240);
    QCOMPARE(s.xWidths(2.5), 250);
}

void TestPrintSurface::aFullPageGoesOnOverTheNext()
{
    // Lines start at 0, 240, 480 and 720. A fifth at 960 would end at 1200, below the page.
    RecordingSurface s(QSize(5000, 1000));
    for (int i = 0; i < 5; ++i) {
        s.print(QString::number(i));
        s.endLine();
    }
    // Four lines of 240 fit on 1000 twips, the fifth starts page 2.
    QCOMPARE(s.line(1, 720), QStringList{"3"});
    QCOMPARE(s.line(2, 0), QStringList{"4"});
    QCOMPARE(s.page(), 2);
    s.newPage();
    // 760 + 240 is exactly 1000, which still fits, so the text stays on page 3.
    s.printAt(100, 760, "foot");
    s.endDocument();
    QCOMPARE(s.texts().last().page, 3);
    QCOMPARE(s.log().last(), QString("end p3"));
}

void TestPrintSurface::printerFailuresAreRaised()
{
    RecordingSurface s;
    // Lets the first print through and makes the second fail.
    s.failAt = 1;
    s.print("a");
    try {
        s.print("b");
        QFAIL("no failure");
    } catch (const Failure& f) {
        QCOMPARE(f.number, FailureNumber::PrinterError);
        QCOMPARE(f.text, QString("Printer error"));
    }
    // The document can still be ended after a failure, but printing after the end raises one too.
    s.endDocument();
    QVERIFY_THROWS_EXCEPTION(Failure, s.print("after the end"));
    s.abort();
    // Aborting a document that has ended adds nothing to the log.
    QCOMPARE(s.log().last(), QString("end p1"));
}

void TestPrintSurface::printerFontFallback_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<QString>("sizeAfter");
    QTest::newRow("empty") << ""
                           << ""
                           << "Arial"
                           << "10";
    QTest::newRow("too small") << ""
                               << "2"
                               << "Arial"
                               << "10";
    // A size out of range becomes 10, not the nearest limit, and the valid name is kept: the two
    // settings are repaired separately.
    QTest::newRow("too large") << "Courier New"
                               << "40"
                               << "Courier New"
                               << "10";
    QTest::newRow("not a number") << "Arial"
                                  << "big"
                                  << "Arial"
                                  << "10";
    // The limits 4 and 30 are themselves valid.
    QTest::newRow("smallest") << "Times New Roman"
                              << "4"
                              << "Times New Roman"
                              << "4";
    QTest::newRow("largest") << "Arial"
                             << "30"
                             << "Arial"
                             << "30";
    // A valid size keeps its text as it was, leading blank included.
    QTest::newRow("half points") << "Arial"
                                 << " 10.5"
                                 << "Arial"
                                 << " 10.5";
}

void TestPrintSurface::printerFontFallback()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, nameAfter);
    QFETCH(QString, sizeAfter);
    Settings settings;
    settings[Slot::PrinterFontName] = name;
    settings[Slot::PrinterFontSize] = size;
    RecordingSurface s;
    // The values used go three ways: back into the settings, onto the surface, and the size as the
    // return value.
    const double taken = PrinterFont::usePrinterFont(s, settings);
    QCOMPARE(settings[Slot::PrinterFontName], nameAfter);
    QCOMPARE(settings[Slot::PrinterFontSize], sizeAfter);
    QCOMPARE(s.fontName(), nameAfter);
    QCOMPARE(taken, sizeAfter.toDouble());
    QVERIFY(!s.font().bold && !s.font().underline);
}

void TestPrintSurface::printsToAPdfFile()
{
    TestDir dir;
    const QString path = dir.path() + "/surface.pdf";
    {
        // The inner block ends the surface and the printer before the file is read below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPrinterSurface s(printer);
        // A letter page less the margins is wider than 7 inches.
        QVERIFY(s.pageWidth() > 7 * PrintSurface::TwipsPerInch);
        QVERIFY(s.pageHeight() > 9 * PrintSurface::TwipsPerInch);
        s.setFontName("Arial");
        s.setFontSize(10);
        // Liberation Sans stands in for Arial: 10 points take about 11.5
        // points a line, and an "x" is half an em wide.
        QVERIFY(qAbs(s.textHeight() - 230) < 20);
        // Half of 10 points is 5, so ten letters take 50 points, or 1000 twips.
        QVERIFY(qAbs(s.textWidth("xxxxxxxxxx") - 1000) < 30);
        s.setBold(true);
        s.print("Left");
        // Same height as "Left", so both are read back as one line with blanks between.
        s.printAt(s.pageWidth() / 2, 0, "Middle");
        s.endLine();
        s.drawLine(0, s.currentY(), s.pageWidth(), s.currentY());
        s.drawBox(QRect(0, 600, 1440, 720));
        s.newPage();
        s.setBold(false);
        // One text height above the bottom edge, so it just fits. A page break here would make
        // three pages instead of two.
        s.printAt(0, s.pageHeight() - s.textHeight(), "At the foot");
        s.endDocument();
    }
    const QStringList pages = PdfText::pages(path);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QRegularExpression("Left +Middle")));
    QCOMPARE(pages[1].trimmed(), QString("At the foot"));
}

void TestPrintSurface::anUnwritablePdfIsAPrinterError()
{
    TestDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/no such folder/x.pdf");
    // Nothing is raised here although the folder does not exist; the failure is due at the first
    // print.
    QPrinterSurface s(printer);
    // Measuring needs no printing.
    QVERIFY(s.textWidth("abc") > 0);
    try {
        s.print("never");
        QFAIL("no failure");
    } catch (const Failure& f) {
        QCOMPARE(f.number, FailureNumber::PrinterError);
    }
}

// Also creates the application object that has to exist before fonts and printers are used.
QTEST_MAIN(TestPrintSurface)
#include "tst_printsurface.moc"
