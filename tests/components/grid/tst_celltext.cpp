#include "CellText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

// A cell's text must come out exactly as the text layout draws it.
class TestCellText : public QObject {
    Q_OBJECT
private slots:
    void drawsAsTheTextLayout_data();
    void drawsAsTheTextLayout();
    void refusesControlCharacters();
};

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

QTEST_MAIN(TestCellText)
#include "tst_celltext.moc"
