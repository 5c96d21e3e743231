#include "components/GuiHooks.h"
#include "mainapp/vehicles/ChooseVehicle.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace mainapp;

class TestMainCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void graphsAnsweredNoStartsNothing();
    void graphsAnsweredYesSavesSettingsAndStarts();
    void missingGraphsProgramLeavesSettings();
    void missingHelpFile();
    void vehicleListReloadsCategory();
    void statisticsRestoresTheCategoryFromItsFile();
    void modalWindowsRunUnderTheNormalPointer_data();
    void modalWindowsRunUnderTheNormalPointer();
    void aboutFromMenu();
    void selectingAVehicleReloadsMainWindow();
    void startUpOpensVehicleListWhenAsked();
    void dueMaintenanceColoursButtonAndCells();
    void savedMaintenanceHeaderHoldsTheSchedule();
    void leavingMaintenanceDropsUnsavedSchedules();

private:
    std::unique_ptr<RuvexFixture> f;
    QTemporaryDir programDir;
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f->start();
    }
    void fakeGraphsProgram()
    {
        // Records its arguments and working folder, as the real program would
        // find its files there.
        const QString path = programDir.path() + "/RUVEXG38";
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$# $(pwd)\" > started.txt\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

void TestMainCommands::init()
{
    QFile::remove(programDir.path() + "/RUVEXG38");
    QFile::remove(programDir.path() + "/RUVEX38.html");
    f = std::make_unique<RuvexFixture>();
    f->window->setProgramDir(programDir.path());
    TestDir::write("TRUCK.DT1", fuelHeader + fillUp);
}

void TestMainCommands::cleanup()
{
    QVERIFY2(f->box.unexpected.isEmpty(), qPrintable(f->box.unexpected.join(" | ")));
    f.reset();
}

void TestMainCommands::graphsAnsweredNoStartsNothing()
{
    fakeGraphsProgram();
    startTruck(1);
    const QByteArray settings = TestDir::read("RUVEX3DF.DAT");
    f->state.DataChanged = 1;
    f->box.expect(7);
    f->window->findChild<QAction*>("MGraphs")->trigger();
    QVERIFY(!QFile::exists("started.txt"));
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), settings);
    QCOMPARE(f->state.DataChanged, 1);
}

void TestMainCommands::graphsAnsweredYesSavesSettingsAndStarts()
{
    fakeGraphsProgram();
    startTruck(1);
    f->type(2, 6, "unsaved");
    f->box.expect(6);
    f->window->findChild<QAction*>("MGraphs")->trigger();
    QTRY_VERIFY(QFile::exists("started.txt"));
    QTRY_COMPARE(TestDir::read("started.txt").trimmed(), "0 " + QDir::currentPath().toLocal8Bit());
    QVERIFY(TestDir::read("RUVEX3DF.DAT").contains("\"Work truck\""));
    QVERIFY(TestDir::read("RUVEX3DF.DAT").startsWith("\"1\"\r\n\"1\"\r\n"));
    QCOMPARE(TestDir::read("TRUCK.DT1"), fuelHeader + fillUp);
    QCOMPARE(f->state.DataChanged, 0);
    f->window->findChild<QAction*>("MExit")->trigger();
    QVERIFY(!f->window->isVisible());
}

void TestMainCommands::missingGraphsProgramLeavesSettings()
{
    startTruck(1);
    const QByteArray settings = TestDir::read("RUVEX3DF.DAT");
    f->box.expect(1);
    f->window->openGraphs();
    QCOMPARE(f->box.texts(),
             QStringList{"Can't find Ruvex's graphing module: " + programDir.path() + "/RUVEXG38"});
    QCOMPARE(f->box.shown[0].title, QString("Ruvex Error"));
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), settings);
}

void TestMainCommands::missingHelpFile()
{
    f->start();
    f->box.expect(1);
    f->window->findChild<QAction*>("MVHelp")->trigger();
    QCOMPARE(f->box.texts(),
             QStringList{"Can't find Ruvex's help file: " + programDir.path() + "/RUVEX38.html"});
    QCOMPARE(f->box.shown[0].title, QString("Ruvex V3.8"));
}

void TestMainCommands::vehicleListReloadsCategory()
{
    startTruck(1);
    f->type(2, 6, "gone");
    TestDir::write("TRUCK.DT1", fuelHeader + fillUp + fillUp);
    f->box.expect(6);
    f->window->openVehicleList();
    QCOMPARE(f->dialogs, QStringList{"ChooseVehicle"});
    QCOMPARE(f->state.CurrentCategory, 1);
    QCOMPARE(f->state.CategoryRowCount, 2);
    QCOMPARE(f->shown(2, 6), QString("full tank"));
    QCOMPARE(f->window->table()->currentRow(), 3);
}

// The statistics load every category into the table; the one shown before
// comes back from its file, and the window itself works under the normal
// pointer.
void TestMainCommands::statisticsRestoresTheCategoryFromItsFile()
{
    TestDir::write("TRUCK.DT3", "\"Work truck\",\"5/1/1994\",\"12000\"\r\n"
                                "\"3/1/1995\",\"44000\",\"Brakes\",\"Al\",\"120.25\",,,\r\n");
    startTruck(1);
    f->type(1, 6, "x");
    QCOMPARE(f->state.DataChanged, 1);
    QString total;
    bool busyInside = true;
    f->onDialog = [&](QDialog& d) {
        busyInside = static_cast<GuiHooks*>(f->state.ui)->busyDepth() != 0;
        d.findChild<QLineEdit*>("TextBox(1)")->setText("1/1/1995");
        d.findChild<QLineEdit*>("TextBox(2)")->setText("12/31/1995");
        d.findChild<QLineEdit*>("TextBox(4)")->setText("50000");
        QTest::mouseClick(d.findChild<QPushButton*>("ReCalcButton"), Qt::LeftButton);
        total = d.findChild<QLabel*>("TMi")->text();
    };
    f->box.expect(6);
    f->window->findChild<QAction*>("MStats")->trigger();
    QCOMPARE(f->dialogs, QStringList{"Statistics"});
    QCOMPARE(total, QString("38000.0"));
    QVERIFY(!busyInside);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f->state.CurrentCategory, 1);
    QCOMPARE(f->state.CategoryRowCount, 1);
    QCOMPARE(f->shown(1, 6), QString("full tank"));
    QCOMPARE(f->state.DataChanged, 0);
    QVERIFY(f->window->topButtonInset(1));
}

// The hourglass belongs to the work around a window, never over the window
// the user is working in.
void TestMainCommands::modalWindowsRunUnderTheNormalPointer_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("setup") << "MSetup";
    QTest::newRow("statistics") << "MStats";
}

void TestMainCommands::modalWindowsRunUnderTheNormalPointer()
{
    QFETCH(QString, action);
    startTruck(1);
    int depthInside = -1;
    f->onDialog = [&](QDialog&) { depthInside = static_cast<GuiHooks*>(f->state.ui)->busyDepth(); };
    f->window->findChild<QAction*>(action)->trigger();
    QCOMPARE(f->dialogs.size(), 1);
    QCOMPARE(depthInside, 0);
    QCOMPARE(static_cast<GuiHooks*>(f->state.ui)->busyDepth(), 0);
}

void TestMainCommands::aboutFromMenu()
{
    f->start();
    f->dialogs.clear();
    f->window->findChild<QAction*>("MAbout")->trigger();
    QCOMPARE(f->dialogs, QStringList{"About"});
}

void TestMainCommands::selectingAVehicleReloadsMainWindow()
{
    TestDir::write("RUVEX3VS.DAT", "\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\"\r\n"
                                   "\"Boat\",\"6/1/2001\",\"10\",\"Hour\",\"BOAT\"\r\n");
    TestDir::write("BOAT.DT1", fuelHeader + "\"6/2/2001\",\"10\",\"14.5\",\"9\",\"2\",,,\r\n");
    startTruck(1);
    f->onDialog = [&](QDialog& d) {
        auto& list = dynamic_cast<ChooseVehicle&>(d);
        list.grid()->setCurrentRow(2);
        QTest::mouseClick(list.findChild<QPushButton*>("SelectVehicleButton"), Qt::LeftButton);
        QCOMPARE(f->window->windowTitle(), QString("Ruvex: Boat"));
        QTest::mouseClick(list.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    };
    f->window->findChild<QAction*>("MOpen")->trigger();
    QCOMPARE(f->dialogs, QStringList{"ChooseVehicle"});
    QCOMPARE(f->window->windowTitle(), QString("Ruvex: Fuel For Boat"));
    QCOMPARE(f->state.settings[22], QString("BOAT"));
    QCOMPARE(f->window->table()->columnCaption(7), QString("Hours"));
    QCOMPARE(f->shown(1, 7), QString("4.50"));
    QCOMPARE(f->window->table()->currentRow(), 2);
    QVERIFY(TestDir::read("RUVEX3DF.DAT").contains("\"BOAT\""));
}

void TestMainCommands::startUpOpensVehicleListWhenAsked()
{
    QMap<int, QString> values;
    values[1] = "2";
    RuvexFixture::writeSettings(values);
    f->start();
    QCOMPARE(f->dialogs, (QStringList{"About", "ChooseVehicle"}));
    QCOMPARE(f->window->windowTitle(), QString("Ruvex"));
}

void TestMainCommands::dueMaintenanceColoursButtonAndCells()
{
    // Today is 12/20/2026: the first schedule is due, the second approaching by
    // its reading (45210 + 500 reaches 45600), the third done.
    TestDir::write("TRUCK.DT2", "\" 45210\",\" 45600\",\"12/20/2026\"\r\n"
                                "\"12/20/2026\",,,,\"Oil\",,,\r\n"
                                ",,\"45600\",,\"Tyres\",,,\r\n"
                                "\"1/1/2020\",\"1/2/2020\",\"40000\",,\"Belt\",,,\r\n");
    QMap<int, QString> values = RuvexFixture::truckSettings(2);
    values[28] = "500";
    RuvexFixture::writeSettings(values);
    f->start();
    QCOMPARE(f->state.settings[43], QString("1"));
    QCOMPARE(f->window->topButtonBackground(2), QColor(255, 0, 0));
    QCOMPARE(f->window->topButtonText(2), QColor(255, 255, 255));

    QAbstractItemModel* m = f->window->table()->model();
    const auto background = [&](int row, int column) {
        return m->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(background(1, 1), QColor(255, 0, 0));
    QCOMPARE(background(2, 3), QColor(255, 255, 128));
    QCOMPARE(background(3, 1), QColor(255, 255, 255));
    QCOMPARE(background(3, 3), QColor(255, 255, 255));
}

void TestMainCommands::savedMaintenanceHeaderHoldsTheSchedule()
{
    startTruck(2);
    f->type(1, 3, "46000");
    f->type(2, 1, "3/1/2027");
    f->type(3, 1, "2/1/2027");
    f->type(3, 2, "2/2/2027");
    f->window->save();
    // The done row does not count; the reading and the date come from the
    // open rows, each with the fuel table's highest reading kept as it was.
    QVERIFY(TestDir::read("TRUCK.DT2").startsWith("\" 45210\",\" 46000\",\"3/1/2027\"\r\n"));
    QCOMPARE(f->state.settings[43], QString("0"));
}

void TestMainCommands::leavingMaintenanceDropsUnsavedSchedules()
{
    TestDir::write("TRUCK.DT2", "\" 45210\",\" 999999\",\"1/1/9999\"\r\n");
    startTruck(2);
    QCOMPARE(f->state.settings[43], QString("0"));
    f->type(1, 1, "12/1/2026");
    f->window->recalculate();
    QCOMPARE(f->state.settings[43], QString("1"));
    QCOMPARE(f->window->topButtonBackground(2), QColor(255, 0, 0));
    f->box.expect(6);
    QTest::mouseClick(f->window->topButton(1), Qt::LeftButton);
    QCOMPARE(f->state.settings[43], QString("0"));
    QCOMPARE(TestDir::read("TRUCK.DT2"), QByteArray("\" 45210\",\" 999999\",\"1/1/9999\"\r\n"));
    QCOMPARE(f->window->topButtonBackground(2), QColor(192, 192, 192));
    QCOMPARE(f->window->topButtonText(2), QColor(Qt::black));
}

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
