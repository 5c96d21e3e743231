/*
 * Checks the About window: its texts, the accent colour it reads from settings slot 8, the ways to
 * close it and its place on the screen. A test builds a Fixture, sets the slot or scripts a
 * message answer if it needs to, and then constructs and shows the window, since the colour and
 * any error message come from opening it. Controls are looked up by object name, and positions are
 * compared with the available area of the screen.
 */
#include "components/about/About.h"
#include "data/AppState.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void captionsAndTexts();
    void panelTakesAccentColour_data();
    void panelTakesAccentColour();
    void badColourIsReportedAndWindowStillOpens_data();
    void badColourIsReportedAndWindowStillOpens();
    void closeCaption();
    void closes_data();
    void closes();
    void topOffsetIsNineHundredTwips();
    void placedBelowMainWindow_data();
    void placedBelowMainWindow();
    void centredOnScreenWithoutMainWindow();
};

namespace {

// The order of the members matters: state is constructed with a reference to box, so box has to
// exist first and is destroyed last.
struct Fixture {
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};

// Stops the run with the control's name when it is missing, so callers can use the pointer at
// once.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A palette colour shows only if the widget fills its own background. Without that an invalid
// QColor is returned, which equals none of the expected colours.
QColor panelColour(About& about)
{
    auto* panel = child<QWidget>(about, "Panel3D1");
    return panel->autoFillBackground() ? panel->palette().color(QPalette::Window) : QColor();
}

// The available geometry leaves out areas the desktop reserves, such as a task bar.
QRect screenArea(QWidget& w)
{
    return w.screen()->availableGeometry();
}

} // namespace

void TestAbout::captionsAndTexts()
{
    TestDir dir;
    Fixture f;
    About about(f.state, nullptr);
    about.show();
    QCOMPARE(about.objectName(), QString("About"));
    QCOMPARE(about.windowTitle(), QString("About This Software"));
    auto* title = child<QLabel>(about, "Panel3D5");
    QCOMPARE(title->text(), QString("Ruvex Vehicle Manager"));
    QCOMPARE(title->font().family(), QString("Times New Roman"));
    // A lower limit and not an exact size.
    QVERIFY(title->font().pointSize() >= 18);
    QCOMPARE(child<QLabel>(about, "Label2")->text(), QString("Version:"));
    QCOMPARE(child<QLabel>(about, "Label1")->text(), QString("3.8"));
    // The caption and the version read as one line.
    const QRect caption = child<QLabel>(about, "Label2")->geometry();
    const QRect version = child<QLabel>(about, "Label1")->geometry();
    // Two pixels of play, since the labels may differ in height.
    QVERIFY(qAbs(caption.center().y() - version.center().y()) <= 2);
    QVERIFY(caption.right() < version.left());
    QVERIFY(!child<QLabel>(about, "Picture2")->pixmap().isNull());
    auto* close = child<QPushButton>(about, "CloseButton");
    QCOMPARE(close->text(), QString("Continue"));
    QVERIFY(close->isDefault());
    QVERIFY(f.box.shown.isEmpty());
}

void TestAbout::panelTakesAccentColour_data()
{
    QTest::addColumn<QString>("slot8");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("empty slot is black") << "" << QColor(0, 0, 0);
    // The number is red + 256 * green + 65536 * blue, so 255 is pure red. The leading blank in
    // some rows must not disturb the reading.
    QTest::newRow("red in the low byte") << " 255" << QColor(255, 0, 0);
    QTest::newRow("green") << " 65280" << QColor(0, 255, 0);
    QTest::newRow("navy") << " 8388608" << QColor(0, 0, 128);
    QTest::newRow("dark green, no blank") << "16384" << QColor(0, 64, 0);
    // 32 * 65536 + 64 * 256 + 128 = 2113664, which is blue 32, green 64, red 128; swapping red and
    // blue would show here.
    QTest::newRow("mixed") << " 2113664" << QColor(128, 64, 32);
    QTest::newRow("white") << "16777215" << QColor(255, 255, 255);
}

void TestAbout::panelTakesAccentColour()
{
    QFETCH(QString, slot8);
    QFETCH(QColor, expected);
    TestDir dir;
    Fixture f;
    // Has to be set before the window is constructed, or the window would open with the old
    // colour.
    f.state.settings[8] = slot8;
    About about(f.state, nullptr);
    about.show();
    QCOMPARE(panelColour(about), expected);
    QVERIFY(f.box.shown.isEmpty());
}

void TestAbout::badColourIsReportedAndWindowStillOpens_data()
{
    QTest::addColumn<QString>("slot8");
    // The largest valid colour is 16777215, 24 bits all set; this number is above it and -1 is
    // below 0.
    QTest::newRow("above 24 bits") << "99999999";
    QTest::newRow("negative") << "-1";
}

void TestAbout::badColourIsReportedAndWindowStillOpens()
{
    QFETCH(QString, slot8);
    TestDir dir;
    Fixture f;
    f.state.settings[8] = slot8;
    // Scripts one answer in advance, because the message appears while the window is being opened.
    f.box.expect(1);
    About about(f.state, nullptr);
    about.show();
    QCOMPARE(f.box.texts(), QStringList{"Error loading 'About' form:  Overflow (Error #6-3-0-0) "});
    QCOMPARE(f.box.shown[0].title, QString("Ruvex Error"));
    QVERIFY(f.box.unexpected.isEmpty());
    QVERIFY(about.isVisible());
    // The bad colour must not keep the rest of the window from being filled in.
    QCOMPARE(child<QLabel>(about, "Label1")->text(), QString("3.8"));
}

void TestAbout::closeCaption()
{
    TestDir dir;
    Fixture f;
    About about(f.state, nullptr);
    // The caption can be set before the window is shown and, as below, changed while it is open.
    about.setCloseCaption("OK");
    about.show();
    QCOMPARE(child<QPushButton>(about, "CloseButton")->text(), QString("OK"));
    about.setCloseCaption("Continue");
    QCOMPARE(child<QPushButton>(about, "CloseButton")->text(), QString("Continue"));
}

void TestAbout::closes_data()
{
    QTest::addColumn<int>("key"); // 0: click the button
    QTest::newRow("button") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestAbout::closes()
{
    QFETCH(int, key);
    TestDir dir;
    Fixture f;
    About about(f.state, nullptr);
    about.show();
    // Input is sent only once the window is really on the screen; events sent earlier could be
    // lost.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (key == 0)
        QTest::mouseClick(child<QPushButton>(about, "CloseButton"), Qt::LeftButton);
    else
        QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(!about.isVisible());
    QVERIFY(f.box.shown.isEmpty());
}

// There are 1440 twips to an inch, so the offset in pixels is 900 * dpi / 1440: 60 at 96 dpi, 75
// at 120, 90 at 144 and 45 at 72.
void TestAbout::topOffsetIsNineHundredTwips()
{
    QCOMPARE(About::topOffset(96), 60);
    QCOMPARE(About::topOffset(120), 75);
    QCOMPARE(About::topOffset(144), 90);
    QCOMPARE(About::topOffset(72), 45);
}

void TestAbout::placedBelowMainWindow_data()
{
    QTest::addColumn<int>("mainTop");
    QTest::addColumn<bool>("fitsOnScreen");
    QTest::newRow("main window at the top") << 0 << true;
    QTest::newRow("main window lower down") << 90 << true;
    // A main window near the bottom would push the button off the screen.
    QTest::newRow("main window near the bottom") << 2000 << false;
}

void TestAbout::placedBelowMainWindow()
{
    QFETCH(int, mainTop);
    QFETCH(bool, fitsOnScreen);
    TestDir dir;
    Fixture f;
    QWidget main;
    const QRect area = screenArea(main);
    // The minimum holds the main window 50 pixels above the bottom of the screen at the lowest, so
    // the row with 2000 works on a screen of any height.
    main.setGeometry(area.left() + 10, area.top() + std::min(mainTop, area.height() - 50), 300, 40);
    main.show();
    About about(f.state, &main);
    about.show();

    const QRect frame = about.frameGeometry();
    // Measured from the top of the main window's frame, title bar included, with the resolution of
    // the screen it is on; at 96 dpi this is 60 pixels lower.
    const int expectedTop =
        main.frameGeometry().top() + About::topOffset(main.screen()->logicalDotsPerInchY());
    if (fitsOnScreen) {
        QCOMPARE(frame.top(), expectedTop);
    } else {
        // First makes sure that the wanted place would not fit, then that the window was moved up
        // just far enough for its lower edge to meet that of the area.
        QVERIFY(expectedTop + frame.height() > area.bottom());
        QCOMPARE(frame.bottom(), area.bottom());
    }
    // Centred on the screen, not over the main window.
    QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 1);
    QVERIFY(f.box.shown.isEmpty());
}

void TestAbout::centredOnScreenWithoutMainWindow()
{
    TestDir dir;
    Fixture f;
    About about(f.state, nullptr);
    about.show();
    const QRect frame = about.frameGeometry();
    const QRect area = screenArea(about);
    // One pixel of play, because the centre of an even width or height is rounded to a whole
    // pixel.
    QVERIFY(qAbs(frame.center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - area.center().y()) <= 1);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
