/*
 * Checks the advanced setup window against a fake host and dialogs whose answers are queued in
 * advance. A choice made here acts at once: the label, the slots in AppState::settings and, for
 * rows, text colour and table font, the host change together, and a refused or cancelled choice
 * leaves them as they were. As in the other setup tests, slots and host must be preset before
 * open(), which fills the labels. One case leaves the fakes aside and works the real font dialog
 * through a timer.
 */
#include "components/dialogs/CommonDialogs.h"
#include "data/AppState.h"
#include "data/Settings.h"
#include "mainapp/setup/SetupAdv.h"
#include "mainapp/setup/SetupRules.h"
#include "tests/mainapp/setup/FakeSetupHost.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace mainapp;

namespace {

const QColor Red(255, 0, 0);
const QColor Grey(192, 192, 192);

// window must stay the last member. setupWindow is its Qt parent, and a parent deletes its
// children; if it were destroyed first, the unique_ptr would delete the window a second time.
struct Fixture {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    FakeSetupHost host{state};
    PresetRecordingDialogs dialogs;
    QWidget setupWindow;
    std::unique_ptr<SetupAdv> window;

    SetupAdv& open()
    {
        window = std::make_unique<SetupAdv>(state, host, dialogs, &setupWindow);
        return *window;
    }
    QString label(const char* name) const
    {
        return window->findChild<QLabel*>(QLatin1String(name))->text();
    }
    QLineEdit* rowsBox() const { return window->findChild<QLineEdit*>("NewRowsBox"); }
    void click(const char* name) const
    {
        window->findChild<QPushButton*>(QLatin1String(name))->click();
    }
};

} // namespace

class TestSetupAdv : public QObject {
    Q_OBJECT
private slots:
    void opensOverSetupWindow();
    void printerFontShown_data();
    void printerFontShown();
    void boldShown_data();
    void boldShown();
    void fontDialogOpensOnTheFontInUse_data();
    void fontDialogOpensOnTheFontInUse();
    void rows_data();
    void rows();
    void rowsBoxTakesDigitsOnly();
    void customColour_data();
    void customColour();
    void tableFont_data();
    void tableFont();
    void printerFont();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void importWithoutOpenerDoesNothing();
    void plainFailureText();
};

void TestSetupAdv::opensOverSetupWindow()
{
    Fixture f;
    f.setupWindow.setGeometry(200, 120, 700, 500);
    f.setupWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.setupWindow));
    // Differs from the row counts used elsewhere, so the label can only have got 750 from the
    // host.
    f.host.rows = 750;
    SetupAdv& w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(w.windowTitle(), QString("Advanced Setup"));
    const QRect setup = f.setupWindow.frameGeometry();
    // Centred from left to right and level with the top of the parent, to the exact pixel. The
    // halving is an integer division, so an odd difference in width loses half a pixel.
    QCOMPARE(w.frameGeometry().left(),
             setup.left() + (setup.width() - w.frameGeometry().width()) / 2);
    QCOMPARE(w.frameGeometry().top(), setup.top());
    QCOMPARE(f.label("Label2"), QString("These settings have been called \"Advanced\", because "
                                        "careless settings can cause problems.  See \"Help\" for "
                                        "details."));
    QCOMPARE(f.label("CurrentRowsBox"), QString("750"));
    QCOMPARE(f.label("CurrentTableFontLabel"), QString("DejaVu Sans"));
    // The size keeps its decimal. A whole size is shown without one, as "12" in tableFont().
    QCOMPARE(f.label("CurrentTableFontSizeLabel"), QString("9.6"));
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetupAdv::printerFontShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownSize");
    // The name and the size fall back separately: an empty name becomes Arial, and a size that
    // cannot be used becomes 10 while the name beside it stays, as with Courier New in the next
    // row.
    QTest::newRow("empty") << ""
                           << ""
                           << "Arial"
                           << "10";
    QTest::newRow("two") << "Courier New"
                         << "2"
                         << "Courier New"
                         << "10";
    // The sizes the printouts take, 4 to 30 points; others print at 10.
    QTest::newRow("three") << "Arial"
                           << "3"
                           << "Arial"
                           << "10";
    QTest::newRow("four") << "Arial"
                          << "4"
                          << "Arial"
                          << "4";
    QTest::newRow("twenty-nine") << "Arial"
                                 << "29"
                                 << "Arial"
                                 << "29";
    QTest::newRow("thirty") << "Arial"
                            << "30"
                            << "Arial"
                            << "30";
    QTest::newRow("thirty-one") << "Arial"
                                << "31"
                                << "Arial"
                                << "10";
    // Sizes need not be whole numbers; a fraction within the limits is kept as it is.
    QTest::newRow("fraction") << "Arial"
                              << "10.5"
                              << "Arial"
                              << "10.5";
    QTest::newRow("text") << "Arial"
                          << "big"
                          << "Arial"
                          << "10";
}

void TestSetupAdv::printerFontShown()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, shownName);
    QFETCH(QString, shownSize);
    Fixture f;
    f.state.settings[12] = name;
    f.state.settings[13] = size;
    f.open();
    QCOMPARE(f.label("CurrentPrinterFontLabel"), shownName);
    QCOMPARE(f.label("CurrentPrinterFontSizeLabel"), shownSize);
    // Shown, not stored.
    QCOMPARE(f.state.settings[12], name);
    QCOMPARE(f.state.settings[13], size);
}

// The label says how the table is drawn, whatever slot 4 holds (empty, the
// table keeps its own boldness).
void TestSetupAdv::boldShown_data()
{
    QTest::addColumn<QString>("slot4");
    QTest::addColumn<bool>("tableBold");
    QTest::addColumn<QString>("shown");
    QTest::newRow("True") << "True" << true << "Yes";
    QTest::newRow("False") << "False" << false << "No";
    QTest::newRow("empty, drawn bold") << "" << true << "Yes";
    QTest::newRow("empty, drawn regular") << "" << false << "No";
    QTest::newRow("lower case, drawn bold") << "true" << true << "Yes";
}

void TestSetupAdv::boldShown()
{
    QFETCH(QString, slot4);
    QFETCH(bool, tableBold);
    QFETCH(QString, shown);
    Fixture f;
    f.state.settings[4] = slot4;
    // Must come before open(), as the label is filled while the window is being built.
    f.host.font.setBold(tableBold);
    f.open();
    QCOMPARE(f.label("SFontBold"), shown);
}

// The real font dialog opens on the face and size the font is drawn with; a
// font left as it was comes back as the one in use (its name and its size),
// a changed size as chosen.
void TestSetupAdv::fontDialogOpensOnTheFontInUse_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("typedSize"); // 0: left as it was
    QTest::addColumn<double>("chosenSize");
    QTest::newRow("Arial, size left") << "Arial" << 10.0 << 0 << 10.0;
    QTest::newRow("Arial, size changed") << "Arial" << 10.0 << 12 << 12.0;
    // The dialog works in whole points and opens at 10 for a font of 9.6. If the user leaves it
    // alone, 9.6 must come back and not the rounded 10; the next row shows that a size the user
    // did change wins.
    QTest::newRow("9.6 points left") << "DejaVu Sans" << 9.6 << 0 << 9.6;
    QTest::newRow("9.6 points, 14 chosen") << "DejaVu Sans" << 9.6 << 14 << 14.0;
}

void TestSetupAdv::fontDialogOpensOnTheFontInUse()
{
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(int, typedSize);
    QFETCH(double, chosenSize);
    QFont initial(family);
    initial.setPointSizeF(size);
    QFont opened;
    // chooseFont() does not return until the dialog is closed, so the steps are queued beforehand
    // and run from the dialog's own event loop. QVERIFY in here leaves just this lambda, not the
    // test.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        opened = dialog->currentFont();
        // Only the size is altered, on a copy of the font the dialog opened with, just as a user
        // would pick another size and leave the face alone.
        if (typedSize > 0) {
            QFont f = opened;
            f.setPointSize(typedSize);
            dialog->setCurrentFont(f);
        }
        dialog->accept();
    });
    QtCommonDialogs dialogs;
    const std::optional<QFont> chosen = dialogs.chooseFont(nullptr, initial, true);
    QVERIFY(chosen);
    // The machine may lack the face and draw another one in its place. The dialog opens on the
    // face really drawn, which QFontInfo tells, but the result must carry the name that was asked
    // for.
    QCOMPARE(opened.family(), QFontInfo(initial).family());
    QCOMPARE(opened.pointSize(), qRound(size));
    QCOMPARE(chosen->family(), family);
    QCOMPARE(chosen->pointSizeF(), chosenSize);
}

void TestSetupAdv::rows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    // The texts are compared as they stand, with two blanks before 50 and a full stop in the
    // first, one blank and no full stop in the second.
    const QString minimum = "The minimum number of rows is  50.";
    const QString maximum = "The maximum number of rows is 2000";
    // An empty box counts as too few rows. The limits themselves, 50 and 2000, are accepted. The 0
    // in the last column is not looked at when a message is expected.
    QTest::newRow("empty") << "" << minimum << 0;
    QTest::newRow("49") << "49" << minimum << 0;
    QTest::newRow("50") << "50" << QString() << 50;
    QTest::newRow("2000") << "2000" << QString() << 2000;
    QTest::newRow("2001") << "2001" << maximum << 0;
    // This number fits no integer type. A conversion that failed and gave 0 would bring up the
    // minimum message, so the row makes sure that too many digits count as too large.
    QTest::newRow("many digits") << "99999999999999999999999" << maximum << 0;
}

void TestSetupAdv::rows()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, rows);
    Fixture f;
    // Slot and host both start at 300, so a refused entry can be seen to leave either of them
    // alone.
    f.state.settings[9] = " 300";
    f.host.rows = 300;
    f.open();
    QTest::keyClicks(f.rowsBox(), typed);
    // The answer is queued before the click; a message in a row that expects none is caught by the
    // checks further down.
    if (!message.isEmpty())
        f.box.expect(MessageBox::AnswerOk);
    f.click("SetButton");

    if (message.isEmpty()) {
        QVERIFY(f.box.shown.isEmpty());
        QCOMPARE(f.host.rows, rows);
        QCOMPARE(f.label("CurrentRowsBox"), QString::number(rows));
        // The slot gets the number with a leading blank: 50 is stored as " 50", while the label
        // shows it without.
        QCOMPARE(f.state.settings[9], " " + QString::number(rows));
    } else {
        QCOMPARE(f.box.texts(), QStringList{message});
        QCOMPARE(f.box.shown.at(0).style, 0);
        QCOMPARE(f.box.shown.at(0).title, ProgramTitles::Main);
        QCOMPARE(f.host.rows, 300);
        QCOMPARE(f.label("CurrentRowsBox"), QString("300"));
        QCOMPARE(f.state.settings[9], QString(" 300"));
    }
    QVERIFY(f.box.unexpected.isEmpty());
}

void TestSetupAdv::rowsBoxTakesDigitsOnly()
{
    Fixture f;
    f.open();
    // The keys leave 1250, and inserting "0e" adds only the zero, which makes 12500. That lies
    // above 2000 on purpose: the maximum message then proves that Enter really did set the rows.
    QTest::keyClicks(f.rowsBox(), "1x2.5-0 ");
    f.rowsBox()->insert("0e");
    QCOMPARE(f.rowsBox()->text(), QString("12500"));
    // Enter sets the rows too.
    f.box.expect(MessageBox::AnswerOk);
    QTest::keyClick(f.rowsBox(), Qt::Key_Return);
    QCOMPARE(f.box.texts(), QStringList{"The maximum number of rows is 2000"});
}

void TestSetupAdv::customColour_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    QTest::newRow("chosen button") << 4 << QColor(0, 0, 0) << QColor(10, 20, 30);
    // Red, the sign of due maintenance, is not painted over by a new text colour, even on the
    // chosen button.
    QTest::newRow("due stays red") << 2 << Red << Red;
    QTest::newRow("none chosen") << 0 << Grey << Grey;
}

void TestSetupAdv::customColour()
{
    QFETCH(int, selected);
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    Fixture f;
    // Not the colour about to be chosen, so the check on initialColours shows that the dialog
    // opens on the colour now in use.
    f.host.textColour = QColor(0, 0, 128);
    f.host.selected = selected;
    if (selected)
        f.host.backgrounds[static_cast<size_t>(selected)] = before;
    f.dialogs.colours.append(QColor(10, 20, 30));
    f.open();
    f.click("ColorButton");
    QCOMPARE(f.dialogs.initialColours, QList<QColor>{QColor(0, 0, 128)});
    QCOMPARE(f.host.textColour, QColor(10, 20, 30));
    // Red 10, green 20 and blue 30 are stored as 10 + 20 * 256 + 30 * 65536 = 1971210.
    QCOMPARE(f.state.settings[8], QString(" 1971210"));
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(f.host.backgrounds[static_cast<size_t>(i)], i == selected ? after : Grey);
    QVERIFY(f.dialogs.unexpected.isEmpty());
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetupAdv::tableFont_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("slot4");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bold") << true << "True"
                          << "Yes";
    QTest::newRow("regular") << false << "False"
                             << "No";
}

void TestSetupAdv::tableFont()
{
    QFETCH(bool, bold);
    QFETCH(QString, slot4);
    QFETCH(QString, shown);
    Fixture f;
    // Slot and table both start with the opposite boldness, so in either row the choice has to
    // change something.
    f.state.settings[4] = bold ? "False" : "True";
    f.host.font.setBold(!bold);
    QFont chosen("Liberation Serif");
    chosen.setPointSize(12);
    chosen.setBold(bold);
    // Chosen italic to show that the slant is not passed on to the table.
    chosen.setItalic(true);
    f.dialogs.fonts.append(chosen);
    f.open();
    f.click("TableFontButton");

    // The two font buttons ask for different dialogs. This one must ask for "font", the printer
    // button for "printer font".
    QCOMPARE(f.dialogs.asked, QStringList{"font"});
    const QFont preset = f.dialogs.initialFonts.at(0);
    QCOMPARE(preset.family(), QString("DejaVu Sans"));
    QCOMPARE(preset.pointSizeF(), 9.6);
    QCOMPARE(preset.bold(), !bold);

    QCOMPARE(f.label("CurrentTableFontLabel"), QString("Liberation Serif"));
    QCOMPARE(f.label("CurrentTableFontSizeLabel"), QString("12"));
    QCOMPARE(f.label("SFontBold"), shown);
    // The choice is spread over three slots: the name goes to 10, the size to 11 and the boldness
    // to 4, as the word "True" or "False".
    QCOMPARE(f.state.settings[10], QString("Liberation Serif"));
    QCOMPARE(f.state.settings[11], QString("12"));
    QCOMPARE(f.state.settings[4], slot4);
    QCOMPARE(f.host.font.family(), QString("Liberation Serif"));
    QCOMPARE(f.host.font.pointSizeF(), 12.0);
    QCOMPARE(f.host.font.bold(), bold);
    // Name, size and boldness only.
    QVERIFY(!f.host.font.italic());
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetupAdv::printerFont()
{
    Fixture f;
    // Neither slot can be used as it is: the name is empty and 40 is above the limit of 30. The
    // dialog must therefore open on Arial 10, the same font that the labels show.
    f.state.settings[12] = "";
    f.state.settings[13] = "40";
    QFont chosen("Liberation Mono");
    chosen.setPointSize(11);
    f.dialogs.fonts.append(chosen);
    f.open();
    f.click("PrinterFontButton");

    QCOMPARE(f.dialogs.asked, QStringList{"printer font"});
    QCOMPARE(f.dialogs.initialFonts.at(0).family(), QString("Arial"));
    QCOMPARE(f.dialogs.initialFonts.at(0).pointSizeF(), 10.0);
    QCOMPARE(f.label("CurrentPrinterFontLabel"), QString("Liberation Mono"));
    QCOMPARE(f.label("CurrentPrinterFontSizeLabel"), QString("11"));
    QCOMPARE(f.state.settings[12], QString("Liberation Mono"));
    QCOMPARE(f.state.settings[13], QString("11"));
    // The table keeps its own font.
    QCOMPARE(f.host.font.family(), QString("DejaVu Sans"));
}

void TestSetupAdv::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("colour") << "ColorButton"
                            << "colour";
    QTest::newRow("table font") << "TableFontButton"
                                << "font";
    QTest::newRow("printer font") << "PrinterFontButton"
                                  << "printer font";
}

void TestSetupAdv::cancelledDialogsChangeNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    Fixture f;
    f.state.settings[4] = "True";
    f.state.settings[8] = " 128";
    f.state.settings[12] = "Arial";
    f.state.settings[13] = "12";
    // Button 1 is chosen but still Grey while the text colour is maroon. If cancelling set the old
    // colour once more, the button would be painted, and the check at the end would see it.
    f.host.selected = 1;
    f.host.textColour = QColor(128, 0, 0);
    // An empty answer stands for Cancel. Both queues get one, although a row opens a single
    // dialog, so that the same preparation serves the three rows.
    f.dialogs.colours.append(std::nullopt);
    f.dialogs.fonts.append(std::nullopt);
    // A copy taken before the window opens, so the comparison over all slots would also catch a
    // value changed by opening alone.
    const Settings before = f.state.settings;
    const QFont fontBefore = f.host.font;
    f.open();
    const QStringList labels{"CurrentTableFontLabel", "CurrentTableFontSizeLabel", "SFontBold",
                             "CurrentPrinterFontLabel", "CurrentPrinterFontSizeLabel"};
    QStringList shownBefore;
    for (const QString& l : labels)
        shownBefore.append(f.label(qPrintable(l)));

    f.click(qPrintable(button));
    QCOMPARE(f.dialogs.asked, QStringList{dialog});
    for (int i = 1; i <= Settings::SlotCount; ++i)
        QCOMPARE(f.state.settings[i], before[i]);
    QStringList shownAfter;
    for (const QString& l : labels)
        shownAfter.append(f.label(qPrintable(l)));
    QCOMPARE(shownAfter, shownBefore);
    QCOMPARE(f.host.textColour, QColor(128, 0, 0));
    QCOMPARE(f.host.backgrounds[1], Grey);
    QCOMPARE(f.host.font, fontBefore);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetupAdv::importWithoutOpenerDoesNothing()
{
    Fixture f;
    f.open();
    // No opener has been set, so the click must pass without a message and leave the window
    // usable: it can still be closed in the normal way.
    f.click("ImportV2Button");
    f.click("CloseButton");
    QCOMPARE(f.window->result(), int(QDialog::Accepted));
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetupAdv::plainFailureText()
{
    // The plain boxes of the window's own handlers.
    QCOMPARE(SetupRules::plainFailureText(
                 "Error setting new rows: ", Failure::fromNumber(FailureNumber::Overflow), 4),
             QString("Error setting new rows: Overflow (Error # 6- 4)"));
    Fixture f;
    f.open();
    // The opener fails while the click is being handled. The window must turn that into a message
    // box with its own lead-in and the number 1, and let nothing escape from the click.
    f.window->setImportOpener([](QWidget*) { raiseFailure(FailureNumber::FileNotFound); });
    f.box.expect(MessageBox::AnswerOk);
    f.click("ImportV2Button");
    QCOMPARE(f.box.texts(),
             QStringList{"Error selecting import form: File not found (Error # 53- 1)"});
    QCOMPARE(f.box.shown.at(0).title, ProgramTitles::Main);
    QVERIFY(f.box.unexpected.isEmpty());
}

QTEST_MAIN(TestSetupAdv)
#include "tst_setupadv.moc"
