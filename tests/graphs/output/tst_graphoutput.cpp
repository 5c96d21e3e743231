/*
 * Prints and copies the graph in black and white and in colour, then examines the resulting PDF
 * page or clipboard picture. The printer dialog is replaced by callbacks queued in
 * dialogs.printers, which set up the printer and return whether the user accepted. Output changes
 * the chart's colours for a while, so after success, cancellation and error alike checkRestored
 * confirms that the window's own look is back.
 */
#include "components/chart/Graph.h"
#include "components/chart/GraphPalette.h"
#include "tests/support/common/PdfText.h"
#include "tests/support/graphs/GraphFiles.h"
#include "tests/support/graphs/GraphProgram.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QtTest>

namespace {
// Pixels whose red, green and blue differ: colour, not grey.
int colouredPixels(const QImage& image)
{
    // Every second pixel in both directions is looked at, about a quarter of the picture, so the
    // result is a sample and not a full count.
    int n = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // A spread of up to 40 still counts as grey: 200, 170, 150 differs by 50 and is
            // counted, 128, 120, 110 differs by 18 and is not.
            if (std::max({c.red(), c.green(), c.blue()}) -
                    std::min({c.red(), c.green(), c.blue()}) >
                40)
                ++n;
        }
    }
    return n;
}

// A point this close to the corner shows the background instead of the chart's drawing.
QColor cornerOf(const QImage& image)
{
    return image.pixelColor(3, 3);
}

// The chart as the window shows it now.
QImage onScreen(Graph& graph)
{
    return graph.grab().toImage();
}

// Answers the printer dialog as if the user had chosen a PDF file and accepted. The path is
// captured by value because the callback runs after this function has returned.
std::function<bool(QPrinter&)> toPdf(const QString& path)
{
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

// The chart is left as the window had it: in colour, on light grey.
void checkRestored(Graph& graph)
{
    QCOMPARE(graph.settings().colorMode(), 1);
    QCOMPARE(graph.settings().background(), 7);
    // The drawn pixel is checked as well as the settings, so the chart must also look restored.
    QCOMPARE(cornerOf(onScreen(graph)), GraphPalette::paletteColour(7));
}
} // namespace

class TestGraphOutput : public QObject {
    Q_OBJECT
private slots:
    void printedToPdf_data();
    void printedToPdf();
    void cancelledPrinterDialogPrintsNothing();
    void printerErrorKeepsTheGreyBackground_data();
    void printerErrorKeepsTheGreyBackground();
    void copiedToTheClipboard_data();
    void copiedToTheClipboard();
};

// Each output in black and white and in colour.
static void colourRows()
{
    // The columns and rows go to the table of whichever _data method is calling.
    QTest::addColumn<bool>("colour");
    QTest::newRow("black and white") << false;
    QTest::newRow("colour") << true;
}

void TestGraphOutput::printedToPdf_data()
{
    colourRows();
}

void TestGraphOutput::printedToPdf()
{
    QFETCH(bool, colour);
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::AllEight));
    const auto before = GraphFiles::snapshot();
    const QString pdf = QDir::current().absoluteFilePath("graph.pdf");
    // Queued before the command runs, because the printer is asked for during trigger().
    p.dialogs.printers.append(toPdf(pdf));
    QAction* command = p.window->findChild<QAction*>(colour ? "MPrintColor" : "MPrintBW");
    command->trigger();
    QCOMPARE(p.dialogs.asked, QStringList{"printer"});
    QVERIFY(p.box.shown.isEmpty());

    const QStringList pages = PdfText::pages(pdf);
    QCOMPARE(pages.size(), 1);
    // The title is found as text in the PDF, which a page printed as a mere picture would not
    // give.
    QVERIFY2(pages[0].contains(p.window->graph()->settings().graphTitle()), qPrintable(pages[0]));
    QVERIFY(PdfText::toImages(pdf, QDir::current().absoluteFilePath("page"), 50));
    const QImage page(QDir::current().absoluteFilePath("page-1.png"));
    QVERIFY(!page.isNull());
    if (colour)
        QVERIFY(colouredPixels(page) > 200);
    else
        QCOMPARE(colouredPixels(page), 0);
    // Paper stays white round the chart, and in colour the chart stands on white.
    QCOMPARE(cornerOf(page), QColor(Qt::white));
    // Setting RUVEX_KEEP_PRINTS to a folder keeps a copy for looking at by eye. The copy comes
    // before the removal below, and QFile::copy does not overwrite an existing file.
    if (const QByteArray keep = qgetenv("RUVEX_KEEP_PRINTS"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + (colour ? "/colour.pdf" : "/bw.pdf"));

    checkRestored(*p.window->graph());
    // The test's own files have to go before the snapshot, or they would count as changes.
    QFile::remove(pdf);
    for (const QString& f : QDir().entryList({"page-*.png"}))
        QFile::remove(f);
    QCOMPARE(GraphFiles::snapshot(), before);
}

void TestGraphOutput::cancelledPrinterDialogPrintsNothing()
{
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::MilesPerGallon));
    const auto before = GraphFiles::snapshot();
    p.dialogs.printers.append([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::current().absoluteFilePath("never.pdf"));
        // The printer is fully set up but the dialog reports a cancel, so a never.pdf in the
        // snapshot would mean that the answer was ignored.
        return false;
    });
    p.window->printGraph(true);
    // A cancel is silent, unlike the printer error below.
    QVERIFY(p.box.shown.isEmpty());
    QCOMPARE(GraphFiles::snapshot(), before);
    checkRestored(*p.window->graph());
}

void TestGraphOutput::printerErrorKeepsTheGreyBackground_data()
{
    colourRows();
}

void TestGraphOutput::printerErrorKeepsTheGreyBackground()
{
    QFETCH(bool, colour);
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::AllEight));
    // The folder does not exist, so the dialog is accepted but the PDF cannot be written.
    p.dialogs.printers.append(toPdf(QDir::current().absoluteFilePath("no/such/folder/g.pdf")));
    p.box.expect(MessageBox::AnswerOk);
    p.window->printGraph(colour);
    QCOMPARE(p.box.texts(),
             QStringList{"Printer cancellation or error.  Cancelling print request..."});
    QCOMPARE(p.box.shown[0].title, QStringLiteral("Ruvex Graphs V3.8"));
    checkRestored(*p.window->graph());
}

void TestGraphOutput::copiedToTheClipboard_data()
{
    colourRows();
}

void TestGraphOutput::copiedToTheClipboard()
{
    QFETCH(bool, colour);
    GraphProgram p;
    p.start();
    QVERIFY(p.build(GraphProgram::TotalExpensesPie));
    // Cleared first, so that a picture left from an earlier row cannot pass for this copy.
    QGuiApplication::clipboard()->clear();
    p.window->findChild<QAction*>(colour ? "MCopyColor" : "MCopyBW")->trigger();
    QVERIFY(p.box.shown.isEmpty());
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(copied.size(), p.window->graph()->size());
    if (colour) {
        QVERIFY(colouredPixels(copied) > 200);
        QCOMPARE(cornerOf(copied), QColor(Qt::white));
    } else {
        QCOMPARE(colouredPixels(copied), 0);
    }
    checkRestored(*p.window->graph());
}

QTEST_MAIN(TestGraphOutput)
#include "tst_graphoutput.moc"
