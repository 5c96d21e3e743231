/*
 * Drives the Setup window through its own controls, found by object name, and checks what reaches
 * the numbered slots of AppState::settings, the fake host and the file RUVEX3DF.DAT. Apart from
 * the restart case, a test builds a Fixture, presets slots and host state, and only then calls
 * open(), because the window reads them while it is being built. Option buttons and check boxes
 * act on the click itself, while titles and margins wait in their boxes for a Set button or for
 * "Save Changes", which also writes the file. Message boxes are scripted, so an empty box.shown at
 * the end means that no message came up.
 */
#include "data/AppState.h"
#include "mainapp/setup/Setup.h"
#include "mainapp/setup/SetupAdv.h"
#include "tests/mainapp/setup/FakeSetupHost.h"
#include "tests/support/common/FileSizeLimit.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace mainapp;

namespace {

// Stands in for the clock, so that the date part of the maintenance warning comes out the same on
// whatever day the tests run.
const QDate Today(2026, 12, 20);
// Backgrounds of the category buttons: Red while maintenance is due, Yellow while it is
// approaching, Grey for a button that is neither chosen nor warned about. Navy is the colour of
// swatch 2.
const QColor Red(255, 0, 0);
const QColor Grey(192, 192, 192);
const QColor Yellow(255, 255, 128);
const QColor Navy(0, 0, 128);

// The order of the members matters. state is built on box, host on state, and window on state,
// host and dialogs. Members are destroyed in reverse order, so the window goes first, while the
// objects it was given are still alive.
struct Fixture {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    FakeSetupHost host{state};
    PresetRecordingDialogs dialogs;
    std::unique_ptr<Setup> window;

    Fixture()
    {
        state.today = [] { return Today; };
        const char* const titles[] = {"Fuel",    "Maint.",   "Repairs",  "Insurance",
                                      "License", "Purchase", "Cleaning", "Misc."};
        // Titles sit in slots 14 to 21: i = 1 puts "Fuel" in slot 14 and i = 8 puts "Misc." in
        // slot 21.
        for (int i = 1; i <= 8; ++i)
            state.settings[13 + i] = QString::fromLatin1(titles[i - 1]);
    }
    // Can be called again in the same case to see what a newly opened window shows. The assignment
    // destroys the earlier window, so control pointers fetched before the second call must be
    // looked up again.
    Setup& open()
    {
        window = std::make_unique<Setup>(state, host, dialogs);
        return *window;
    }
    // Ends the whole test program when a control is missing. QVERIFY is no choice here, because it
    // leaves the function with a plain return and this one has to return a pointer.
    template <typename T> T* child(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // The index is part of the object name, so title(2) looks for "CT(2)". The indexes follow the
    // names: titles run from 1 to 8, DM from 1 to 10 and DV from 0 to 2.
    QLineEdit* title(int i) const { return child<QLineEdit>(QStringLiteral("CT(%1)").arg(i)); }
    QRadioButton* dm(int i) const { return child<QRadioButton>(QStringLiteral("DM(%1)").arg(i)); }
    QRadioButton* dv(int i) const { return child<QRadioButton>(QStringLiteral("DV(%1)").arg(i)); }
    QPushButton* button(const char* name) const { return child<QPushButton>(QLatin1String(name)); }
    QCheckBox* check(const char* name) const { return child<QCheckBox>(QLatin1String(name)); }
    QString frameCaption() const { return child<QGroupBox>(QStringLiteral("MWFrame"))->title(); }
    // A due schedule: the warning shows red on button 2.
    void makeDue()
    {
        // The two readings are 999999 apart, so distance plays no part. The date in slot 42 lies
        // 19 days before Today and makes the warning due by itself.
        state.settings[30] = "0";
        state.settings[40] = " 0";
        state.settings[41] = " 999999";
        state.settings[42] = "12/1/2026";
        host.updateMaintenanceWarning();
        // The call above is preparation. Counting from zero again lets a case check how many
        // updates the window itself asked for.
        host.warningUpdates = 0;
    }
};

// Typed one key at a time, also characters beyond ASCII.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // QTest::keyClick takes a plain char, which cannot carry a character such as the euro
        // sign. Those go in as a key event that has no known key code, only its text.
        if (c.unicode() < 128)
            QTest::keyClick(w, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Qt Test runs the private slots as test functions. One whose name ends in _data fills the table
// for the function of the same name, which then runs once per row and picks up its values with
// QFETCH, so column names and types must match there.
class TestSetup : public QObject {
    Q_OBJECT
private slots:
    void opensOverMainWindow();
    void defaultCategory_data();
    void defaultCategory();
    void defaultVehicle_data();
    void defaultVehicle();
    void fillsSwitchesAndMargins();
    void titleFilter_data();
    void titleFilter();
    void marginsTakeDigitsOnly();
    void titlesOnlyThroughSet();
    void swatches_data();
    void swatches();
    void activatedActsAtOnce();
    void warningSet();
    void startupSwitches_data();
    void startupSwitches();
    void saveChangesSetsBothAndWritesFile();
    void saveChangesReportsFailedWrite();
    void advancedSettingsOpensOverSetup();
    void startupVehicleAfterRestart_data();
    void startupVehicleAfterRestart();
    void unitsChoice_data();
    void unitsChoice();
    void kilometreMargin();
};

void TestSetup::opensOverMainWindow()
{
    Fixture f;
    // The main window is placed and shown first, because frameGeometry() includes the platform's
    // frame only once the window is really on the screen.
    f.host.main.setGeometry(100, 60, 900, 700);
    f.host.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host.main));
    Setup& w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(w.windowTitle(), QString("Setup"));
    QVERIFY(w.isModal());
    // Centred over the main window, 1100 twips below its top (give or take
    // the frames the platform draws).
    const QRect main = f.host.main.frameGeometry();
    const QRect own = w.frameGeometry();
    QVERIFY(qAbs(own.center().x() - main.center().x()) <= 3);
    // A twip is 1/1440 inch, so the distance depends on the screen: at 96 dots per inch, 1100
    // twips are about 73 pixels.
    const int offset = ModalWindow::twipsToPixels(1100, w.screen()->logicalDotsPerInchY());
    QVERIFY(qAbs(own.top() - (main.top() + offset)) <= 3);
    // Captions as the user reads them.
    QCOMPARE(f.dm(9)->text(), QString("Last \"Save Changes\""));
    QCOMPARE(f.dm(10)->text(), QString("None"));
    QCOMPARE(f.dv(2)->text(), QString("Show Vehicle List"));
    QCOMPARE(f.dv(1)->text(), QString("Last Selected"));
    QCOMPARE(f.dv(0)->text(), QString("None"));
    QCOMPARE(f.check("AboutCB")->text(), QString("Display \"About\" at startup"));
    QCOMPARE(f.button("AdvSettingsButton")->text(), QString("Adv. Settings..."));
    QCOMPARE(f.button("SaveButton")->text(), QString("Save Changes"));
    QCOMPARE(f.title(3)->text(), QString("Repairs"));
    QCOMPARE(f.frameCaption(), QString("Maint. Warning"));
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::defaultCategory_data()
{
    QTest::addColumn<QString>("slot2");
    QTest::addColumn<int>("selected");
    // Slot 2 holds a number from 1 to 10, with or without a leading blank. Whatever is not such a
    // number, here "0", "11", a word or nothing, selects option 10, "None".
    QTest::newRow("eighth") << " 8" << 8;
    QTest::newRow("first") << "1" << 1;
    QTest::newRow("last saved") << "9" << 9;
    QTest::newRow("none") << " 10" << 10;
    QTest::newRow("zero") << "0" << 10;
    QTest::newRow("eleven") << "11" << 10;
    QTest::newRow("text") << "Fuel" << 10;
    QTest::newRow("empty") << "" << 10;
}

void TestSetup::defaultCategory()
{
    QFETCH(QString, slot2);
    QFETCH(int, selected);
    Fixture f;
    f.state.settings[2] = slot2;
    f.open();
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(f.dm(i)->isChecked(), i == selected);
    // Opening writes nothing; a click on the selected option stores it.
    QCOMPARE(f.state.settings[2], slot2);
    // Clicking the option that is already selected must still store it. For the row "zero" the
    // slot stays "0" after opening although option 10 is shown, and becomes " 10" only here.
    // Numbers are stored with a leading blank.
    f.dm(selected)->click();
    QCOMPARE(f.state.settings[2], QString(" %1").arg(selected));
    f.dm(3)->click();
    QCOMPARE(f.state.settings[2], QString(" 3"));
    QVERIFY(!f.dm(selected)->isChecked() || selected == 3);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::defaultVehicle_data()
{
    QTest::addColumn<QString>("slot1");
    QTest::addColumn<int>("selected");
    // Slot 1 is valid from 0 to 2. A number beyond that, like "3", and an empty slot both fall
    // back to 0, "None".
    QTest::newRow("last selected") << "1" << 1;
    QTest::newRow("vehicle list") << " 2" << 2;
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("three") << "3" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSetup::defaultVehicle()
{
    QFETCH(QString, slot1);
    QFETCH(int, selected);
    Fixture f;
    f.state.settings[1] = slot1;
    f.open();
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(f.dv(i)->isChecked(), i == selected);
    // A click stores its number at once, without "Save Changes". The blank in front belongs to the
    // stored text, so the slot reads " 2", then " 0", then " 1".
    for (int i : {2, 0, 1}) {
        f.dv(i)->click();
        QCOMPARE(f.state.settings[1], QString(" %1").arg(i));
    }
}

void TestSetup::fillsSwitchesAndMargins()
{
    Fixture f;
    f.state.settings[15] = "Service";
    f.state.settings[27] = "two weeks";
    f.state.settings[28] = "500";
    f.state.settings[29] = "";
    // These switches are stored the wrong way round: "1" means off and "0" means on. Slots 30 and
    // 32 therefore leave their boxes unchecked, the latter despite its leading blank, while "0" in
    // slot 33 checks MaxCB.
    f.state.settings[30] = "1";
    f.state.settings[32] = " 1";
    f.state.settings[33] = "0";
    // ColumnWidthsCB shows the host's present state. Slot 31 is not preset here, and the box still
    // comes up unchecked.
    f.host.resizable = false;
    f.open();

    QVERIFY(!f.check("ActiveCB")->isChecked());
    QVERIFY(!f.check("AboutCB")->isChecked());
    QVERIFY(f.check("MaxCB")->isChecked());
    QVERIFY(!f.check("ColumnWidthsCB")->isChecked());
    QCOMPARE(f.frameCaption(), QString("Service Warning"));
    // A margin that is not a number is dropped from the settings too.
    QCOMPARE(f.child<QLineEdit>("DaysBox")->text(), QString());
    QCOMPARE(f.state.settings[27], QString());
    QCOMPARE(f.child<QLineEdit>("MilesBox")->text(), QString("500"));
    QCOMPARE(f.child<QLineEdit>("HoursBox")->text(), QString());
    // Filling the boxes while opening must not count as the user changing them, or the warning
    // would be worked out again for nothing.
    QCOMPARE(f.host.warningUpdates, 0);
}

void TestSetup::titleFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // A double quote turns into an apostrophe, and characters above 127 and line breaks are
    // dropped while the rest stays. "Café €1" loses two characters and keeps its blank, which
    // gives "Caf 1". Saved values stand between double quotes in the file, so a quote inside a
    // title would clash with them.
    QTest::newRow("quote") << "Gas \"X\""
                           << ""
                           << "Gas 'X'";
    QTest::newRow("above 127") << QString::fromUtf8("Caf\u00e9 \u20ac1") << ""
                               << "Caf 1";
    QTest::newRow("pasted quote") << ""
                                  << "A\"B"
                                  << "A'B";
    QTest::newRow("pasted line break") << ""
                                       << "A\nB\u00e9"
                                       << "AB";
}

void TestSetup::titleFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    Fixture f;
    // A title the settings hold keeps its characters above 127.
    f.state.settings[14] = QString::fromUtf8("Kraftstoff \u00e4");
    f.open();
    QLineEdit* box = f.title(1);
    QCOMPARE(box->text(), QString::fromUtf8("Kraftstoff \u00e4"));
    box->clear();
    // A row fills either typed or pasted. insert() brings the text in as one piece, without key
    // presses, so a filter that looked at keys alone would pass the typed rows and fail the pasted
    // ones.
    if (!typed.isEmpty())
        typeText(box, typed);
    else
        box->insert(pasted);
    QCOMPARE(box->text(), expected);
    f.button("SetButton")->click();
    QCOMPARE(f.state.settings[14], expected);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::marginsTakeDigitsOnly()
{
    Fixture f;
    f.open();
    for (const char* name : {"DaysBox", "MilesBox", "HoursBox"}) {
        auto* box = f.child<QLineEdit>(QLatin1String(name));
        // Everything but digits is dropped one character at a time: the keys leave 12345, and
        // inserting "x6" adds just the 6 instead of being refused as a whole.
        QTest::keyClicks(box, "1a2-3.4 5");
        box->insert("x6");
        QCOMPARE(box->text(), QString("123456"));
        // A filter on the keys must still let editing keys through, so Backspace has to take the 6
        // away again.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("12345"));
    }
}

void TestSetup::titlesOnlyThroughSet()
{
    Fixture f;
    f.open();
    f.title(2)->clear();
    QTest::keyClicks(f.title(2), "Service");
    // Not set: closing keeps the old title in the settings and on the button.
    f.button("CloseButton")->click();
    // Closing gives Accepted even though the typed title was thrown away, so the result does not
    // tell a caller whether anything was changed.
    QCOMPARE(f.window->result(), int(QDialog::Accepted));
    QCOMPARE(f.state.settings[15], QString("Maint."));
    QCOMPARE(f.host.titles[2], QString());
    QCOMPARE(f.frameCaption(), QString("Maint. Warning"));

    f.open();
    QCOMPARE(f.title(2)->text(), QString("Maint."));
    f.title(2)->setText("Service");
    f.button("SetButton")->click();
    QCOMPARE(f.state.settings[15], QString("Service"));
    // Set sends the eight titles to the host together, also those that were not edited, and the
    // host must end up with the same texts as slots 14 to 21.
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(f.host.titles[static_cast<size_t>(i)], f.state.settings[13 + i]);
    QCOMPARE(f.frameCaption(), QString("Service Warning"));
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::swatches_data()
{
    QTest::addColumn<int>("swatch");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    // Slot 8 holds the colour as red + 256 * green + 65536 * blue, with a leading blank. Navy has
    // blue 128, so 128 * 65536 = 8388608; the dark green has green 64, so 64 * 256 = 16384.
    QTest::newRow("navy on chosen") << 2 << " 8388608" << 3 << QColor(0, 0, 0) << Navy;
    QTest::newRow("black") << 0 << " 0" << 5 << QColor(0, 64, 0) << QColor(0, 0, 0);
    QTest::newRow("maroon") << 1 << " 128" << 1 << QColor(0, 0, 0) << QColor(128, 0, 0);
    QTest::newRow("dark green") << 3 << " 16384" << 4 << QColor(0, 0, 0) << QColor(0, 64, 0);
    // The chosen button takes the new colour unless it is Red: the due warning is kept, while the
    // Yellow of an approaching one gives way.
    QTest::newRow("due stays red") << 2 << " 8388608" << 2 << Red << Red;
    QTest::newRow("approaching takes it") << 2 << " 8388608" << 2 << Yellow << Navy;
    QTest::newRow("none chosen") << 2 << " 8388608" << 0 << Grey << Grey;
}

void TestSetup::swatches()
{
    QFETCH(int, swatch);
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    Fixture f;
    f.host.selected = selected;
    // 0 stands for no chosen button. Nothing is preset then, and the loop at the end expects Grey
    // for buttons 1 to 8.
    if (selected)
        f.host.backgrounds[static_cast<size_t>(selected)] = before;
    f.open();
    f.button(qPrintable(QString("ColorBox(%1)").arg(swatch)))->click();
    QCOMPARE(f.state.settings[8], stored);
    // The table's text takes the swatch's own colour: black, maroon, navy,
    // dark green from the first swatch to the last.
    const QColor swatchColours[] = {QColor(0, 0, 0), QColor(128, 0, 0), QColor(0, 0, 128),
                                    QColor(0, 64, 0)};
    QCOMPARE(f.host.textColour, swatchColours[swatch]);
    for (int i = 1; i <= 8; ++i) {
        const QColor expected = i == selected ? after : Grey;
        QCOMPARE(f.host.backgrounds[static_cast<size_t>(i)], expected);
    }
}

void TestSetup::activatedActsAtOnce()
{
    Fixture f;
    f.makeDue();
    QCOMPARE(f.host.backgrounds[2], Red);
    f.open();
    QCheckBox* active = f.check("ActiveCB");
    QVERIFY(active->isChecked());

    active->show();
    // The first switch goes through real mouse events, the second one below through click().
    // Unchecking stores "1", clears the red from button 2 and asks the host for exactly one
    // update.
    QTest::mouseClick(active, Qt::LeftButton);
    QVERIFY(!active->isChecked());
    QCOMPARE(f.state.settings[30], QString("1"));
    QCOMPARE(f.host.backgrounds[2], Grey);
    QCOMPARE(f.host.warningUpdates, 1);

    active->click();
    QCOMPARE(f.state.settings[30], QString("0"));
    QCOMPARE(f.host.backgrounds[2], Red);
    // Nothing was written to disk.
    QVERIFY(!QFile::exists("RUVEX3DF.DAT"));
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::warningSet()
{
    Fixture f;
    f.state.settings[30] = "0";
    // 50000 - 49600 leaves 400 miles. Without a margin that is not worth a warning and the button
    // stays Grey; once the margin of 500 is set, 400 lies within it and the button turns Yellow.
    // The date in the year 9999 keeps the 14 days from having any effect.
    f.state.settings[40] = " 49600";
    f.state.settings[41] = " 50000";
    f.state.settings[42] = "1/1/9999";
    f.state.settings[25] = "Mile";
    f.host.updateMaintenanceWarning();
    QCOMPARE(f.host.backgrounds[2], Grey);
    f.open();
    QTest::keyClicks(f.child<QLineEdit>("MilesBox"), "500");
    QTest::keyClicks(f.child<QLineEdit>("DaysBox"), "14");
    // Typed only: nothing set yet.
    QCOMPARE(f.state.settings[28], QString());
    f.button("MWSetButton")->click();
    QCOMPARE(f.state.settings[27], QString("14"));
    QCOMPARE(f.state.settings[28], QString("500"));
    // An empty margin box is stored as empty and is no error. The switch in slot 30 is not touched
    // by this button.
    QCOMPARE(f.state.settings[29], QString());
    QCOMPARE(f.state.settings[30], QString("0"));
    QCOMPARE(f.host.backgrounds[2], Yellow);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::startupSwitches_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("slot");
    QTest::newRow("about") << "AboutCB" << 32;
    QTest::newRow("maximized") << "MaxCB" << 33;
    QTest::newRow("column widths") << "ColumnWidthsCB" << 31;
}

void TestSetup::startupSwitches()
{
    QFETCH(QString, box);
    QFETCH(int, slot);
    Fixture f;
    f.open();
    QCheckBox* cb = f.check(qPrintable(box));
    // The three slots are left as AppState starts them, and the boxes come up checked: being on is
    // the default, and it takes a "1" to switch one off.
    QVERIFY(cb->isChecked());
    cb->click();
    QCOMPARE(f.state.settings[slot], QString("1"));
    // Only the column widths switch reaches the host at once. For the other two rows the host must
    // stay resizable throughout, which the check after the second click confirms.
    if (slot == 31)
        QVERIFY(!f.host.resizable);
    cb->click();
    QCOMPARE(f.state.settings[slot], QString("0"));
    QVERIFY(f.host.resizable);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::saveChangesSetsBothAndWritesFile()
{
    Fixture f;
    f.state.settings[30] = "0";
    f.open();
    // Neither Set button is pressed in this case, so both the title and the margin can reach their
    // slots only through "Save Changes".
    f.title(8)->setText("Tolls");
    QTest::keyClicks(f.child<QLineEdit>("HoursBox"), "25");
    f.button("SaveButton")->click();

    QCOMPARE(f.state.settings[21], QString("Tolls"));
    QCOMPARE(f.host.titles[8], QString("Tolls"));
    QCOMPARE(f.state.settings[29], QString("25"));
    QCOMPARE(f.host.warningUpdates, 1);
    const QByteArray file = TestDir::read("RUVEX3DF.DAT");
    const QList<QByteArray> lines = file.split('\n');
    // The file has 50 lines ending in CR LF. Splitting at LF gives one more, empty piece after the
    // last line, hence 51, and leaves the CR at the end of each line. Slot n is found at index n -
    // 1, so slot 21 is at 20 and slot 29 at 28.
    QCOMPARE(lines.size(), 51);
    QCOMPARE(lines.at(20), QByteArray("\"Tolls\"\r"));
    QCOMPARE(lines.at(28), QByteArray("\"25\"\r"));
    // The window stays open for more changes.
    QCOMPARE(f.window->result(), 0);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::saveChangesReportsFailedWrite()
{
    Fixture f;
    TestDir::write("RUVEX3DF.DAT", "old");
    f.open();
    f.title(1)->setText("Diesel");
    // The answer must be waiting before the click, because the message comes up while the click is
    // still being handled.
    f.box.expect(MessageBox::AnswerOk);
    {
        // The disk takes no more than the first 10 bytes of a file.
        FileSizeLimit limit(10);
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        f.button("SaveButton")->click();
    }
    // The titles were still set; the old file stays.
    QCOMPARE(f.state.settings[14], QString("Diesel"));
    // Writing straight over the old file would have left up to 10 bytes of new text here. Finding
    // "old" shows that a failed save does not cost the user the earlier settings.
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), QByteArray("old"));
    QCOMPARE(f.box.shown.size(), 1);
    QVERIFY(f.box.lastText().startsWith("Error saving default setup preferences to disk:  "));
    QVERIFY(f.box.unexpected.isEmpty());
}

void TestSetup::advancedSettingsOpensOverSetup()
{
    Fixture f;
    Setup& w = f.open();
    QStringList opened;
    QWidget* parent = nullptr;
    QWidget* importOver = nullptr;
    QDialog* advanced = nullptr;
    // The opener is given to Setup, yet it is the advanced window's button that calls it. The case
    // shows that Setup hands it on and that the import then opens over the advanced window.
    w.setImportOpener([&](QWidget* over) { importOver = over; });
    // Takes the place of running the dialog, which would wait for a user. The dialog is used only
    // during this call; afterwards its address is compared and nothing more.
    w.setDialogRunner([&](QDialog& d) -> int {
        opened.append(d.objectName() + " " + d.windowTitle());
        parent = d.parentWidget();
        advanced = &d;
        d.findChild<QPushButton*>("ImportV2Button")->click();
        return 0;
    });
    f.button("AdvSettingsButton")->click();
    QCOMPARE(opened, QStringList{"SetupAdv Advanced Setup"});
    QCOMPARE(parent, &w);
    QVERIFY(importOver && importOver == advanced);
    QVERIFY(f.box.shown.isEmpty());
}

void TestSetup::startupVehicleAfterRestart_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("last selected") << 1 << "Ruvex: Fuel For Work truck" << QStringList();
    QTest::newRow("none") << 0 << "Ruvex" << QStringList();
    QTest::newRow("vehicle list") << 2 << "Ruvex" << QStringList{"ChooseVehicle"};
}

void TestSetup::startupVehicleAfterRestart()
{
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(QStringList, dialogs);
    // Built before the files are written but started only after the block below, so that it finds
    // the settings which the earlier run has saved.
    RuvexFixture restart;
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    {
        // The run before: a vehicle chosen in the list, no start-up vehicle yet.
        ScriptedMessageBox box;
        AppState before(box, ProgramTitles::MainError, ProgramTitles::Main);
        const QMap<int, QString> truck = RuvexFixture::truckSettings(1);
        for (auto it = truck.begin(); it != truck.end(); ++it)
            before.settings[it.key()] = it.value();
        // Starts from a value other than the one about to be clicked: " 2" when option 0 is
        // tested, "0" otherwise. Without that, a click that stored nothing could go unnoticed.
        before.settings[1] = option == 0 ? " 2" : "0";
        FakeSetupHost host(before);
        ScriptedCommonDialogs commonDialogs;
        Setup setup(before, host, commonDialogs);
        setup.findChild<QRadioButton*>(QString("DV(%1)").arg(option))->click();
        setup.findChild<QPushButton*>("SaveButton")->click();
        QVERIFY(box.shown.isEmpty());
    }
    restart.start();
    QCOMPARE(restart.window->windowTitle(), caption);
    QCOMPARE(restart.dialogs, dialogs);
    // Only "Last Selected" opens the truck. Its figure in the table shows that the data file was
    // really loaded, not just that the caption was set.
    if (option == 1)
        QCOMPARE(restart.shown(1, 3), QString("45210.0"));
    QVERIFY(restart.box.unexpected.isEmpty());
}

// Slot 44 is written only when the user chooses, at once and without an
// unsaved change; "Save Changes" keeps what it holds, as read when untouched.
void TestSetup::unitsChoice_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("downs"); // presses of the down key on the choice
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("saved");
    QTest::newRow("empty reads as US and stays empty") << "" << 0 << "US (miles, US gallons)"
                                                       << "";
    QTest::newRow("another text is kept as read") << "metres" << 0 << "US (miles, US gallons)"
                                                  << "metres";
    // The options stand in the order US, Imperial, Metric, so two presses from US pass through
    // Imperial. That counts as a choice as well, and the host is told twice.
    QTest::newRow("Metric chosen") << "" << 2 << "US (miles, US gallons)"
                                   << "Metric";
    QTest::newRow("Imperial chosen") << "US" << 1 << "US (miles, US gallons)"
                                     << "Imperial";
    QTest::newRow("Metric read") << "Metric" << 0 << "Metric (kilometres, litres)"
                                 << "Metric";
}

void TestSetup::unitsChoice()
{
    QFETCH(QString, slot);
    QFETCH(int, downs);
    QFETCH(QString, shownBefore);
    QFETCH(QString, saved);
    Fixture f;
    f.state.settings[44] = slot;
    // The window has to be on the screen here: without an active window there is no focus widget
    // to receive the keys.
    f.open().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QRadioButton* chosen = nullptr;
    for (int i = 0; i <= 2; ++i) {
        QRadioButton* option = f.child<QRadioButton>(QStringLiteral("UnitsOB(%1)").arg(i));
        if (option->isChecked())
            chosen = option;
    }
    QVERIFY(chosen);
    QCOMPARE(chosen->text(), shownBefore);
    chosen->setFocus();
    // Each press moves the focus to the next option, so the receiver is looked up anew every time.
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(f.state.settings[44], saved);
    QCOMPARE(f.host.unitChanges, downs);
    QCOMPARE(f.state.DataChanged, 0);
    QVERIFY(!QFile::exists("RUVEX3DF.DAT"));
    f.button("SaveButton")->click();
    QCOMPARE(TestDir::read("RUVEX3DF.DAT").split('\n').at(43), "\"" + saved.toLatin1() + "\"\r");
    QVERIFY(f.box.shown.isEmpty());
}

// The miles margin in km in Metric: shown whole, typed km kept as the miles
// that show them again, the same distance when the units change.
void TestSetup::kilometreMargin()
{
    Fixture f;
    f.state.settings[28] = "500";
    f.state.settings[44] = "Metric";
    f.open();
    auto* box = f.child<QLineEdit>("MilesBox");
    auto* label = f.child<QLabel>("Label12");
    QCOMPARE(label->text(), QString("Km:"));
    QCOMPARE(label->buddy(), box);
    // 500 miles are 804.67 km, shown as 805.
    QCOMPARE(box->text(), QString("805"));
    // Setting an untouched box must keep the exact 500. Converting the rounded 805 km back would
    // give 500.2 miles, and the margin would drift with each Set.
    f.button("MWSetButton")->click();
    QCOMPARE(f.state.settings[28], QString("500"));
    box->clear();
    QTest::keyClicks(box, "500");
    f.button("MWSetButton")->click();
    // 500 km are 310.69 miles, kept with one decimal. 310.7 miles are 500.02 km, so the box shows
    // 500 again when the window is next opened.
    QCOMPARE(f.state.settings[28], QString("310.7"));
    f.open();
    QCOMPARE(f.child<QLineEdit>("MilesBox")->text(), QString("500"));

    // To US and back: the box shows the same distance, slot 28 waits for Set.
    box = f.child<QLineEdit>("MilesBox");
    f.child<QRadioButton>("UnitsOB(0)")->click();
    QCOMPARE(f.child<QLabel>("Label12")->text(), QString("Miles:"));
    QCOMPARE(box->text(), QString("310.7"));
    f.child<QRadioButton>("UnitsOB(2)")->click();
    QCOMPARE(box->text(), QString("500"));
    QCOMPARE(f.state.settings[28], QString("310.7"));
    QVERIFY(f.box.shown.isEmpty());
}

// The moc file is included because a class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
