#include "CellText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

// The glyph table must draw exactly the pixels the text layout draws, or the
// cells of numbers would look unlike those of words beside them.
class TestCellText : public QObject {
    Q_OBJECT
private slots:
    void drawsAsTheTextLayout_data();
    void drawsAsTheTextLayout();
    void leavesWordsToTheTextLayout();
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
    QTest::newRow("grouped, bold left") << "1,234.50" << int(Qt::AlignLeft) << 120 << true;
    QTest::newRow("time and blanks") << " 12:30 " << int(Qt::AlignLeft) << 120 << false;
    // Too wide: clipped to the cell, the right-aligned one showing its end.
    QTest::newRow("clipped left") << "12345678901234567890" << int(Qt::AlignLeft) << 40 << false;
    QTest::newRow("clipped right") << "12345678901234567890" << int(Qt::AlignRight) << 40 << true;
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
    {
        QPainter p(&drawn);
        p.setFont(font);
        QVERIFY(cellText.draw(&p, cell, alignment | Qt::AlignVCenter, text));
    }
    QCOMPARE(drawn, expected);
}

void TestCellText::leavesWordsToTheTextLayout()
{
    QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    CellText cellText;
    for (const QString& text : {QString("Oil filter"), QString("12 km"), QString("5\u20ac")})
        QVERIFY2(!cellText.draw(&p, QRect(0, 0, 100, 20), Qt::AlignLeft, text), qPrintable(text));
}

QTEST_MAIN(TestCellText)
#include "tst_celltext.moc"
