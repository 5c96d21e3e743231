/*
 * Drives the statistics window through its own widgets, as a user would, and checks what it shows,
 * what a screen reader reads and what it prints. Session gives a test a fresh folder with a
 * vehicle's eight category files, the settings and scripted message boxes and dialogs. The order
 * in a test is: change settings or files, open() the window, set the range, calculate, then look
 * or print. A print goes either onto a RecordingSurface, whose texts can be compared one by one,
 * or into a PDF whose page is read back as lines. The expected figures are fixed numbers, so the
 * date is fixed too.
 */
#include "components/print/RecordingSurface.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/Text.h"
#include "mainapp/stats/Statistics.h"
#include "mainapp/stats/StatsPicture.h"
#include "tests/mainapp/stats/StatsFixture.h"
#include "tests/support/common/PdfText.h"
#include "tests/support/common/ScriptedCommonDialogs.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace mainapp;

namespace {
// A caption as it reads, without the mark of its key.
QString plain(QString caption)
{
    // Drops an "&" unless another "&" follows it. "Gas && Oil" loses the second of the pair and
    // reads "Gas & Oil"; a single mark before a letter goes altogether.
    return caption.remove(QRegularExpression("&(?!&)"));
}

// The statistics window over one of the realistic vehicles.
struct Session {
    // Fills the settings and the folder but makes no window, so a test can still change a slot or
    // a file before open(). An hour vehicle differs in slots 23, 25 and 40.
    explicit Session(const QString& base = "WAGON", bool hour = false)
        : state(box, ProgramTitles::MainError, ProgramTitles::Main)
    {
        // The end date box opens with this date and the report prints it, so a real clock would
        // change the expected texts from day to day.
        state.today = [] { return QDate(2026, 12, 20); };
        Settings& s = state.settings;
        s[7] = "Family wagon";
        s[8] = "8388608";
        s[22] = base;
        s[23] = hour ? "1500" : "31000";
        // Written with dashes, leading zeros and a two-digit year on purpose: the window has to
        // show it as 9/1/2019.
        s[24] = "09-01-19";
        s[25] = hour ? "Hour" : "Mile";
        // The leading blank is part of the stored reading, and the end box is expected to show it
        // unchanged.
        s[40] = hour ? " 6012.5" : " 94000";
        // Titles go into slots 14 to 21, category k in slot 13 + k.
        for (int k = 1; k <= 8; ++k)
            s[13 + k] = Categories::defaultName(k);
        // Puts the eight data files, for example WAGON.DT1 to WAGON.DT8, into the folder that dir
        // set up before this body ran.
        for (int k = 1; k <= 8; ++k) {
            const QString name = QString("%1.DT%2").arg(base).arg(k);
            TestDir::write(name, TestDir::fixture("stats/" + name));
        }
    }
    ~Session()
    {
        // The window has to go first. Members die in reverse order of declaration, so recording
        // would be destroyed before window, although the window may have been given a function
        // that hands out a pointer to it.
        window.reset();
        if (!box.unexpected.isEmpty())
            qWarning() << "unexpected boxes:" << box.unexpected;
    }
    // Makes the window from the state as it is now and waits until it is on the screen, since the
    // tests click with the mouse and ask isVisible(). The other helpers look inside window and
    // need this call first.
    Statistics& open()
    {
        window = std::make_unique<Statistics>(state, nullptr, dialogs);
        window->resize(900, 560);
        window->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
        return *window;
    }
    // Finds a widget by type and object name; the parentheses and number in names such as
    // "TextBox(1)" are plain characters of the name. A missing widget gives null after a warning,
    // so the log names it before a caller uses the pointer.
    template <class T> T* child(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        if (!w)
            qWarning() << "no" << name;
        return w;
    }
    QLineEdit* textBox(int i) const { return child<QLineEdit>(QString("TextBox(%1)").arg(i)); }
    // One reader for the three kinds of widget that carry a caption: buttons (radio buttons and
    // check boxes included), group boxes and labels. The first two are looked up without a
    // warning, because not finding them just means trying the next kind.
    QString caption(const QString& name) const
    {
        if (auto* b = window->findChild<QAbstractButton*>(name))
            return plain(b->text());
        if (auto* g = window->findChild<QGroupBox*>(name))
            return plain(g->title());
        return plain(child<QLabel>(name)->text());
    }
    // Start date, end date, start reading, end reading, in boxes 1 to 4; the list counts from 0,
    // hence i - 1. setText sends no key presses, so the key filter is tested separately in
    // rangeBoxesFilterKeys().
    void setRange(const QString& a, const QString& b, const QString& c, const QString& d)
    {
        const QStringList v{a, b, c, d};
        for (int i = 1; i <= 4; ++i)
            textBox(i)->setText(v[i - 1]);
    }
    // The click is handled before this returns, so a test can read the results, or the message box
    // shown, on its next line.
    void calculate() { QTest::mouseClick(child<QPushButton>("ReCalcButton"), Qt::LeftButton); }
    StatsPicture* picture(const char* name) const { return child<StatsPicture>(name); }
    // Prints through the window onto a recording, the printer set-up accepted.
    void printToRecording()
    {
        // The answer must be queued before the click, because the printer set-up asks for it while
        // the click is being handled. Returning true stands for accepting.
        dialogs.printers.append([](QPrinter&) { return true; });
        // The window gets a pointer to a member of this Session, which keeps ownership; the
        // destructor's order relies on that.
        window->setSurfaceFor([this](QPrinter&) { return &recording; });
        QTest::mouseClick(child<QPushButton>("PrintButton"), Qt::LeftButton);
    }
    // The texts in the order they were drawn, without position or font. Tests that need the font
    // read recording.texts() themselves.
    QStringList printedTexts() const
    {
        QStringList out;
        for (const RecordingSurface::Entry& e : recording.texts())
            out << e.text;
        return out;
    }
    // Prints through the window's printer set-up to a PDF file; its one
    // page's lines as pdftotext lays them out (none when it is not one page).
    QStringList printToPdf(const QString& path)
    {
        // Plays the user who picks a PDF file in the set-up. No surface is put in here, unlike
        // printToRecording(), so the window's own way of drawing on a printer is tested as well.
        dialogs.printers.append([path](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
            return true;
        });
        QTest::mouseClick(child<QPushButton>("PrintButton"), Qt::LeftButton);
        const QStringList pages = PdfText::pages(path);
        // An empty list is the sign of failure: callers check for it before matching lines, and
        // the warning gives the number of pages found.
        if (pages.size() != 1) {
            qWarning() << "pages printed:" << pages.size();
            return {};
        }
        return pages.first().split('\n');
    }

    // The order of these members matters. The folder comes first because files are written into
    // it, and box must exist before state, whose constructor takes it.
    TestDir dir;
    ScriptedMessageBox box;
    ScriptedCommonDialogs dialogs;
    AppState state;
    // Null until open() is called.
    std::unique_ptr<Statistics> window;
    RecordingSurface recording;
};
} // namespace

// Qt Test runs the private slots in this order; a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Each test builds its own Session, so no settings,
// files or results pass from one to the next.
class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void defaultsAndCaptions_data();
    void defaultsAndCaptions();
    void defaultsLeaveBadSourcesEmpty();
    void rangeBoxesFilterKeys_data();
    void rangeBoxesFilterKeys();
    void calculateShowsProgressAndResults();
    void screenReaderReadsEveryFigure();
    void refusedRangeKeepsWhatIsDrawn();
    void displaysSwitch();
    void scrollBarBeforeAndAfterCalculation();
    void quantitiesInHistoryAndReport();
    void uncheckingRepairsGreysAndDropsIt();
    void printBeforeCalculation();
    void cancelledPrinterSetUpPrintsNothing();
    void printerFontSizeFallsBackToTen_data();
    void printerFontSizeFallsBackToTen();
    void hourLabelsInWindowAndReport();
    void reportOfAVehicleInAPdf();
    void captionsInEachUnitSystem_data();
    void captionsInEachUnitSystem();
    void unitsInWindowAndPdf_data();
    void unitsInWindowAndPdf();
};

// The captions stand in the order of the widget names in defaultsAndCaptions(), which compares
// them by position; a caption added here needs its widget added at the same place there.
void TestStatistics::defaultsAndCaptions_data()
{
    QTest::addColumn<bool>("hour");
    QTest::addColumn<QStringList>("captions");
    const QStringList names{"TopLabel(3)", "TopLabel(4)", "TMiLabel",    "TopLabel(6)",
                            "TopLabel(7)", "TopLabel(8)", "GasLabel(4)", "GasLabel(5)"};
    QTest::newRow("miles") << false << QStringList{"Start Mile:",           "End Mile:",
                                                   "Total Miles:",          "Avg. Miles Per Year:",
                                                   "Avg. Miles Per Month:", "Avg. Miles Per Week:",
                                                   "Miles Per Gallon:",     "Cost Per Mile:"};
    // For hours the consumption turns round: "Miles Per Gallon" becomes "Gallons Per Hour", not
    // hours per gallon.
    QTest::newRow("hours") << true << QStringList{"Start Hour:",           "End Hour:",
                                                  "Total Hours:",          "Avg. Hours Per Year:",
                                                  "Avg. Hours Per Month:", "Avg. Hours Per Week:",
                                                  "Gallons Per Hour:",     "Cost Per Hour:"};
}

// Checks the window as it opens, before any calculation: title, range boxes, captions, the buttons
// chosen at first and the names the boxes take from their labels.
void TestStatistics::defaultsAndCaptions()
{
    QFETCH(bool, hour);
    QFETCH(QStringList, captions);
    Session s(hour ? "DOZER" : "WAGON", hour);
    // Set before open(), with an "&" that would turn into a key mark if the title were put into a
    // caption as it is.
    s.state.settings[14] = "Gas & Oil";
    Statistics& w = s.open();
    QCOMPARE(w.windowTitle(), QString("Statistics: Family wagon"));
    // Slot 24 holds "09-01-19": the zeros are dropped, the dashes become slashes and year 19 is
    // read as 2019.
    QCOMPARE(s.textBox(1)->text(), QString("9/1/2019"));
    QCOMPARE(s.textBox(2)->text(), QString("12/20/2026"));
    QCOMPARE(s.textBox(3)->text(), QString(hour ? "1500" : "31000"));
    QCOMPARE(s.textBox(4)->text(), QString(hour ? " 6012.5" : " 94000"));
    const QStringList names{"TopLabel(3)", "TopLabel(4)", "TMiLabel",    "TopLabel(6)",
                            "TopLabel(7)", "TopLabel(8)", "GasLabel(4)", "GasLabel(5)"};
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(s.caption(names[i]), captions[i]);
    QCOMPARE(s.caption("TopLabel(1)"), QString("Start Date:"));
    QCOMPARE(s.caption("TMoLabel"), QString("Total Months:"));
    // A title with "&" shows its "&" and marks no key.
    QCOMPARE(s.caption("MainOB(3)"), QString("Gas & Oil"));
    // The title from slot 14 appears in three places, the display's radio button, the fuel panel
    // and the check box, and must keep its "&" in each.
    QCOMPARE(s.caption("GasPanel"), QString("Gas & Oil"));
    QCOMPARE(s.caption("SACB(1)"), QString("Gas & Oil"));
    QCOMPARE(s.caption("SACB(8)"), QString("Misc."));
    QCOMPARE(s.caption("ReCalcButton"), QString("Calculate"));
    QVERIFY(s.child<QCheckBox>("SACB(5)")->isChecked());
    QVERIFY(s.child<QRadioButton>("MainOB(1)")->isChecked());
    QVERIFY(s.child<QRadioButton>("AHOB(1)")->isChecked());
    // The picture exists from the start but has nothing drawn until Calculate.
    QVERIFY(!s.picture("OS")->isDrawn());
    // The range boxes take their labels' names.
    QCOMPARE(s.child<QLabel>("TopLabel(2)")->buddy(), s.textBox(2));
    QCOMPARE(s.child<QLabel>("GS(1)")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

// Three sources that cannot fill a box: "12a" is no number, February 30 is no date and a reading
// of 0 counts as none. The end date is still there because it comes from state.today, not from a
// slot.
void TestStatistics::defaultsLeaveBadSourcesEmpty()
{
    Session s;
    s.state.settings[23] = "12a";
    s.state.settings[24] = "2/30/2019";
    s.state.settings[40] = "0";
    s.open();
    QCOMPARE(s.textBox(1)->text(), QString());
    QCOMPARE(s.textBox(2)->text(), QString("12/20/2026"));
    QCOMPARE(s.textBox(3)->text(), QString());
    QCOMPARE(s.textBox(4)->text(), QString());
}

// Date boxes let digits, "/", "-" and "." through; reading boxes just digits and ".". So
// "12-3/4.5e" typed as a mileage leaves "1234.5", while the same dash and slash would stay in a
// date.
void TestStatistics::rangeBoxesFilterKeys_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("start date") << 1 << "1/2-3.95 a,+"
                                << "1/2-3.95";
    QTest::newRow("end date") << 2 << "12:31!1999"
                              << "12311999";
    QTest::newRow("start mile") << 3 << "12-3/4.5e"
                                << "1234.5";
    QTest::newRow("end hour") << 4 << " 99,5"
                              << "995";
}

void TestStatistics::rangeBoxesFilterKeys()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Session s;
    s.open();
    QLineEdit* edit = s.textBox(box);
    edit->clear();
    // Typed key by key, because the filter works on key presses. The box is cleared first, as it
    // opens with a default in it.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
    // Backspace is a key too and must pass the filter: "1234.5" becomes "1234.".
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), kept.chopped(1));
}

// Follows one calculation from start to end: the progress note while it runs, then the boxes
// rewritten in standard form, the figures and both drawn tables.
void TestStatistics::calculateShowsProgressAndResults()
{
    Session s;
    Statistics& w = s.open();
    // Mixed spellings on purpose. The boxes must come back as 3/15/2020 and 88000.0, and the total
    // is 88000.0 - 33250 = 54750.0.
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    QList<int> meter;
    QWidget* note = s.child<QWidget>("CalculateNote");
    bool noteOnTop = true;
    connect(s.child<QProgressBar>("PercentFinished"), &QProgressBar::valueChanged, this,
            [&](int v) {
                // Changes of the bar while the note is hidden are not part of what the user sees
                // and are left out of the list.
                if (!note->isVisible())
                    return;
                meter << v;
                // Shown over the fuel panel, never hidden behind it.
                QWidget* at = note->parentWidget()->childAt(note->geometry().center());
                // childAt gives the topmost widget at the centre of the note, which may be the
                // note or something inside it. The && keeps a single failure to the end, whatever
                // later steps find.
                noteOnTop = noteOnTop && (at == note || note->isAncestorOf(at));
            });
    s.calculate();
    // Exact steps in exact order: valueChanged comes just when the value differs, so a step
    // repeated by the calculation would not show up here.
    QCOMPARE(meter, (QList<int>{20, 30, 35, 40, 50, 55, 60, 65, 70, 80, 90, 100}));
    QVERIFY(noteOnTop);
    QVERIFY(!note->isVisible());
    QVERIFY(w.calculated());
    QCOMPARE(s.caption("ReCalcButton"), QString("Recalculate"));
    QCOMPARE(s.textBox(1)->text(), QString("3/15/2020"));
    QCOMPARE(s.textBox(4)->text(), QString("88000.0"));
    QCOMPARE(s.child<QLabel>("TMo")->text(), QString("55.08"));
    QCOMPARE(s.child<QLabel>("TMi")->text(), QString("54750.0"));
    QCOMPARE(s.child<QLabel>("AW")->text(), QString("229.6"));
    QCOMPARE(s.child<QLabel>("GS(1)")->text(), QString("1993.7"));
    QCOMPARE(s.child<QLabel>("GS(13)")->text(), QString("2.465"));
    const StatsPicture::Drawing& os = s.picture("OS")->drawing();
    QCOMPARE(os.headings.first(), QString("Entries"));
    QCOMPARE(os.rows.first().mid(0, 2), (QStringList{"161", "7203.65"}));
    QCOMPARE(os.tableColour, QColor(0, 0, 128));
    const StatsPicture::Drawing& ah = s.picture("AH")->drawing();
    // The range touches five calendar years, newest first. The picture has seven columns, so the
    // last two headings are blank.
    QCOMPARE(ah.headings, (QStringList{" 2024", " 2023", " 2022", " 2021", " 2020", "", ""}));
    // Row 8 is the totals row; under a blank heading it must be blank too, not a zero. value()
    // also copes with a row shorter than six cells.
    QCOMPARE(ah.rows.at(8).value(5), QString());
    QVERIFY(s.box.shown.isEmpty());
    // The calculation goes through the categories and leaves the state on the last one, number 8.
    QCOMPARE(s.state.CurrentCategory, 8);
}

// After Calculate a screen reader reads each figure with its caption, and the
// drawn tables row by row with their headings.
void TestStatistics::screenReaderReadsEveryFigure()
{
    Session s;
    s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    // The caption is the accessible name and the figure the description, joined here as "Total
    // Months: 55.08".
    const auto read = [&](const char* name) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.child<QLabel>(name));
        return a->text(QAccessible::Name) + ": " + a->text(QAccessible::Description);
    };
    QCOMPARE(read("TMo"), QString("Total Months: 55.08"));
    QCOMPARE(read("TMi"), QString("Total Miles: 54750.0"));
    QCOMPARE(read("AW"), QString("Avg. Miles Per Week: 229.6"));
    QCOMPARE(read("GS(1)"), QString("Total gallons: 1993.7"));
    QCOMPARE(read("GS(13)"), QString("Lowest cost per gallon: 2.465"));
    // The other figures are compared with the label itself, so what is read cannot drift away from
    // what is shown.
    for (int i = 1; i <= 13; ++i) {
        const QString name = QString("GS(%1)").arg(i);
        QVERIFY2(read(qPrintable(name)).endsWith(s.child<QLabel>(name)->text()), qPrintable(name));
    }

    const StatsPicture* picture = s.picture("OS");
    QAccessibleInterface* os = QAccessible::queryAccessibleInterface(s.picture("OS"));
    QCOMPARE(os->role(), QAccessible::Table);
    QCOMPARE(os->text(QAccessible::Name), QString("Summary table"));
    QAccessibleTableInterface* table = os->tableInterface();
    QVERIFY(table);
    // Eight categories and the totals make nine rows. The headings are not counted among rows or
    // columns here, though they do count as children below.
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(table->columnDescription(0), QString("Entries"));
    QCOMPARE(table->rowDescription(8), QString("Totals:"));
    // Each cell must give its text, its position and its headings in agreement with the drawing,
    // since a screen reader may reach it by any of these ways.
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 6; ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            QCOMPARE(cell->text(QAccessible::Name), picture->drawing().rows.at(r).at(c));
            QAccessibleTableCellInterface* at = cell->tableCellInterface();
            QCOMPARE(at->rowIndex(), r);
            QCOMPARE(at->columnIndex(), c);
            QCOMPARE(at->columnHeaderCells().first()->text(QAccessible::Name),
                     picture->drawing().headings.at(c));
            QCOMPARE(at->rowHeaderCells().first()->text(QAccessible::Name),
                     picture->drawing().rowHeadings.at(r));
            // Children are numbered row by row over a grid that has a heading row on top and a
            // heading column at the left, so seven to a row. Cell (0, 0) is child 1 * 7 + 0 + 1 =
            // 8, and the last, (8, 5), is 9 * 7 + 5 + 1 = 69.
            QCOMPARE(os->indexOfChild(cell), (r + 1) * 7 + c + 1);
        }
    }
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QString("7203.65"));
    QAccessibleInterface* ah = QAccessible::queryAccessibleInterface(s.picture("AH"));
    QCOMPARE(ah->tableInterface()->columnCount(), 7);
    QCOMPARE(ah->tableInterface()->columnDescription(0), QString(" 2024"));
}

// A range the check refuses after a calculation: the message, the tables
// emptied, but the button and what the window shows stay.
void TestStatistics::refusedRangeKeepsWhatIsDrawn()
{
    Session s;
    Statistics& w = s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    // A copy, not a reference: a reference would follow the picture and the comparison below would
    // prove nothing.
    const StatsPicture::Drawing drawn = s.picture("OS")->drawing();
    // Equal to the start date, the nearest case that is refused: the end must come after the
    // start, not on it.
    s.textBox(2)->setText("3/15/2020");
    // Announced before the click, since the box comes up while the click is being handled.
    s.box.expect(1);
    s.calculate();
    QCOMPARE(s.box.texts(), QStringList{"The ending date must succeed the starting date"});
    QVERIFY(w.calculated());
    QCOMPARE(s.picture("OS")->drawing().rows, drawn.rows);
    // The figures in the labels are emptied along with the results, while the picture keeps the
    // rows it was given. A picture that read the results afresh would now be blank.
    QCOMPARE(s.child<QLabel>("TMo")->text(), QString());
    QCOMPARE(w.calc().results.SummaryTable.text(1, 1), QString());
}

// Goes through the three displays, 2, 3 and back to 1. Display 1 is chosen when the window opens,
// so clicking it first would change nothing and prove nothing.
void TestStatistics::displaysSwitch()
{
    Session s;
    s.open();
    auto* head = s.child<QLabel>("HeadPanel");
    QTest::mouseClick(s.child<QRadioButton>("MainOB(2)"), Qt::LeftButton);
    QCOMPARE(head->text(), QString("Annual History"));
    QVERIFY(s.picture("AH")->isVisible() && s.child<QScrollBar>("AHScroll")->isVisible());
    QVERIFY(s.child<QWidget>("AHOBs")->isVisible());
    QVERIFY(!s.picture("OS")->isVisible());
    QTest::mouseClick(s.child<QRadioButton>("MainOB(3)"), Qt::LeftButton);
    QVERIFY(s.child<QGroupBox>("GasPanel")->isVisible());
    // The fuel panel is a group box with a title of its own, so the heading shared by the other
    // two displays is hidden.
    QVERIFY(!head->isVisible());
    QTest::mouseClick(s.child<QRadioButton>("MainOB(1)"), Qt::LeftButton);
    QCOMPARE(head->text(), QString("Summary"));
    QVERIFY(head->isVisible() && s.picture("OS")->isVisible());
    QVERIFY(!s.child<QGroupBox>("GasPanel")->isVisible());
    QVERIFY(!s.picture("AH")->isVisible() && !s.child<QWidget>("AHOBs")->isVisible());
    // Nothing is drawn before a calculation.
    QVERIFY(!s.picture("AH")->isDrawn());
}

// The history has 50 columns and the picture shows seven. The bar's value is the number of columns
// skipped, so the furthest is 50 - 7 = 43.
void TestStatistics::scrollBarBeforeAndAfterCalculation()
{
    Session s;
    s.open();
    QTest::mouseClick(s.child<QRadioButton>("MainOB(2)"), Qt::LeftButton);
    auto* scroll = s.child<QScrollBar>("AHScroll");
    // Before a calculation there is nothing to scroll through, so the bar goes back to 0 although
    // its maximum is already 43.
    scroll->setValue(5);
    QCOMPARE(scroll->value(), 0);
    // Never beyond column 50.
    QCOMPARE(scroll->maximum(), 43);

    // A range of 45 calendar years, 1980 to 2024, which fills columns 1 to 45 and so reaches the
    // end of the bar.
    s.setRange("6/15/1980", "10/15/24", "0", "99000");
    s.calculate();
    // Skips 2024, 2023 and 2022, so column 4, the year 2021, comes first.
    scroll->setValue(3);
    QCOMPARE(scroll->value(), 3);
    QCOMPARE(s.picture("AH")->drawing().headings,
             (QStringList{" 2021", " 2020", " 2019", " 2018", " 2017", " 2016", " 2015"}));
    // Every fill-up of 2021 lies inside both ranges the golden figures know.
    QCOMPARE(s.picture("AH")->drawing().rows.at(0).first(), QString("1726.35"));
    // The last position shows columns 44 to 50: 1981, 1980 and nothing.
    scroll->setValue(scroll->maximum());
    QCOMPARE(s.picture("AH")->drawing().headings,
             (QStringList{" 1981", " 1980", "", "", "", "", ""}));
}

// The history holds two blocks of rows: costs from row 1, numbers of entries from row 11, each
// with its totals in the ninth row. Choosing the entries must change the picture and the report
// alike.
void TestStatistics::quantitiesInHistoryAndReport()
{
    Session s;
    s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    QTest::mouseClick(s.child<QRadioButton>("MainOB(2)"), Qt::LeftButton);
    QTest::mouseClick(s.child<QRadioButton>("AHOB(0)"), Qt::LeftButton);
    const StatisticsResults& r = s.window->calc().results;
    const StatsPicture::Drawing& ah = s.picture("AH")->drawing();
    // The drawing counts from 0 and the table from 1, with the block of entries starting at 11:
    // drawn row 0 is table row 11 and drawn row 8 is row 19, the totals.
    QCOMPARE(ah.rows.at(0).at(0), r.AnnualHistory.text(11, 1));
    QCOMPARE(ah.rows.at(8).at(1), r.AnnualHistory.text(19, 2));
    s.printToRecording();
    // The report prints the kind of history chosen in the window, and not the cost history beside
    // it.
    QVERIFY(s.printedTexts().contains("Annual History (# of entries)"));
    QVERIFY(s.printedTexts().contains(r.AnnualHistory.text(19, 1)));
    QVERIFY(!s.printedTexts().contains("Annual History (Cost)"));
}

// Leaving a category out works on the results already held. Its own row stays on the screen in
// grey, the totals lose it, and the report omits it.
void TestStatistics::uncheckingRepairsGreysAndDropsIt()
{
    Session s;
    s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    // A copy, because the results themselves are changed by the click below; "after" further down
    // is a reference to them.
    const StatisticsResults before = s.window->calc().results;
    const int rows = s.state.CategoryRowCount;
    // Whatever happens now cannot come from the files.
    for (int k = 1; k <= 8; ++k)
        QFile::remove(QString("WAGON.DT%1").arg(k));

    QTest::mouseClick(s.child<QCheckBox>("SACB(3)"), Qt::LeftButton);
    // An unchanged count shows that the click did not load a category's rows again.
    QCOMPARE(s.state.CategoryRowCount, rows);
    // Both pictures are told, not just the one on display. The flags are indexed by category
    // number, so 3 is Repairs and its neighbours must stay on.
    for (const char* name : {"OS", "AH"}) {
        const StatsPicture::Drawing& d = s.picture(name)->drawing();
        QVERIFY(!d.included[3]);
        QVERIFY(d.included[2] && d.included[4]);
    }
    QCOMPARE(StatsPicture::rowColour(false), QColor(128, 128, 128));
    const StatisticsResults& after = s.window->calc().results;
    // Drawn row 2 is category 3. Its figures stay as they were, all six columns, because
    // unchecking affects the totals and the colour but not the row.
    QCOMPARE(s.picture("OS")->drawing().rows.at(2),
             (QStringList{"20", before.SummaryTable.text(3, 2), before.SummaryTable.text(3, 3),
                          before.SummaryTable.text(3, 4), before.SummaryTable.text(3, 5),
                          before.SummaryTable.text(3, 6)}));
    // The new total cost is the old one less that of Repairs, formatted again with two decimals so
    // that the comparison is between equal texts.
    QCOMPARE(after.SummaryTable.text(9, 2),
             Text::formatNumber(Text::value(before.SummaryTable.text(9, 2)) -
                                    Text::value(before.SummaryTable.text(3, 2)),
                                "#0.00"));
    // The 312 entries of the full range less the 20 of Repairs.
    QCOMPARE(after.SummaryTable.text(9, 1), QString("292"));
    // The same for the newest year in the history: row 19 holds the total of entries and row 10 +
    // 3 those of Repairs.
    QCOMPARE(after.AnnualHistory.text(19, 1).toInt(),
             before.AnnualHistory.text(19, 1).toInt() - before.AnnualHistory.text(13, 1).toInt());

    s.printToRecording();
    const QStringList printed = s.printedTexts();
    QVERIFY(!printed.contains("Repairs"));
    QVERIFY(printed.contains("Maint.") && printed.contains("Insurance"));
    QVERIFY(printed.contains(after.SummaryTable.text(9, 2)));
    // The old total must be gone from the paper, which shows that the report uses the changed
    // results.
    QVERIFY(!printed.contains(before.SummaryTable.text(9, 2)));
    QVERIFY(s.box.shown.isEmpty());
}

// Print without results gives a message and stops there: the printer set-up must not even be asked
// for, hence the empty list of dialogs.
void TestStatistics::printBeforeCalculation()
{
    Session s;
    s.open();
    s.box.expect(1);
    QTest::mouseClick(s.child<QPushButton>("PrintButton"), Qt::LeftButton);
    QCOMPARE(s.box.texts(), QStringList{"Statistics must be calculated before printing"});
    QCOMPARE(s.box.shown.first().style, 0);
    QCOMPARE(s.box.shown.first().title, QString("Ruvex V3.8"));
    QVERIFY(s.dialogs.asked.isEmpty());
}

void TestStatistics::cancelledPrinterSetUpPrintsNothing()
{
    Session s;
    s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    // Returning false stands for the user cancelling the set-up.
    s.dialogs.printers.append([](QPrinter&) { return false; });
    // The recording is put in place all the same, so that anything drawn after the cancel would be
    // caught.
    s.window->setSurfaceFor([&](QPrinter&) { return &s.recording; });
    QTest::mouseClick(s.child<QPushButton>("PrintButton"), Qt::LeftButton);
    // The set-up was asked for exactly once, which shows that the click got that far and was
    // stopped by the answer.
    QCOMPARE(s.dialogs.asked, QStringList{"printer"});
    QVERIFY(s.recording.entries.isEmpty());
    QVERIFY(s.box.shown.isEmpty());
}

// Sizes 2 and 40 are both outside what is accepted, one at each end, and become 10; 12 is kept.
// The last column is what slot 13 holds afterwards.
void TestStatistics::printerFontSizeFallsBackToTen_data()
{
    QTest::addColumn<QString>("slot13");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("after");
    QTest::newRow("2") << "2" << 10.0 << "10";
    QTest::newRow("40") << "40" << 10.0 << "10";
    QTest::newRow("12") << "12" << 12.0 << "12";
}

void TestStatistics::printerFontSizeFallsBackToTen()
{
    QFETCH(QString, slot13);
    QFETCH(double, size);
    QFETCH(QString, after);
    Session s;
    s.state.settings[12] = "";
    s.state.settings[13] = slot13;
    s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    s.printToRecording();
    // The size used is also written back, so a refused size does not stay in the settings.
    QCOMPARE(s.state.settings[13], after);
    QCOMPARE(s.state.settings[12], QString("Arial"));
    const QList<RecordingSurface::Entry> texts = s.recording.texts();
    QCOMPARE(texts.at(0).text, QString("Statistics for: Family wagon"));
    // The title is two points larger than the rest: 12 over 10, or 14 over 12. texts.at(1) is the
    // first text in the ordinary size.
    QCOMPARE(texts.at(0).font.size, size + 2);
    QCOMPARE(texts.at(1).font.size, size);
    QCOMPARE(texts.at(0).font.name, QString("Arial"));
}

// For an hour vehicle the window and the report speak of hours, and readings have two decimals
// where miles have one: 6000 - 1600.5 is shown as 4399.50. The column heading "Avg.$/Mi." stays
// the same for hours.
void TestStatistics::hourLabelsInWindowAndReport()
{
    Session s("DOZER", true);
    s.open();
    s.setRange("1/1/2020", "6/30/2024", "1600.5", "6000");
    s.calculate();
    QCOMPARE(s.child<QLabel>("TMi")->text(), QString("4399.50"));
    s.printToRecording();
    const QStringList printed = s.printedTexts();
    for (const char* text : {"Start Hour:", "End Hour:", "Total Hours:", "Gallons Per Hour:",
                             "Cost Per Hour:", "Avg.$/Mi.", "1600.50", "6000.00"})
        QVERIFY2(printed.contains(text), text);
    QVERIFY(!printed.contains("Start Mile:"));
}

// The report of the car over its range, printed through the printer set-up
// to a PDF file and read back.
void TestStatistics::reportOfAVehicleInAPdf()
{
    Session s;
    s.open();
    s.setRange("3-15-2020", "10/15/24", "33250", "88000.04");
    s.calculate();
    const QString path = s.dir.path() + "/statistics.pdf";
    const QStringList lines = s.printToPdf(path);
    QVERIFY(s.box.shown.isEmpty());
    QVERIFY(!lines.isEmpty());
    // Matches a pattern against each line in turn. The patterns join columns with \s+ because the
    // number of blanks between them depends on the layout. The warning names the missing pattern,
    // as QVERIFY would just show the expression.
    const auto has = [&](const QString& pattern) {
        const QRegularExpression re(pattern);
        for (const QString& l : lines)
            if (re.match(l).hasMatch())
                return true;
        qWarning() << "no line matches" << pattern;
        return false;
    };
    QVERIFY(has("^\\s*Statistics for: Family wagon\\s*$"));
    // The date comes from state.today, as set in Session.
    QVERIFY(has("^\\s*Printed 12-20-2026\\s*$"));
    QVERIFY(has("Start Date:\\s+3/15/2020\\s+Start Mile:\\s+33250\\.0"));
    QVERIFY(has("End Date:\\s+10/15/2024\\s+End Mile:\\s+88000\\.0"));
    QVERIFY(has("Total Months:\\s+55\\.08\\s+Total Miles:\\s+54750\\.0"));
    QVERIFY(has("^\\s*Summary\\s*$"));
    QVERIFY(has("Entries\\s+Total \\$\\s+Avg\\.\\$/Yr\\.\\s+Avg\\.\\$/Mo\\.\\s+Avg\\.\\$/Wk\\.\\s+"
                "Avg\\.\\$/Mi\\."));
    // Fuel over 55.08 months, or 4.59 years, and 54750 miles: 7203.65 / 4.59 = 1569.42 a year, /
    // 55.08 = 130.79 a month and / 54750 = 0.13 a mile.
    QVERIFY(has("Fuel\\s+161\\s+7203\\.65\\s+1569\\.42\\s+130\\.79\\s+30\\.42\\s+0\\.13"));
    QVERIFY(has("Total\\s+312\\s"));
    QVERIFY(has("Annual History \\(Cost\\)"));
    QVERIFY(has("2024\\s+2023\\s+2022\\s+2021\\s+2020"));
    QVERIFY(has("Gallons of Fuel Used:"));
    QVERIFY(has("Total Gallons:\\s+1993\\.7"));
    QVERIFY(has("Avg\\. Gallons/Wk\\.:\\s+8\\.4"));
    QVERIFY(has("\"Fillup\" Stats:"));
    QVERIFY(has("Avg\\.\\s+High\\s+Low"));
    QVERIFY(has("Miles Per Gallon:\\s+24\\.98\\s+54\\.34\\s+0\\.00"));
    // The average is total cost over total gallons: 7203.65 / 1993.7 = 3.613.
    QVERIFY(has("Cost/Gallon:\\s+3\\.613\\s+4\\.897\\s+2\\.465"));
    QVERIFY(has("Ruvex Vehicle Manager, V3\\.8"));
    // With this variable naming a folder, the page is also saved there as an image to look at;
    // without it the step is skipped.
    if (qEnvironmentVariableIsSet("RUVEX_KEEP_PRINTS"))
        QVERIFY(PdfText::toImages(path, qEnvironmentVariable("RUVEX_KEEP_PRINTS") + "/statistics",
                                  100));
}

// Twelve texts for each row: ten captions, then the two reading boxes. The test gathers them in
// the same order and compares the lists whole.
void TestStatistics::captionsInEachUnitSystem_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("hour");
    // TopLabel(3), (4), TMiLabel, TopLabel(6) to (8), Frame1, GasLabel(4)
    // to (6), then the start and end box as the window opens.
    QTest::addColumn<QStringList>("captions");
    // What a screen reader reads for TMi, GS(1), GS(5), GS(6), GS(8) and
    // GS(11), without their figures.
    QTest::addColumn<QStringList>("names");
    // Slot 23 holds 31000 and slot 40 94000 miles: 49889.664 and 151278.336
    // km, shown as the table shows readings (one decimal), which read back
    // as the same miles.
    QTest::newRow("Metric") << "Metric" << false
                            << QStringList{"Start Km:",
                                           "End Km:",
                                           "Total Kilometres:",
                                           "Avg. Kilometres Per Year:",
                                           "Avg. Kilometres Per Month:",
                                           "Avg. Kilometres Per Week:",
                                           "Litres Used",
                                           "Litres Per 100 Km:",
                                           "Cost Per Km:",
                                           "Cost Per Litre:",
                                           "49889.7",
                                           "151278.3"}
                            << QStringList{"Total Kilometres",          "Total litres",
                                           "Average litres per 100 km", "Highest litres per 100 km",
                                           "Average cost per km",       "Average cost per litre"};
    // Imperial changes the gallon but not the mile, so the readings appear just as the slots hold
    // them, blank included.
    QTest::newRow("Imperial") << "Imperial" << false
                              << QStringList{"Start Mile:",
                                             "End Mile:",
                                             "Total Miles:",
                                             "Avg. Miles Per Year:",
                                             "Avg. Miles Per Month:",
                                             "Avg. Miles Per Week:",
                                             "Imp. Gallons Used",
                                             "Miles Per Imp. Gallon:",
                                             "Cost Per Mile:",
                                             "Cost Per Imp. Gallon:",
                                             "31000",
                                             " 94000"}
                              << QStringList{"Total Miles",
                                             "Total imp. gallons",
                                             "Average miles per imp. gallon",
                                             "Highest miles per imp. gallon",
                                             "Average cost per mile",
                                             "Average cost per imp. gallon"};
    // Hours stay hours, and their readings as the files hold them.
    QTest::newRow("Metric hours") << "Metric" << true
                                  << QStringList{"Start Hour:",
                                                 "End Hour:",
                                                 "Total Hours:",
                                                 "Avg. Hours Per Year:",
                                                 "Avg. Hours Per Month:",
                                                 "Avg. Hours Per Week:",
                                                 "Litres Used",
                                                 "Litres Per Hour:",
                                                 "Cost Per Hour:",
                                                 "Cost Per Litre:",
                                                 "1500",
                                                 " 6012.5"}
                                  << QStringList{"Total Hours",
                                                 "Total litres",
                                                 "Average litres per hour",
                                                 "Highest litres per hour",
                                                 "Average cost per hour",
                                                 "Average cost per litre"};
}

// Looks at the window as it opens. No calculation is needed, because the captions and accessible
// names are already in the chosen units before there are figures.
void TestStatistics::captionsInEachUnitSystem()
{
    QFETCH(QString, units);
    QFETCH(bool, hour);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, names);
    Session s(hour ? "DOZER" : "WAGON", hour);
    // Set before open(), so that the captions and default readings are made with these units.
    s.state.settings[44] = units;
    s.open();
    const QStringList labels{"TopLabel(3)", "TopLabel(4)", "TMiLabel", "TopLabel(6)",
                             "TopLabel(7)", "TopLabel(8)", "Frame1",   "GasLabel(4)",
                             "GasLabel(5)", "GasLabel(6)"};
    QStringList got;
    for (const QString& name : labels)
        got << s.caption(name);
    got << s.textBox(3)->text() << s.textBox(4)->text();
    QCOMPARE(got, captions);
    QStringList read;
    for (const char* name : {"TMi", "GS(1)", "GS(5)", "GS(6)", "GS(8)", "GS(11)"})
        read << QAccessible::queryAccessibleInterface(s.child<QLabel>(name))
                    ->text(QAccessible::Name);
    QCOMPARE(read, names);
    // Each box keeps its label's name, and a key of its own.
    QCOMPARE(s.child<QLabel>("TopLabel(3)")->buddy(), s.textBox(3));
    QCOMPARE(s.child<QLabel>("TopLabel(4)")->buddy(), s.textBox(4));
    // One mark exactly: the caption is replaced for other units, and the new text must still carry
    // a key for its box.
    QCOMPARE(s.child<QLabel>("TopLabel(4)")->text().count('&'), 1);
}

void TestStatistics::unitsInWindowAndPdf_data()
{
    QTest::addColumn<QString>("units");
    // Readings as typed, in the row's own units: 16093.4 and 18105.1 km are 10000 and 11250 miles,
    // and the 1250 miles between them are 2011.7 km.
    QTest::addColumn<QStringList>("boxes");
    // What the window shows: TMi, GS(1), GS(5) to GS(13), the summary's
    // last heading and its fuel cell, then a screen reader's GS(6).
    QTest::addColumn<QStringList>("shown");
    // Lines the printed report holds (regular expressions).
    QTest::addColumn<QStringList>("printed");
    // The fill-ups of markedFillUps() over 1995, the other categories having
    // nothing then; worked out by hand beside the calculation's own test.
    QTest::newRow("Metric") << "Metric" << QStringList{"16093.4", "18105.1"}
                            << QStringList{"2011.7", "143.8",
                                           "7.43",   "9.41",
                                           "5.88",   "0.025",
                                           "0.035",  "0.009",
                                           "0.327",  "0.370",
                                           "0.264",  "Avg.$/Km",
                                           "0.02",   "Highest litres per 100 km: 9.41"}
                            << QStringList{
                                   R"(Start Date:\s+1/1/1995\s+Start Km:\s+16093\.4)",
                                   R"(End Date:\s+12/31/1995\s+End Km:\s+18105\.1)",
                                   R"(Total Months:\s+11\.97\s+Total Kilometres:\s+2011\.7)",
                                   R"(Avg\.\$/Wk\.\s+Avg\.\$/Km\s*$)",
                                   R"(Fuel\s+6\s+47\.00\s+47\.12\s+3\.93\s+0\.91\s+0\.02)",
                                   R"(^\s*Litres of Fuel Used:\s*$)",
                                   R"(Total Litres:\s+143\.8)",
                                   R"(Avg\. Litres/Year:\s+144\.2)",
                                   R"(Avg\. Litres/Mo\.:\s+12\.0)",
                                   R"(Avg\. Litres/Wk\.:\s+2\.8)",
                                   R"(Litres Per 100 Km:\s+7\.43\s+9\.41\s+5\.88)",
                                   R"(Cost Per Km:\s+0\.025\s+0\.035\s+0\.009)",
                                   R"(Cost/Litre:\s+0\.327\s+0\.370\s+0\.264)"};
    // Here more is better, so the highest is the 40 MPG span: 40 * 1.20095 = 48.04. The summary's
    // 0.04 is 47.00 over the 1250 miles of the range, while the 0.041 of GS(8) is over the 1150
    // miles the fill-ups themselves cover, since 100 miles before the missed one belong to no row.
    QTest::newRow("Imperial") << "Imperial" << QStringList{"10000", "11250"}
                              << QStringList{"1250.0", "31.6",
                                             "38.03",  "48.04",
                                             "30.02",  "0.041",
                                             "0.056",  "0.015",
                                             "1.485",  "1.681",
                                             "1.201",  "Avg.$/Mi.",
                                             "0.04",   "Highest miles per imp. gallon: 48.04"}
                              << QStringList{
                                     R"(Start Date:\s+1/1/1995\s+Start Mile:\s+10000\.0)",
                                     R"(Total Months:\s+11\.97\s+Total Miles:\s+1250\.0)",
                                     R"(^\s*Imp\. Gallons of Fuel Used:\s*$)",
                                     R"(Total Imp\. Gallons:\s+31\.6)",
                                     R"(Avg\. Imp\. Gallons/Year:\s+31\.7)",
                                     R"(Miles Per Imp\. Gallon:\s+38\.03\s+48\.04\s+30\.02)",
                                     R"(Cost Per Mile:\s+0\.041\s+0\.056\s+0\.015)",
                                     R"(Cost/Imp\. Gallon:\s+1\.485\s+1\.681\s+1\.201)"};
}

// The window and its report printed to a PDF file speak the units of slot 44.
void TestStatistics::unitsInWindowAndPdf()
{
    QFETCH(QString, units);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, printed);
    Session s;
    s.state.settings[44] = units;
    // Replaces the fuel file that Session has just written. It has to come after the constructor
    // and before calculate(); the other seven files stay.
    TestDir::write("WAGON.DT1", categoryFile(1, markedFillUps()));
    s.open();
    s.setRange("1/1/1995", "12/31/1995", boxes[0], boxes[1]);
    s.calculate();
    // Gathered in the order in which the data rows list them, so one comparison covers the lot and
    // a failure shows which place differs.
    QStringList got{s.child<QLabel>("TMi")->text()};
    // GS(2) to GS(4) are passed over; the averages over time are checked through the printed lines
    // instead.
    for (int i : {1, 5, 6, 7, 8, 9, 10, 11, 12, 13})
        got << s.child<QLabel>(QString("GS(%1)").arg(i))->text();
    const StatsPicture::Drawing& os = s.picture("OS")->drawing();
    // Heading 5 is the sixth column, the cost per distance, and row 0 is fuel.
    got << os.headings.at(5) << os.rows.at(0).at(5);
    QAccessibleInterface* gs6 = QAccessible::queryAccessibleInterface(s.child<QLabel>("GS(6)"));
    got << gs6->text(QAccessible::Name) + ": " + gs6->text(QAccessible::Description);
    QCOMPARE(got, shown);
    // The summary's screen reader heading says the unit too.
    QCOMPARE(QAccessible::queryAccessibleInterface(s.picture("OS"))
                 ->tableInterface()
                 ->columnDescription(5),
             os.headings.at(5));

    const QString path = s.dir.path() + "/statistics.pdf";
    const QStringList lines = s.printToPdf(path);
    QVERIFY(s.box.shown.isEmpty());
    QVERIFY(!lines.isEmpty());
    for (const QString& pattern : printed) {
        const QRegularExpression re(pattern);
        // On failure the message holds the whole page, since a pattern alone would not tell
        // whether the text is missing or just laid out otherwise.
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& l) { return re.match(l).hasMatch(); }),
                 qPrintable(pattern + " not in\n" + lines.join('\n')));
    }
    // The units are part of the image's name, so the rows do not overwrite each other's pages.
    if (qEnvironmentVariableIsSet("RUVEX_KEEP_PRINTS"))
        QVERIFY(PdfText::toImages(
            path, qEnvironmentVariable("RUVEX_KEEP_PRINTS") + "/statistics-" + units, 100));
}

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
