/*
 * Drives the ChooseGraph dialog with simulated clicks and keystrokes, then checks its controls,
 * the run's state, the chart and the calls made back to the main window. Each test sets up a
 * GraphVehicle first, because Opened hands its state and chart to the window and relies on both
 * while the window is in use. A range goes from LastRange into the boxes on opening and back into
 * LastRange when a graph is created, which is why two tests open a second window on the same
 * vehicle.
 */
#include "graphs/choosegraph/ChooseGraph.h"
#include "tests/support/graphs/GraphVehicle.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace graphs;

namespace {
// The window as the main window opens it, recording what it asks of the
// main window's graph.
struct Opened {
    // An Opened must stay where it was built, since the callback captures this and appends to
    // graphCalls through it.
    explicit Opened(GraphVehicle& v)
        : window(
              v.state, v.chart, [this](bool on) { graphCalls.append(on); }, nullptr)
    {
        // A child of a window that was not shown is never visible, so without this the checks that
        // a control is hidden would prove nothing.
        window.show();
    }
    template <typename T> T* find(const QString& name)
    {
        // findChild matches the object name and the type T, so a control that changed its class
        // gives null just like a missing one. qFatal then aborts the whole run, and callers need
        // not check the pointer.
        T* w = window.findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QRadioButton* graphOption(int k) { return find<QRadioButton>(QString("G(%1)").arg(k)); }
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    // On the button's circle: its right part beyond the caption takes no click.
    void choose(int k)
    {
        QTest::mouseClick(graphOption(k), Qt::LeftButton, {},
                          QPoint(6, graphOption(k)->height() / 2));
    }
    // Types the text key by key so that the box's key filter meets each character; setText() would
    // bypass it, as keyFilters shows with EMBox.
    void retype(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->clear();
        QTest::keyClicks(b, text);
    }
    // Declared before window, so it is built first and destroyed last; a call at either end of the
    // window's life still finds the list.
    QList<bool> graphCalls;
    ChooseGraph window;
};

// Reads the name a screen reader would get. For a box with no name of its own, Qt takes it from
// the label that has the box as its buddy. A widget without an accessible interface gives an empty
// string, which fails the comparisons here.
QString accessibleName(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}
} // namespace

class TestChooseGraph : public QObject {
    Q_OBJECT
private slots:
    void opensWithCaptionsAndRange_data();
    void opensWithCaptionsAndRange();
    void keyFilters();
    void createGraphShowsItAndCloses();
    void metricBoxesHoldKilometres();
    void refusedBuildKeepsWindowOpen();
    void closeBuildsNothing();
};

void TestChooseGraph::opensWithCaptionsAndRange_data()
{
    QTest::addColumn<bool>("hours");
    QTest::addColumn<QStringList>("captions"); // G(0) to G(4), the two value labels

    QTest::newRow("miles") << false
                           << QStringList{"Miles Per Gallon",   "Cost Per Mile",  "Cost per Gallon",
                                          "Total Expenses Pie", "Miles Per Year", "Start Mile:",
                                          "End Mile:"};
    QTest::newRow("hours") << true << QStringList{"Gallons Per Hour", "Cost Per Hour",
                                                  "Cost per Gallon",  "Total Expenses Pie",
                                                  "Hours Per Year",   "Start Hour",
                                                  "End Hour"};
}

void TestChooseGraph::opensWithCaptionsAndRange()
{
    QFETCH(bool, hours);
    QFETCH(QStringList, captions);

    GraphVehicle v;
    v.state.settings[25] = hours ? "Hour" : "Mile";
    // Slots 16 and 21 name the third and the eighth category. Category c sits on G(4 + c), so they
    // appear on G(7) and G(12).
    v.state.settings[21] = "Trailer Rent";
    v.state.settings[16] = "Fix & Mend";
    // 16711680 is FF0000 in hexadecimal: red 0 in the low byte, green 0, blue 255 in the high
    // byte, hence QColor(0, 0, 255) and #0000ff below.
    v.state.settings[8] = "16711680"; // blue: red is the low byte
    v.state.GraphKind = 9;
    // Both date forms must come out as mm/dd/yyyy, " 1500" loses its space and gains a decimal,
    // and "abc", not being a number, leaves its box empty.
    v.state.LastRange = {"3/1/95", "6/30/1995", " 1500", "abc"};
    Opened o(v);

    QStringList got;
    for (int k = 0; k < 5; ++k)
        got.append(o.graphOption(k)->text());
    // The label text may still hold the & that marks a shortcut key, so it is removed before
    // comparing.
    got.append(o.find<QLabel>("Label3")->text().remove('&'));
    got.append(o.find<QLabel>("Label4")->text().remove('&'));
    QCOMPARE(got, captions);
    QCOMPARE(o.graphOption(12)->text(), QString("Trailer Rent"));
    QCOMPARE(o.graphOption(5)->text(), QString("Fuel"));
    // Qt reads a single & in a button's text as a shortcut mark, so a name containing one is
    // compared through its accessible name, where it must arrive intact.
    QCOMPARE(accessibleName(o.graphOption(7)), QString("Fix & Mend"));
    QCOMPARE(accessibleName(o.graphOption(13)), QString("Fix & Mend Timeline"));
    QCOMPARE(o.graphOption(14)->text(), QString("All Eight"));
    QCOMPARE(o.find<QGroupBox>("FuelLabel")->title(), QString("Fuel"));
    QVERIFY(o.graphOption(9)->isChecked());

    auto* name = o.find<QLabel>("VNLabel");
    QCOMPARE(name->text(), QString("Work Truck"));
    QCOMPARE(name->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(name->alignment(), Qt::AlignCenter);
    QCOMPARE(name->frameShape(), QFrame::Panel);
    QCOMPARE(name->frameShadow(), QFrame::Sunken);
    QVERIFY(o.find<QProgressBar>("PercentFinished")->styleSheet().contains("#0000ff"));
    QVERIFY(!o.find<QWidget>("CalculateNote")->isVisible());

    QCOMPARE(o.box("SDBox")->text(), QString("03/01/1995"));
    QCOMPARE(o.box("EDBox")->text(), QString("06/30/1995"));
    QCOMPARE(o.box("SMBox")->text(), QString("1500.0"));
    QCOMPARE(o.box("EMBox")->text(), QString(""));
    QCOMPARE(accessibleName(o.box("SDBox")), QString("Start Date:"));
    QCOMPARE(accessibleName(o.box("EMBox")), hours ? QString("End Hour") : QString("End Mile:"));

    // a click chooses the kind for the whole run
    o.choose(14);
    QCOMPARE(v.state.GraphKind, 14);
}

void TestChooseGraph::keyFilters()
{
    GraphVehicle v;
    Opened o(v);
    o.retype("SMBox", "x1 2.5-");
    QCOMPARE(o.box("SMBox")->text(), QString("12.5"));
    // A date box keeps digits, / and - but drops the point and the letter; the number box above
    // keeps the point and drops the -.
    o.retype("SDBox", "3/1.95a-");
    QCOMPARE(o.box("SDBox")->text(), QString("3/195-"));
    // Backspace has to pass the filter too, or a typing mistake could not be corrected.
    QTest::keyClick(o.box("SDBox"), Qt::Key_Backspace);
    QCOMPARE(o.box("SDBox")->text(), QString("3/195"));
    // pasted text is not filtered; the range check speaks for it
    o.box("EMBox")->setText("1.2.3");
    QCOMPARE(o.box("EMBox")->text(), QString("1.2.3"));
}

// The user picks "All Eight", types a range and creates the graph: the chart
// holds it, the main window is asked to show it, the window closes and opens
// next time with the same kind and range.
void TestChooseGraph::createGraphShowsItAndCloses()
{
    GraphVehicle v;
    GraphVehicle::writeCategory(1, {{"3/5/1995", "1000", "1300", "12.5", "1.10"}});
    GraphVehicle::writeCategory(4, {{"4/1/1996", "policy", "200"}});
    {
        Opened o(v);
        o.choose(14);
        o.retype("SDBox", "3/1/95");
        o.retype("EDBox", "6/30/1996");
        o.retype("SMBox", "1500");
        o.retype("EMBox", "99999");
        // the start value leaves the fuel row out
        QTest::mouseClick(o.find<QPushButton>("CreateGraphButton"), Qt::LeftButton);
        // Waits with the event loop running, since the window need not be closed by the time the
        // click returns.
        QTRY_VERIFY(!o.window.isVisible());
        QCOMPARE(o.window.result(), int(QDialog::Accepted));
        // false is sent before the outcome of the build is known, true only after it succeeds.
        QCOMPARE(o.graphCalls, (QList<bool>{false, true}));
        QCOMPARE(o.find<QProgressBar>("PercentFinished")->value(), 100);
        QVERIFY(!o.find<QWidget>("CalculateNote")->isVisible());
    }
    const GraphSettings& chart = v.chart;
    QCOMPARE(chart.numSets(), 8);
    QCOMPARE(chart.numPoints(), 2);
    // The fuel row ends at 1300, below the start of 1500, so its set stays at zero. The insurance
    // row has no reading and is placed by its date alone, which puts its 200 in the second point.
    QCOMPARE(chart.value(1, 1), 0.0);
    QCOMPARE(chart.value(4, 2), 200.0);
    QCOMPARE(chart.legend(4), QString("Insurance"));
    QCOMPARE(chart.bottomTitle(), QString("03/01/1995 - 06/30/1996"));
    QCOMPARE(v.state.GraphOptions[GraphOption::SeveralSets], 1);
    QVERIFY(v.state.graphShown);
    QCOMPARE(v.state.LastRange,
             (std::array<QString, 4>{"03/01/1995", "06/30/1996", "1500.0", "99999.0"}));
    QCOMPARE(v.box.shown.size(), 0);

    Opened again(v);
    QVERIFY(again.graphOption(14)->isChecked());
    QCOMPARE(again.box("SDBox")->text(), QString("03/01/1995"));
    QCOMPARE(again.box("SMBox")->text(), QString("1500.0"));
}

// In Metric the captions and the range boxes speak kilometres, and a range
// typed there comes back as typed.
void TestChooseGraph::metricBoxesHoldKilometres()
{
    GraphVehicle v;
    GraphVehicle::writeCategory(1, {{"3/5/1995", "1000", "1300", "10", "1.10"},
                                    {"4/5/1995", "1300", "1550", "10", "1.10"}});
    v.state.settings[44] = "Metric";
    // 1000 and 1550 mi are 1609.344 and 2494.4832 km
    v.state.LastRange = {"3/1/95", "6/30/1995", "1000", "1550.0"};
    {
        Opened o(v);
        QCOMPARE(o.graphOption(0)->text(), QString("Litres Per 100 Km"));
        QCOMPARE(o.graphOption(4)->text(), QString("Kilometres Per Year"));
        QCOMPARE(accessibleName(o.box("SMBox")), QString("Start Km:"));
        QCOMPARE(accessibleName(o.box("EMBox")), QString("End Km:"));
        QCOMPARE(o.box("SMBox")->text(), QString("1609.3"));
        QCOMPARE(o.box("EMBox")->text(), QString("2494.5"));
        o.choose(0);
        // 1609.3 km is about 999.97 miles, just under the first reading of 1000, and 2500 km is
        // about 1553.4 miles, just over 1550, so both fill-ups stay in range.
        o.retype("SMBox", "1609.3");
        o.retype("EMBox", "2500");
        QTest::mouseClick(o.find<QPushButton>("CreateGraphButton"), Qt::LeftButton);
        QTRY_VERIFY(!o.window.isVisible());
    }
    // the second fill-up: 250 mi (402.336 km) on 37.85411784 l
    QCOMPARE(v.chart.graphTitle(), QString("Work Truck: L/100 km"));
    QCOMPARE(v.chart.numPoints(), 2);
    // Litres times 100 over kilometres, about 9.41. The tolerance covers floating-point error
    // only, so a shortened conversion factor would fail.
    QVERIFY(qAbs(v.chart.value(1, 2) - 3785.411784 / 402.336) < 1e-9);
    Opened again(v);
    QCOMPARE(again.box("SMBox")->text(), QString("1609.3"));
    QCOMPARE(again.box("EMBox")->text(), QString("2500.0"));
}

void TestChooseGraph::refusedBuildKeepsWindowOpen()
{
    GraphVehicle v;
    // Kind 3 is the expenses pie, and this test writes no category rows for it to draw.
    v.state.GraphKind = 3;
    v.state.LastRange = {"01/01/1995", "12/31/1995", "0.0", "5000.0"};
    Opened o(v);
    // Must precede the click, because the message comes up while the click is being handled.
    v.box.expect(1);
    QTest::mouseClick(o.find<QPushButton>("CreateGraphButton"), Qt::LeftButton);
    QCOMPARE(v.box.texts(), QStringList{"Can't create total expenses pie chart.  There are no "
                                        "expenses which fall within the selected criteria."});
    QVERIFY(o.window.isVisible());
    QCOMPARE(o.graphCalls, QList<bool>{false});
    QVERIFY(!o.find<QWidget>("CalculateNote")->isVisible());
    QVERIFY(!v.state.graphShown);
    QVERIFY(!v.state.BuildFailed);

    // an incomplete range: one message, nothing asked of the main window
    o.box("EMBox")->clear();
    v.box.expect(1);
    QTest::mouseClick(o.find<QPushButton>("CreateGraphButton"), Qt::LeftButton);
    QCOMPARE(v.box.lastText(), QString("An ending mileage must be entered"));
    // Still the one call from the first click: the range is checked before the main window is
    // asked for anything.
    QCOMPARE(o.graphCalls.size(), 1);
    QVERIFY(o.window.isVisible());
}

void TestChooseGraph::closeBuildsNothing()
{
    GraphVehicle v;
    v.state.LastRange = {"01/01/1995", "12/31/1995", "0.0", "5000.0"};
    Opened o(v);
    QTest::mouseClick(o.find<QPushButton>("CloseButton"), Qt::LeftButton);
    // Checked without waiting, as Close must take effect within the click itself.
    QVERIFY(!o.window.isVisible());
    QCOMPARE(o.window.result(), int(QDialog::Rejected));
    QVERIFY(o.graphCalls.isEmpty());
    QCOMPARE(v.state.LastRange[2], QString("0.0"));
}

// Widgets need a full QApplication, which this macro sets up. The .moc include after it supplies
// the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestChooseGraph)
#include "tst_choosegraph.moc"
