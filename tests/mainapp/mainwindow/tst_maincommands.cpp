/*
 * Drives the main window's commands against real files in a test folder: graphs, help, vehicle
 * list, statistics, setup, about, and the colouring of due maintenance. init() builds a fixture
 * whose program folder is a temporary directory; a test then writes its files and settings, starts
 * the window, queues the answers to the message boxes it expects and triggers the command. Results
 * are read from the shared state, the files on disk and the shown table. Afterwards cleanup()
 * fails the test if a box came up that it had not announced.
 */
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
    std::unique_ptr<RuvexFixture> f_;
    // Lives as long as the test object, unlike the fixture, so files put here outlast a test until
    // init() removes them.
    QTemporaryDir programDir_;
    // The settings go first because start() reads the vehicle and the category from them.
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f_->start();
    }
    void fakeGraphsProgram()
    {
        // Records its arguments and working folder, as the real program would
        // find its files there.
        const QString path = programDir_.path() + "/RUVEXG38";
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // $# is the number of arguments, and the relative name started.txt puts the file into
        // whatever folder the script was started in.
        script.write("#!/bin/sh\necho \"$# $(pwd)\" > started.txt\n");
        // Closing writes out the buffered text; besides, Linux refuses to run a file that is still
        // open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

void TestMainCommands::init()
{
    // A graphs program left by an earlier test would keep missingGraphsProgramLeavesSettings()
    // from finding it missing.
    QFile::remove(programDir_.path() + "/RUVEXG38");
    QFile::remove(programDir_.path() + "/RUVEX38.html");
    f_ = std::make_unique<RuvexFixture>();
    f_->window->setProgramDir(programDir_.path());
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
}

void TestMainCommands::cleanup()
{
    // Has to come before the reset, as the message box belongs to the fixture.
    QVERIFY2(f_->box.unexpected.isEmpty(), qPrintable(f_->box.unexpected.join(" | ")));
    f_.reset();
}

void TestMainCommands::graphsAnsweredNoStartsNothing()
{
    fakeGraphsProgram();
    startTruck(1);
    const QByteArray settings = TestDir::read("RUVEX3DF.DAT");
    // Set by hand so that there is something to lose: the answer No (7) must leave the flag, the
    // settings file and the graphs program untouched.
    f_->state.DataChanged = 1;
    f_->box.expect(7);
    f_->window->findChild<QAction*>("MGraphs")->trigger();
    QVERIFY(!QFile::exists("started.txt"));
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), settings);
    QCOMPARE(f_->state.DataChanged, 1);
}

void TestMainCommands::graphsAnsweredYesSavesSettingsAndStarts()
{
    fakeGraphsProgram();
    startTruck(1);
    // Row 2 is the empty row below the single fill-up. Answering Yes (6) gives this text up, so
    // TRUCK.DT1 must still hold its old bytes at the end and the change flag must be 0.
    f_->type(2, 6, "unsaved");
    f_->box.expect(6);
    f_->window->findChild<QAction*>("MGraphs")->trigger();
    // The program runs as a process of its own, so its file is waited for. The content is waited
    // for separately, because the shell creates the file before echo fills it.
    QTRY_VERIFY(QFile::exists("started.txt"));
    QTRY_COMPARE(TestDir::read("started.txt").trimmed(), "0 " + QDir::currentPath().toLocal8Bit());
    QVERIFY(TestDir::read("RUVEX3DF.DAT").contains("\"Work truck\""));
    QVERIFY(TestDir::read("RUVEX3DF.DAT").startsWith("\"1\"\r\n\"1\"\r\n"));
    QCOMPARE(TestDir::read("TRUCK.DT1"), FuelHeader + TruckFillUp);
    QCOMPARE(f_->state.DataChanged, 0);
    f_->window->findChild<QAction*>("MExit")->trigger();
    QVERIFY(!f_->window->isVisible());
}

void TestMainCommands::missingGraphsProgramLeavesSettings()
{
    startTruck(1);
    const QByteArray settings = TestDir::read("RUVEX3DF.DAT");
    f_->box.expect(1);
    // init() left the program folder without the graphs program, so the message must give the full
    // path looked for, and the settings must not be saved on the way.
    f_->window->openGraphs();
    QCOMPARE(f_->box.texts(), QStringList{"Can't find Ruvex's graphing module: " +
                                          programDir_.path() + "/RUVEXG38"});
    QCOMPARE(f_->box.shown[0].title, QString("Ruvex Error"));
    QCOMPARE(TestDir::read("RUVEX3DF.DAT"), settings);
}

void TestMainCommands::missingHelpFile()
{
    f_->start();
    f_->box.expect(1);
    f_->window->findChild<QAction*>("MVHelp")->trigger();
    QCOMPARE(f_->box.texts(),
             QStringList{"Can't find Ruvex's help file: " + programDir_.path() + "/RUVEX38.html"});
    QCOMPARE(f_->box.shown[0].title, QString("Ruvex V3.8"));
}

void TestMainCommands::vehicleListReloadsCategory()
{
    startTruck(1);
    f_->type(2, 6, "gone");
    // The file gains a second fill-up behind the window's back. Only a real reload from disk can
    // then show two rows, with "full tank" where "gone" was typed.
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp + TruckFillUp);
    f_->box.expect(6);
    f_->window->openVehicleList();
    QCOMPARE(f_->dialogs, QStringList{"ChooseVehicle"});
    QCOMPARE(f_->state.CurrentCategory, 1);
    QCOMPARE(f_->state.CategoryRowCount, 2);
    QCOMPARE(f_->shown(2, 6), QString("full tank"));
    // Two rows are loaded, so the current row is the empty third one.
    QCOMPARE(f_->window->table()->currentRow(), 3);
}

// The statistics load every category into the table; the one shown before
// comes back from its file, and the window itself works under the normal
// pointer.
void TestMainCommands::statisticsRestoresTheCategoryFromItsFile()
{
    // A repairs file gives the calculation another category to load over the fuel rows in the
    // shared table.
    TestDir::write("TRUCK.DT3", "\"Work truck\",\"5/1/1994\",\"12000\"\r\n"
                                "\"3/1/1995\",\"44000\",\"Brakes\",\"Al\",\"120.25\",,,\r\n");
    startTruck(1);
    f_->type(1, 6, "x");
    QCOMPARE(f_->state.DataChanged, 1);
    QString total;
    // Starts as true so that the check below fails if the hook does not run.
    bool busyInside = true;
    f_->onDialog = [&](QDialog& d) {
        busyInside = static_cast<GuiHooks*>(f_->state.ui)->busyDepth() != 0;
        d.findChild<QLineEdit*>("TextBox(1)")->setText("1/1/1995");
        d.findChild<QLineEdit*>("TextBox(2)")->setText("12/31/1995");
        d.findChild<QLineEdit*>("TextBox(4)")->setText("50000");
        QTest::mouseClick(d.findChild<QPushButton*>("ReCalcButton"), Qt::LeftButton);
        total = d.findChild<QLabel*>("TMi")->text();
    };
    f_->box.expect(6);
    f_->window->findChild<QAction*>("MStats")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"Statistics"});
    // 50000 typed above less the 12000 in the vehicle's header line gives 38000.
    QCOMPARE(total, QString("38000.0"));
    QVERIFY(!busyInside);
    // No override cursor may be left once the command has returned.
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f_->state.CurrentCategory, 1);
    QCOMPARE(f_->state.CategoryRowCount, 1);
    // The typed "x" was given up with the Yes, so the note is the file's again.
    QCOMPARE(f_->shown(1, 6), QString("full tank"));
    QCOMPARE(f_->state.DataChanged, 0);
    QVERIFY(f_->window->topButtonInset(1));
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
    // No real depth is -1, so a hook that did not run cannot pass for a depth of 0.
    int depthInside = -1;
    f_->onDialog = [&](QDialog&) {
        depthInside = static_cast<GuiHooks*>(f_->state.ui)->busyDepth();
    };
    f_->window->findChild<QAction*>(action)->trigger();
    QCOMPARE(f_->dialogs.size(), 1);
    QCOMPARE(depthInside, 0);
    QCOMPARE(static_cast<GuiHooks*>(f_->state.ui)->busyDepth(), 0);
}

void TestMainCommands::aboutFromMenu()
{
    f_->start();
    // Start-up can open windows of its own, About among them, so the list is emptied to hold only
    // what the menu opens.
    f_->dialogs.clear();
    f_->window->findChild<QAction*>("MAbout")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"About"});
}

void TestMainCommands::selectingAVehicleReloadsMainWindow()
{
    // The second vehicle counts in hours, so switching to it must change the column caption and
    // the number format as well as the rows.
    TestDir::write("RUVEX3VS.DAT", "\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\"\r\n"
                                   "\"Boat\",\"6/1/2001\",\"10\",\"Hour\",\"BOAT\"\r\n");
    TestDir::write("BOAT.DT1", FuelHeader + "\"6/2/2001\",\"10\",\"14.5\",\"9\",\"2\",,,\r\n");
    startTruck(1);
    f_->onDialog = [&](QDialog& d) {
        // The cast to a reference throws if another dialog has opened.
        auto& list = dynamic_cast<ChooseVehicle&>(d);
        list.grid()->setCurrentRow(2);
        QTest::mouseClick(list.findChild<QPushButton*>("SelectVehicleButton"), Qt::LeftButton);
        // While the list is open the title names the vehicle alone; the category joins it after
        // the list has closed.
        QCOMPARE(f_->window->windowTitle(), QString("Ruvex: Boat"));
        QTest::mouseClick(list.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    };
    f_->window->findChild<QAction*>("MOpen")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"ChooseVehicle"});
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex: Fuel For Boat"));
    QCOMPARE(f_->state.settings[22], QString("BOAT"));
    QCOMPARE(f_->window->table()->columnCaption(7), QString("Hours"));
    // 14.5 - 10 = 4.5 hours, shown with two decimals.
    QCOMPARE(f_->shown(1, 7), QString("4.50"));
    QCOMPARE(f_->window->table()->currentRow(), 2);
    QVERIFY(TestDir::read("RUVEX3DF.DAT").contains("\"BOAT\""));
}

void TestMainCommands::startUpOpensVehicleListWhenAsked()
{
    QMap<int, QString> values;
    // This setting makes start-up go on to the vehicle list. No vehicle is named, so the title
    // stays bare once the list closes.
    values[1] = "2";
    RuvexFixture::writeSettings(values);
    f_->start();
    QCOMPARE(f_->dialogs, (QStringList{"About", "ChooseVehicle"}));
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex"));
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
    // The margin within which a reading counts as approaching: 45210 + 500 = 45710, which is past
    // 45600.
    values[28] = "500";
    RuvexFixture::writeSettings(values);
    f_->start();
    QCOMPARE(f_->state.settings[43], QString("1"));
    // The button shows the more urgent state: one schedule is due and another only approaching,
    // and it turns red.
    QCOMPARE(f_->window->topButtonBackground(2), QColor(255, 0, 0));
    QCOMPARE(f_->window->topButtonText(2), QColor(255, 255, 255));

    QAbstractItemModel* m = f_->window->table()->model();
    // Takes rows and columns counted from 1, as the table does, and turns them into the model's
    // indexes from 0.
    const auto background = [&](int row, int column) {
        return m->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(background(1, 1), QColor(255, 0, 0));
    QCOMPARE(background(2, 3), QColor(255, 255, 128));
    // The third row's date and its reading of 40000 are both past, but the done date in column 2
    // keeps its cells white.
    QCOMPARE(background(3, 1), QColor(255, 255, 255));
    QCOMPARE(background(3, 3), QColor(255, 255, 255));
}

void TestMainCommands::savedMaintenanceHeaderHoldsTheSchedule()
{
    startTruck(2);
    f_->type(1, 3, "46000");
    f_->type(2, 1, "3/1/2027");
    // An earlier date than row 2's, but done on 2/2/2027. If done rows counted, the header would
    // say 2/1/2027 in place of 3/1/2027.
    f_->type(3, 1, "2/1/2027");
    f_->type(3, 2, "2/2/2027");
    f_->window->save();
    // The done row does not count; the reading and the date come from the
    // open rows, each with the fuel table's highest reading kept as it was.
    QVERIFY(TestDir::read("TRUCK.DT2").startsWith("\" 45210\",\" 46000\",\"3/1/2027\"\r\n"));
    // Nothing is due: the highest reading, 45210, is short of 46000, and the open date is still to
    // come.
    QCOMPARE(f_->state.settings[43], QString("0"));
}

void TestMainCommands::leavingMaintenanceDropsUnsavedSchedules()
{
    // A header without schedule rows; its reading and date lie so far off that nothing is due at
    // the start.
    TestDir::write("TRUCK.DT2", "\" 45210\",\" 999999\",\"1/1/9999\"\r\n");
    startTruck(2);
    QCOMPARE(f_->state.settings[43], QString("0"));
    // Before the test's today of 12/20/2026, so recalculating raises the due flag although the row
    // has not been saved.
    f_->type(1, 1, "12/1/2026");
    f_->window->recalculate();
    QCOMPARE(f_->state.settings[43], QString("1"));
    QCOMPARE(f_->window->topButtonBackground(2), QColor(255, 0, 0));
    f_->box.expect(6);
    QTest::mouseClick(f_->window->topButton(1), Qt::LeftButton);
    // With the row given up, the flag and the button's colours must follow the file again. A flag
    // kept from the dropped row would leave the button red with no schedule behind it.
    QCOMPARE(f_->state.settings[43], QString("0"));
    QCOMPARE(TestDir::read("TRUCK.DT2"), QByteArray("\" 45210\",\" 999999\",\"1/1/9999\"\r\n"));
    QCOMPARE(f_->window->topButtonBackground(2), QColor(192, 192, 192));
    QCOMPARE(f_->window->topButtonText(2), QColor(Qt::black));
}

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
