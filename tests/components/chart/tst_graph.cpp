/*
 * Drives a Graph widget through its draw actions and judges the results by pixels, layout texts,
 * clipboard contents and PDF pages. The tests put sample settings into the widget with fill(), and
 * these stay a draft until drawGraph() takes them to the screen, the clipboard or a printer.
 * Printing goes either through a QPrinter whose PDF is read back as text and as an image, or
 * through a recording surface whose log is compared. Errors arrive as Failure exceptions, which
 * failureOf() turns into plain numbers.
 */
#include "components/chart/Graph.h"
#include "components/chart/GraphPalette.h"
#include "components/print/RecordingSurface.h"
#include "data/Failure.h"
#include "tests/components/chart/ChartSamples.h"
#include "tests/components/chart/ImageProbe.h"
#include "tests/support/common/PdfText.h"
#include "tests/support/common/TestDir.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using ImageProbe::countIn;

namespace {

// Overwrites the settings as a whole, so a test that changes single settings has to do it after
// this call. The picture on show stays as it is until drawGraph() follows.
void fill(Graph& graph, const GraphSettings& settings)
{
    graph.settings() = settings;
}

// Looks at every second pixel in both directions and stops at the first one whose red, green and
// blue differ. An image without pixels counts as uncoloured.
bool coloured(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return true;
        }
    return false;
}

// A result of 0 means that the action threw no Failure. Exceptions of other types pass through to
// the test.
int failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}

} // namespace

class TestGraph : public QObject {
    Q_OBJECT
private slots:
    // The window shows what the last draw action took, not a chart the
    // program is still filling.
    void showsWhatWasLastDrawn()
    {
        Graph graph;
        QCOMPARE(graph.objectName(), QStringLiteral("Graph"));
        QCOMPARE(graph.accessibleName(), QStringLiteral("Graph"));
        graph.resize(640, 480);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        fill(graph, ChartSamples::yearlyBars(GraphSettings::Bar2D, 1, 5));
        // The bars are in the settings but not drawn yet; colour at this point would mean that
        // painting reads the live settings.
        QVERIFY(!coloured(graph.grab().toImage()));

        graph.drawGraph(Graph::DrawOnScreen);
        QTRY_VERIFY(coloured(graph.grab().toImage()));
        QCOMPARE(graph.shownLayout().texts.first().text, graph.settings().graphTitle());
        const QImage bars = graph.grab().toImage();

        // Only the settings change here. Even a forced repaint must still give the picture grabbed
        // above, pixel for pixel.
        graph.settings().setDataReset(GraphSettings::ResetAll);
        graph.settings().setGraphTitle(QStringLiteral("Half built"));
        graph.repaint();
        QCOMPARE(graph.grab().toImage(), bars);

        graph.drawGraph(Graph::DrawOnScreen);
        // This draw takes the reset settings, so the coloured bars have to go and the description
        // has to follow the new title.
        QTRY_VERIFY(!coloured(graph.grab().toImage()));
        QCOMPARE(graph.accessibleDescription(), QStringLiteral("Half built"));
    }

    void copiesToTheClipboard_data()
    {
        QTest::addColumn<int>("colourMode");
        QTest::addColumn<int>("background");
        QTest::newRow("black and white") << 0 << 7;
        QTest::newRow("colour on white") << 1 << 15;
    }

    void copiesToTheClipboard()
    {
        QFETCH(int, colourMode);
        QFETCH(int, background);
        Graph graph;
        graph.resize(700, 500);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        fill(graph, ChartSamples::expensePie(GraphSettings::Pie3D, {500, 200, 300},
                                             {QStringLiteral("Fuel"), QStringLiteral("Insurance"),
                                              QStringLiteral("Repairs")}));
        graph.settings().setColorMode(colourMode);
        graph.settings().setBackground(background);
        graph.drawGraph(Graph::DrawOnScreen);
        graph.drawGraph(Graph::CopyToClipboard);

        // The copy has the widget's own size. Both pictures are converted to RGB32 before the last
        // check because QImage's equality compares formats as well as pixels.
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(700, 500));
        QCOMPARE(coloured(copied), colourMode == 1);
        // Near the corner only background shows, and it is white in both rows, even in the one
        // that asks for background 7.
        QVERIFY(ImageProbe::near(copied.pixel(3, 3), QColor(Qt::white), 0));
        // the same picture as on screen
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 graph.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void printsToPdf_data()
    {
        QTest::addColumn<int>("printStyle");
        QTest::newRow("black and white") << 0;
        QTest::newRow("colour") << 1;
    }

    void printsToPdf()
    {
        QFETCH(int, printStyle);
        TestDir dir;
        Graph graph;
        graph.resize(800, 500);
        fill(graph, ChartSamples::yearlyBars(GraphSettings::Bar3D, 8, 10, GraphSettings::Stacked));
        graph.settings().setPrintStyle(printStyle);
        // Neither background has a hue of its own, so colour found on the page can only come from
        // the chart.
        graph.settings().setBackground(printStyle ? 15 : 7);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + QStringLiteral("/graph.pdf"));
        printer.setPageOrientation(QPageLayout::Landscape);
        graph.setPrinter(&printer);
        graph.drawGraph(Graph::PrintOnPrinter);

        const QStringList pages = PdfText::pages(printer.outputFileName());
        QCOMPARE(pages.size(), 1);
        // Ten years from 1995 end in 2004, which gives the first and last labels and the date
        // range looked for here.
        for (const QString& text :
             {QStringLiteral("Blue Van: Total Annual Expenses"), QStringLiteral("`95"),
              QStringLiteral("`04"), QStringLiteral("Depreciation"),
              QStringLiteral("01/01/1995 - 12/31/2004")})
            QVERIFY2(pages[0].contains(text), qPrintable(text));
        QVERIFY(
            PdfText::toImages(printer.outputFileName(), dir.path() + QStringLiteral("/page"), 50));
        const QImage page(dir.path() + QStringLiteral("/page-1.png"));
        // Needed before the colour check: coloured() returns false for an image that failed to
        // load, which would satisfy the black and white row.
        QVERIFY(!page.isNull());
        QCOMPARE(coloured(page), printStyle == 1);
        // The eighth set is the last of the stack, so its colour shows that the whole pile reached
        // the paper. The tolerance of 12 allows for shades shifted on the way through the PDF.
        if (printStyle == 1)
            QVERIFY(countIn(page, page.rect(), GraphPalette::setColour(8), 12) > 50);
    }

    // On paper, too, no word of the chart touches another: the words as
    // poppler finds them on the printed page of a 2000-point line graph.
    void printedWordsStayApart()
    {
        TestDir dir;
        Graph graph;
        graph.resize(900, 600);
        fill(graph, ChartSamples::fuelLine(2000));
        graph.settings().setGraphStat(15);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + QStringLiteral("/line.pdf"));
        printer.setPageOrientation(QPageLayout::Landscape);
        graph.setPrinter(&printer);
        graph.drawGraph(Graph::PrintOnPrinter);

        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), printer.outputFileName(), QStringLiteral("-")});
        QVERIFY(tool.waitForFinished(60000));
        const QString html = QString::fromUtf8(tool.readAllStandardOutput());
        // Captures the four edges of a word and then its text, in the order in which the rectangle
        // below is built.
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        QList<QPair<QRectF, QString>> words;
        for (auto m = word.globalMatch(html); m.hasNext();) {
            const auto w = m.next();
            words.append({QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                 QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                          w.captured(5)});
        }
        // Without this floor the pair check below would pass on an empty list, for instance if the
        // tool's output had another form.
        QVERIFY2(words.size() > 40, qPrintable(QString::number(words.size())));
        for (int i = 0; i < words.size(); ++i)
            for (int j = i + 1; j < words.size(); ++j) {
                // Boxes may share a sliver as long as it is under 0.3 in one direction: 4 wide by
                // 0.2 high passes, 0.5 by 0.5 fails. Separate boxes intersect in an empty
                // rectangle of width 0.
                const QRectF both = words[i].first.intersected(words[j].first);
                QVERIFY2(both.width() < 0.3 || both.height() < 0.3,
                         qPrintable(words[i].second + QStringLiteral(" / ") + words[j].second));
            }
    }

    // The chart fills the page's width, as high as the window is for its
    // width, and ends the document.
    void printsAcrossThePage()
    {
        Graph graph;
        graph.resize(800, 400);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        fill(graph, ChartSamples::fuelLine(100));
        RecordingSurface surface(QSize(15000, 11000));
        graph.print(surface);
        // The window is half as high as it is wide, so a width of 15000 gives a height of 15000 *
        // 400 / 800 = 7500.
        QCOMPARE(surface.log(), QStringList({QStringLiteral("picture p1 (0,0)-(15000,7500)"),
                                             QStringLiteral("end p1")}));
        QVERIFY(surface.finished());

        RecordingSurface failing;
        failing.failAt = 1;
        QCOMPARE(failureOf([&] { graph.print(failing); }), FailureNumber::PrinterError);
    }

    void failuresOfTheDrawActions()
    {
        Graph graph;
        fill(graph, ChartSamples::fuelLine(10));
        // 3 is none of the draw actions, and it must be refused as a bad value rather than
        // ignored.
        QCOMPARE(failureOf([&] { graph.drawGraph(3); }), FailureNumber::InvalidPropertyValue);
        // No printer has been set yet at this point, so this call has to stay ahead of
        // setPrinter().
        QCOMPARE(failureOf([&] { graph.drawGraph(Graph::PrintOnPrinter); }),
                 FailureNumber::PrinterError);
        TestDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder is never created, so the PDF cannot be opened for writing, and this must
        // surface as a printer error too.
        printer.setOutputFileName(dir.path() + QStringLiteral("/no such folder/graph.pdf"));
        graph.setPrinter(&printer);
        QCOMPARE(failureOf([&] { graph.drawGraph(Graph::PrintOnPrinter); }),
                 FailureNumber::PrinterError);
        QVERIFY(!QFile::exists(printer.outputFileName()));
    }
};

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
