/*
 * Compares button painting pixel by pixel with a reference drawn in the same run, so no stored
 * pictures are needed. One test sets the bevel against Qt's own panel for several sizes, raised
 * and sunken. The other takes one button through a series of states and compares it in each with a
 * new button put into the same state.
 */
#include "mainapp/mainwindow/PanelButton.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <qdrawutil.h>

using namespace mainapp;

// The buttons' bevel is drawn with fills instead of pen lines; it must give
// the pixels of qDrawShadePanel, down to buttons squeezed to nothing.
class TestPanelButton : public QObject {
    Q_OBJECT
private slots:
    void bevelIsTheShadePanel_data();
    void bevelIsTheShadePanel();
    void copiesShowWhatWasDrawn();
};

void TestPanelButton::bevelIsTheShadePanel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("category button") << QSize(236, 27);
    // The bevel is two pixels wide on each side and so needs four in both directions. Sizes of 3,
    // 2 and 1 make opposite edges overlap, where the order of drawing decides the colour.
    QTest::newRow("narrow") << QSize(3, 27);
    QTest::newRow("flat") << QSize(60, 3);
    QTest::newRow("a pixel") << QSize(1, 1);
    QTest::newRow("two by five") << QSize(2, 5);
    QTest::newRow("five by two") << QSize(5, 2);
}

void TestPanelButton::bevelIsTheShadePanel()
{
    QFETCH(QSize, size);
    QPalette colours;
    // Fixed colours keep light, dark and the blue ground apart whatever palette the system has.
    colours.setColor(QPalette::Light, Qt::white);
    colours.setColor(QPalette::Dark, QColor(128, 128, 128));
    for (const bool inset : {false, true}) {
        // Leaves a margin of three pixels around the button, so 236 by 27 becomes 242 by 33.
        // Painting outside the rectangle would change the blue there and fail the comparison.
        QImage expected(size + QSize(6, 6), QImage::Format_RGB32);
        expected.fill(Qt::blue);
        QImage drawn = expected;
        const QRect r(QPoint(3, 3), size);
        {
            // The block ends the painter before the image is compared.
            QPainter painter(&expected);
            // No fill brush is given, so the inside stays blue and drawBevel must leave it alone
            // too.
            qDrawShadePanel(&painter, r, colours, inset, 2);
        }
        {
            QPainter painter(&drawn);
            PanelButton::drawBevel(painter, r, colours, inset);
        }
        QCOMPARE(drawn, expected);
    }
}

void TestPanelButton::copiesShowWhatWasDrawn()
{
    // A button coming back to a state it was painted in shows what a button
    // painting it for the first time shows.
    struct State {
        bool checked;
        QColor colour;
        bool enabled;
    };
    // The fourth and fifth states repeat the first and second. The last has the colour of the
    // first but is disabled, so it must not show the picture of the enabled button.
    const QList<State> states{{false, Qt::lightGray, true}, {true, Qt::black, true},
                              {false, Qt::yellow, true},    {false, Qt::lightGray, true},
                              {true, Qt::black, true},      {false, Qt::lightGray, false}};
    const auto apply = [](PanelButton& button, const State& state) {
        button.resize(236, 27);
        button.setCheckable(true);
        button.setChecked(state.checked);
        button.setEnabled(state.enabled);
        QPalette colours = button.palette();
        colours.setColor(QPalette::Button, state.colour);
        colours.setColor(QPalette::ButtonText, state.checked ? Qt::white : Qt::black);
        button.setPalette(colours);
    };
    const auto painted = [](PanelButton& button) {
        QImage image(button.size(), QImage::Format_RGB32);
        // Green is not among the button colours, so a spot left unpainted stands out.
        image.fill(Qt::green);
        button.render(&image);
        return image;
    };
    // Lives through all states and so carries over what it painted before, while fresh starts anew
    // in each round.
    PanelButton used("&Repairs", nullptr);
    for (const State& state : states) {
        PanelButton fresh("&Repairs", nullptr);
        apply(fresh, state);
        apply(used, state);
        QCOMPARE(painted(used), painted(fresh));
    }
}

QTEST_MAIN(TestPanelButton)
#include "tst_panelbutton.moc"
