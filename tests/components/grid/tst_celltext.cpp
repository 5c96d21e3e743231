#include "components/grid/CellText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

// A cell's text must come out exactly as the text layout draws it.
class TestCellText : public QObject {
    Q_OBJECT
private slots:
    void drawsAsTheTextLayout_data();
    void drawsAsTheTextLayout();
    void refusesControlCharacters();
    void copiesWhatItDrew_data();
    void copiesWhatItDrew();
    void copiesOnlyWhatMatches_data();
    void copiesOnlyWhatMatches();
};

namespace {

// A screen of a table: white, with one cell of `background` whose text is
// drawn by `draw`; `ratio` device pixels to a pixel of the layout (2 on a
// screen scaled to twice the size).
QImage screen(const QRect& cell, const QColor& background,
              const std::function<void(QPainter&)>& draw, QPointF shift = {}, qreal ratio = 1)
{
    QImage image(QSize(200, 60) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(shift);
    p.fillRect(cell, background);
    draw(p);
    return image;
}

QFont cellFont(bool bold)
{
    QFont font = QGuiApplication::font();
    font.setBold(bold);
    font.setPointSizeF(9.6);
    return font;
}

} // namespace

void TestCellText::drawsAsTheTextLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("bold");
    QTest::newRow("date, left") << "1/5/1995" << int(Qt::AlignLeft) << 120 << false;
    QTest::newRow("reading, right") << "45210.0" << int(Qt::AlignRight) << 120 << false;
    QTest::newRow("negative cost, bold") << "-12.345" << int(Qt::AlignRight) << 120 << true;
    QTest::newRow("cost, bold left") << "$1,234.50" << int(Qt::AlignLeft) << 120 << true;
    QTest::newRow("time and blanks") << " 12:30 " << int(Qt::AlignLeft) << 120 << false;
    // Too wide: clipped to the cell, the right-aligned one showing its end.
    QTest::newRow("clipped left") << "12345678901234567890" << int(Qt::AlignLeft) << 40 << false;
    QTest::newRow("clipped right") << "12345678901234567890" << int(Qt::AlignRight) << 40 << true;
    // Words, laid out once and kept: kerning ("AV", "To"), a ligature ("fi"),
    // text from right to left and a character of another font.
    QTest::newRow("kerned words") << "AVATAR To Ty" << int(Qt::AlignLeft) << 120 << false;
    QTest::newRow("ligature, right") << "Oil filter" << int(Qt::AlignRight) << 120 << true;
    QTest::newRow("word clipped right") << "Waxing the WAGON" << int(Qt::AlignRight) << 40 << false;
    QTest::newRow("right to left")
        << "\u05e9\u05dc\u05d5\u05dd abc" << int(Qt::AlignRight) << 120 << false;
    QTest::newRow("euro sign") << "5 \u20ac" << int(Qt::AlignLeft) << 120 << true;
}

void TestCellText::drawsAsTheTextLayout()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, width);
    QFETCH(bool, bold);
    QFont font = QGuiApplication::font();
    font.setBold(bold);
    font.setPointSizeF(9.6);
    const QRect cell(3, 2, width, 18);
    QImage expected(160, 24, QImage::Format_ARGB32_Premultiplied);
    QImage drawn(expected.size(), expected.format());
    expected.fill(Qt::white);
    drawn.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setFont(font);
        p.drawText(cell, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    CellText cellText;
    // Twice: the second time from what the first kept.
    QImage scratch(expected.size(), expected.format());
    for (QImage* image : {&scratch, &drawn}) {
        QPainter p(image);
        p.setFont(font);
        QVERIFY(cellText.draw(&p, cell, alignment | Qt::AlignVCenter, text));
    }
    QCOMPARE(drawn, expected);
}

void TestCellText::refusesControlCharacters()
{
    QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    CellText cellText;
    QVERIFY(!cellText.draw(&p, QRect(0, 0, 100, 20), Qt::AlignLeft, "two\nlines"));
    QVERIFY(!cellText.draw(&p, QRect(0, 0, 100, 20), Qt::AlignLeft, "a\tb"));
}

void TestCellText::copiesWhatItDrew_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("background");
    QTest::newRow("reading, right")
        << "45210.0" << int(Qt::AlignRight) << false << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("date, left, bold")
        << "12/31/1999" << int(Qt::AlignLeft) << true << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("words, highlighted") << "Oil filter, AVATAR" << int(Qt::AlignLeft) << false
                                        << QColor(Qt::white) << QColor(48, 140, 198);
    QTest::newRow("column colours")
        << "-12.345" << int(Qt::AlignRight) << true << QColor(200, 0, 0) << QColor(255, 255, 192);
}

void TestCellText::copiesWhatItDrew()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, bold);
    QFETCH(QColor, pen);
    QFETCH(QColor, background);
    alignment |= Qt::AlignVCenter;
    CellText cellText;
    // Drawn once in one row, then in another row further down and across:
    // the second comes from the pixels of the first.
    const QRect first(3, 2, 150, 18);
    const QRect second(40, 31, 150, 18);
    for (const QRect& cell : {first, second}) {
        const QImage expected = screen(cell, background, [&](QPainter& p) {
            p.setFont(cellFont(bold));
            p.setPen(pen);
            p.drawText(cell.adjusted(3, 0, -3, 0), alignment | Qt::TextSingleLine, text);
        });
        const QImage drawn = screen(cell, background, [&](QPainter& p) {
            p.setFont(cellFont(bold));
            p.setPen(pen);
            QVERIFY(
                cellText.draw(&p, cell.adjusted(3, 0, -3, 0), alignment, text, {background, cell}));
        });
        QCOMPARE(drawn, expected);
    }
    QCOMPARE(cellText.copied(), 1);
}

void TestCellText::copiesOnlyWhatMatches_data()
{
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<int>("copied");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QFont>("laterFont");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QFont font = cellFont(false);
    QTest::newRow("the same") << black << white << QPointF() << false << 1 << 1.0 << font;
    QTest::newRow("another background")
        << black << QColor(Qt::yellow) << QPointF() << false << 0 << 1.0 << font;
    QTest::newRow("another pen") << QColor(Qt::red) << white << QPointF() << false << 0 << 1.0
                                 << font;
    QTest::newRow("moved a whole pixel")
        << black << white << QPointF(1, 2) << false << 1 << 1.0 << font;
    QTest::newRow("moved half a pixel")
        << black << white << QPointF(0.5, 0) << false << 0 << 1.0 << font;
    // The first paint drew only part of the text: nothing was kept of it.
    QTest::newRow("first paint clipped") << black << white << QPointF() << true << 0 << 1.0 << font;
    // A pixel of the layout is four of the screen's: nothing is kept, and the
    // text is drawn as the text layout draws it there.
    // After the table's font changed, no pixels of the old font come back,
    // even where the text lands on the very same place (the same glyphs
    // drawn without edge smoothing).
    QFont sharp = font;
    sharp.setStyleStrategy(QFont::NoAntialias);
    QTest::newRow("another font") << black << white << QPointF() << false << 0 << 1.0 << sharp;
    QTest::newRow("scaled screen") << black << white << QPointF() << false << 0 << 2.0 << font;
}

void TestCellText::copiesOnlyWhatMatches()
{
    QFETCH(QColor, pen);
    QFETCH(QColor, background);
    QFETCH(QPointF, shift);
    QFETCH(bool, clipped);
    QFETCH(int, copied);
    QFETCH(qreal, ratio);
    QFETCH(QFont, laterFont);
    const QString text = "1,234.50";
    const QRect cell(3, 2, 150, 18);
    const QRect textRect = cell.adjusted(3, 0, -3, 0);
    const int alignment = Qt::AlignRight | Qt::AlignVCenter;
    CellText cellText;
    screen(
        cell, Qt::white,
        [&](QPainter& p) {
            p.setFont(cellFont(false));
            if (clipped)
                p.setClipRect(cell.adjusted(0, 0, -20, 0));
            cellText.draw(&p, textRect, alignment, text, {Qt::white, cell});
        },
        {}, ratio);
    const QImage expected = screen(
        cell, background,
        [&](QPainter& p) {
            p.setFont(laterFont);
            p.setPen(pen);
            p.drawText(textRect, alignment | Qt::TextSingleLine, text);
        },
        shift, ratio);
    const QImage drawn = screen(
        cell, background,
        [&](QPainter& p) {
            p.setFont(laterFont);
            p.setPen(pen);
            cellText.draw(&p, textRect, alignment, text, {background, cell});
        },
        shift, ratio);
    QCOMPARE(cellText.copied(), copied);
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestCellText)
#include "tst_celltext.moc"
