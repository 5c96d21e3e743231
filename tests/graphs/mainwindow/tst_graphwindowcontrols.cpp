// Every window of the graphing program offers the controls its design lists:
// each shown in its place, named for a screen reader, and those a user
// operates reached by Tab. A control dropped from a layout, left out of the
// focus chain or left without a name fails here.
#include "tests/support/common/WindowControls.h"
#include "tests/support/graphs/GraphProgram.h"

#include <QDialog>
#include <QtTest>

namespace {

QList<WindowControl> controls(const QStringList& names, bool tabStop = true)
{
    QList<WindowControl> out;
    for (const QString& n : names)
        out.append({n, tabStop});
    return out;
}

const QList<WindowControl> Selection =
    controls({"VNLabel"}, false) + controlArray("G", 0, 14) +
    controls({"SDBox", "EDBox", "SMBox", "EMBox", "CreateGraphButton", "CloseButton"});

// The graph setup over a line graph: the options of bars and pies shown
// but unavailable.
const QList<WindowControl> SetupOverLine =
    controls({"TitleBox", "TextSetButton"}) + controlArray("FontFamilyOB", 0, 2) +
    controlArray("FontSizeOB", 0, 4) + controls({"OptionFrame", "LineStatsPanel"}, false) +
    controlArray("CB", 1, 4) + controlArray("CB", 5, 6, false) + controlArray("CB", 7, 10) +
    controls({"ClearButton", "CloseButton"});

// Over stacked bars: the line options shown but unavailable.
const QList<WindowControl> SetupOverBars =
    controls({"TitleBox", "TextSetButton"}) + controlArray("FontFamilyOB", 0, 2) +
    controlArray("FontSizeOB", 0, 4) + controls({"OptionFrame", "LineStatsPanel"}, false) +
    controlArray("CB", 1, 1) + controlArray("CB", 2, 3, false) + controlArray("CB", 4, 6) +
    controlArray("CB", 7, 10, false) + controls({"ClearButton"}, false) + controls({"CloseButton"});

const QList<WindowControl> VehicleListControls =
    controls({"Label1", "NamePanel"}, false) +
    controls({"VehicleGrid", "SelectVehicleButton", "CloseButton"});

QStringList faultsOf(QDialog& d, const QList<WindowControl>& list)
{
    d.show();
    if (!QTest::qWaitForWindowExposed(&d))
        return {d.objectName() + QStringLiteral(": not shown")};
    return controlFaults(d, list);
}

} // namespace

class TestGraphWindowControls : public QObject {
    Q_OBJECT
private slots:
    void graphSelection();
    void graphSetup_data();
    void graphSetup();
    void vehicleList();
};

void TestGraphWindowControls::graphSelection()
{
    GraphProgram p;
    p.start();
    QStringList faults{"not opened"};
    p.onDialog = [&](QDialog& d) { faults = faultsOf(d, Selection); };
    p.window->openGraphSelection();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

void TestGraphWindowControls::graphSetup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<WindowControl>>("list");
    QTest::newRow("line") << GraphProgram::MilesPerGallon << SetupOverLine;
    QTest::newRow("stacked bars") << GraphProgram::AllEight << SetupOverBars;
}

void TestGraphWindowControls::graphSetup()
{
    QFETCH(int, kind);
    QFETCH(QList<WindowControl>, list);
    GraphProgram p;
    p.start();
    QVERIFY(p.build(kind));
    QStringList faults{"not opened"};
    p.withSetup([&](QDialog& d) { faults = faultsOf(d, list); });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

void TestGraphWindowControls::vehicleList()
{
    GraphProgram p;
    p.start();
    QStringList faults{"not opened"};
    p.onDialog = [&](QDialog& d) { faults = faultsOf(d, ::VehicleListControls); };
    p.window->openVehicleList();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

QTEST_MAIN(TestGraphWindowControls)
#include "tst_graphwindowcontrols.moc"
