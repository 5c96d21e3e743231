// Every window of the main program offers the controls its design lists:
// each shown in its place, named for a screen reader, and those a user
// operates reached by Tab. A control dropped from a layout, left out of the
// focus chain or left without a name fails here.
#include "tests/support/common/WindowControls.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

namespace {

// Gives each name a `tabStop` of false and leaves the third member at its default, so a label has
// to be shown and named but must not be a Tab stop.
QList<WindowControl> labels(const QStringList& names)
{
    QList<WindowControl> out;
    for (const QString& n : names)
        out.append({n, false});
    return out;
}

// Panels that only hold other controls: shown, but neither named nor a stop.
QList<WindowControl> panels(const QStringList& names)
{
    QList<WindowControl> out;
    for (const QString& n : names)
        out.append({n, false, false});
    return out;
}

// Same shape as `labels`, with `tabStop` true: the control must be shown, named and reached by
// Tab.
QList<WindowControl> operated(const QStringList& names)
{
    QList<WindowControl> out;
    for (const QString& n : names)
        out.append({n, true});
    return out;
}

// Recalculate works in the fuel table, Fill... in the tables after repairs:
// `idle` is the command button that is unavailable in the category shown.
QList<WindowControl> mainWindow(int idle)
{
    QList<WindowControl> buttons = controlArray("BButton", 0, 4);
    // The array starts at index 0, so a position in the list is also the button's own index: an
    // `idle` of 3 clears the stop of BButton(3). A different first index in the line above would
    // clear the wrong button.
    buttons[idle].tabStop = false;
    return operated({"Table1"}) + controlArray("TopButton", 1, 8) + buttons +
           panels({"TopButtonHolder", "ButtonHolder"});
}

const QList<WindowControl> VehicleList = labels({"Label1", "NamePanel", "MWLight"}) +
                                         operated({"VehicleGrid", "SelectVehicleButton",
                                                   "DeleteRowButton", "SaveButton", "CloseButton"});

const QList<WindowControl> Filler = operated({"CostBox", "DateBox", "MonthsBox", "DescriptionBox",
                                              "TestButton", "EnterButton", "CloseButton"}) +
                                    labels({"ExpenseLabel"});

// One dialog serves all the tables; only the frame and its option buttons differ. `count` is the
// last option's index, counted from 1, so it is 9 for fuel and 3 for the three-column tables.
QList<WindowControl> sorter(const QString& frame, const QString& options, int count)
{
    return labels({"Frame1", frame}) + controlArray("Sort", 1, 2) +
           controlArray(options, 1, count) + operated({"SortButton", "CloseButton"});
}

const QList<WindowControl> Import = labels({"Frame1"}) + panels({"Panel3D1"}) +
                                    controlArray("OverwriteOB", 0, 1) +
                                    operated({"ImportButton", "InfoButton", "CloseButton"});

// AdvSettingsButton is also the button `modalWindowControls` clicks to reach SetupAdv, so renaming
// it means changing the `opens` map there too.
const QList<WindowControl> Setup =
    labels({"Frame1", "Label10", "Label9", "Frame2", "MWFrame", "Frame3", "Label11", "Label12",
            "Label13", "Frame4", "Label14", "UnitsFrame"}) +
    labels({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"}) +
    controlArray("CT", 1, 8) + controlArray("DM", 1, 10) + controlArray("DV", 0, 2) +
    operated({"SetButton", "ActiveCB", "HoursBox", "MilesBox", "DaysBox", "MWSetButton"}) +
    controlArray("ColorBox", 0, 3) + controlArray("UnitsOB", 0, 2) +
    operated(
        {"MaxCB", "ColumnWidthsCB", "AboutCB", "AdvSettingsButton", "SaveButton", "CloseButton"});

// CurrentRowsBox stands among the labels despite its name: Tab must pass it by and stop at
// NewRowsBox. ImportV2Button also leads on to Import through the `opens` map.
const QList<WindowControl> SetupAdv =
    operated({"ColorButton", "ImportV2Button", "TableFontButton", "PrinterFontButton", "NewRowsBox",
              "SetButton", "CloseButton"}) +
    labels({"Panel3D1", "Label2", "Frame2", "Label4", "CurrentTableFontLabel", "Label6",
            "CurrentTableFontSizeLabel", "Label1", "SFontBold", "Frame4", "Label8",
            "CurrentPrinterFontLabel", "Label7", "CurrentPrinterFontSizeLabel", "Frame1", "Label3",
            "CurrentRowsBox", "Label12"});

// What the summary and annual history views have in common. TopLabel is listed in two runs because
// index 5 is not expected, and the last argument is false because these array members are not Tab
// stops.
const QList<WindowControl> Statistics =
    controlArray("TextBox", 1, 4) + controlArray("TopLabel", 1, 4, false) +
    controlArray("TopLabel", 6, 8, false) +
    labels({"TMoLabel", "TMo", "TMiLabel", "TMi", "AY", "AM", "AW", "HeadPanel"}) +
    controlArray("MainOB", 1, 3) + controlArray("SACB", 1, 8) +
    operated({"ReCalcButton", "PrintButton", "CloseButton"});

// Copies Statistics while the program starts up. Constants in one source file are built from top
// to bottom, so this and History must stay below Statistics.
const QList<WindowControl> Summary = Statistics + labels({"OS", "TotalLabel"});
const QList<WindowControl> History = Statistics + labels({"AH", "TotalLabel"}) + panels({"AHOBs"}) +
                                     controlArray("AHOB", 0, 1) + operated({"AHScroll"});
// Written out in full rather than built on Statistics, because this view is not expected to show
// that list's SACB buttons or its TopLabel and total labels.
const QList<WindowControl> Fuel = controlArray("TextBox", 1, 4) + controlArray("MainOB", 1, 3) +
                                  labels({"GasPanel", "Frame1", "Frame2"}) + panels({"GasHolder"}) +
                                  controlArray("GasLabel", 0, 9, false) +
                                  controlArray("GS", 1, 13, false) +
                                  operated({"ReCalcButton", "PrintButton", "CloseButton"});

// Stops the whole program when the button is missing. A QVERIFY here would only leave this helper,
// and the caller would carry on as if the click had happened.
void click(QDialog& d, const char* name)
{
    auto* b = d.findChild<QAbstractButton*>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    b->click();
}

} // namespace

// Lets a test data column carry the list, for `addColumn` and QFETCH. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<WindowControl>)

class TestWindowControls : public QObject {
    Q_OBJECT
private slots:
    void mainWindowControls_data();
    void mainWindowControls();
    void modalWindowControls_data();
    void modalWindowControls();
};

void TestWindowControls::mainWindowControls_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("idle");
    // In fuel the idle button is BButton(3), the one that opens TableFiller in the insurance
    // category; in insurance it is BButton(2).
    QTest::newRow("fuel") << 1 << 3;
    QTest::newRow("insurance") << 4 << 2;
}

void TestWindowControls::mainWindowControls()
{
    QFETCH(int, category);
    QFETCH(int, idle);
    RuvexFixture f;
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    f.start();
    // The faults come back as texts, so one failing run shows all of them together instead of
    // stopping at the first.
    const QStringList faults = controlFaults(*f.window, mainWindow(idle));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// Each window opened as the user opens it, from the main window or the
// window before it, in the category `category`; `view` is the option button
// that shows the part of the window checked.
void TestWindowControls::modalWindowControls_data()
{
    // `command` is the object name of a menu action or button in the main window, and `path` holds
    // the object names of the dialogs in the order they open. Only the last dialog on the path is
    // checked against `controls`.
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QList<WindowControl>>("controls");
    // Faults not mended yet.
    QTest::addColumn<QStringList>("known");
    QTest::newRow("vehicle list") << 1 << "MOpen" << QStringList{"ChooseVehicle"} << ""
                                  << VehicleList << QStringList{};
    // Needs category 4: in fuel BButton(3) is unavailable, and clicking a disabled button does
    // nothing, so no dialog would open.
    QTest::newRow("filler") << 4 << "BButton(3)" << QStringList{"TableFiller"} << "" << Filler
                            << QStringList{};
    QTest::newRow("sort fuel") << 1 << "BButton(1)" << QStringList{"Sorter"} << ""
                               << sorter("GasFrame", "GOB", 9) << QStringList{};
    QTest::newRow("sort maintenance") << 2 << "BButton(1)" << QStringList{"Sorter"} << ""
                                      << sorter("MaintFrame", "MaintOB", 8) << QStringList{};
    QTest::newRow("sort repairs") << 3 << "BButton(1)" << QStringList{"Sorter"} << ""
                                  << sorter("RepairFrame", "MOB", 6) << QStringList{};
    QTest::newRow("sort three columns") << 6 << "BButton(1)" << QStringList{"Sorter"} << ""
                                        << sorter("ThreeColFrame", "OOB", 3) << QStringList{};
    QTest::newRow("setup") << 1 << "MSetup" << QStringList{"Setup"} << "" << Setup << QStringList{};
    QTest::newRow("advanced setup")
        << 1 << "MSetup" << QStringList{"Setup", "SetupAdv"} << "" << SetupAdv << QStringList{};
    // Three windows deep: Setup is the first dialog and clicks AdvSettingsButton, SetupAdv is the
    // second and clicks ImportV2Button, and Import is the third, where the path ends and the check
    // is made.
    QTest::newRow("import") << 1 << "MSetup" << QStringList{"Setup", "SetupAdv", "Import"} << ""
                            << Import << QStringList{};
    QTest::newRow("statistics summary")
        << 1 << "MStats" << QStringList{"Statistics"} << "MainOB(1)" << Summary << QStringList{};
    QTest::newRow("statistics annual history")
        << 1 << "MStats" << QStringList{"Statistics"} << "MainOB(2)" << History << QStringList{};
    QTest::newRow("statistics fuel")
        << 1 << "MStats" << QStringList{"Statistics"} << "MainOB(3)" << Fuel << QStringList{};
}

void TestWindowControls::modalWindowControls()
{
    QFETCH(int, category);
    QFETCH(QString, command);
    QFETCH(QStringList, path);
    QFETCH(QString, view);
    QFETCH(QList<WindowControl>, controls);
    QFETCH(QStringList, known);
    RuvexFixture f;
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    f.start();
    // The button of each window on the path that opens the next one.
    const QMap<QString, const char*> opens{{"Setup", "AdvSettingsButton"},
                                           {"SetupAdv", "ImportV2Button"}};
    QStringList faults;
    // Without this flag a handler that never reached the check would leave `faults` empty, and the
    // test would pass having looked at nothing.
    bool checked = false;
    f.onDialog = [&](QDialog& d) {
        // The dialog is already counted in `f.dialogs` when the handler runs, so size minus one is
        // its place on the path. A window with another name is left alone here and shows up in the
        // comparison of `f.dialogs` with `path`.
        if (d.objectName() != path.value(f.dialogs.size() - 1))
            return;
        d.show();
        // A failure here leaves only the handler, not the test; `checked` then stays false.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (f.dialogs.size() < path.size()) {
            click(d, opens.value(d.objectName()));
            return;
        }
        // The entries are made and recalculated before the view is chosen, so the controls are
        // judged in a window filled with results.
        if (d.objectName() == "Statistics") {
            d.findChild<QLineEdit*>("TextBox(1)")->setText("1/1/1995");
            d.findChild<QLineEdit*>("TextBox(2)")->setText("12/31/1995");
            d.findChild<QLineEdit*>("TextBox(4)")->setText("50000");
            click(d, "ReCalcButton");
        }
        if (!view.isEmpty())
            click(d, qPrintable(view));
        faults = unexpectedFaults(controlFaults(d, controls), known);
        checked = true;
    };
    // Looked up as a plain QObject because the command may be an action or a button, which share
    // no closer base class.
    QObject* entry = f.window->findChild<QObject*>(command);
    QVERIFY2(entry, qPrintable(command));
    if (auto* action = qobject_cast<QAction*>(entry))
        action->trigger();
    else
        qobject_cast<QAbstractButton*>(entry)->click();
    // Relies on the whole chain of windows having run inside the trigger or click above. A window
    // that is missing, extra or out of order fails here.
    QCOMPARE(f.dialogs, path);
    QVERIFY(checked);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// Creates the QApplication that widgets need. The moc file is included below it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWindowControls)
#include "tst_windowcontrols.moc"
