/*
 * Starts the main window from prepared settings and vehicle lists, then checks what the guidance
 * panel says and which help section F1 opens. A copy of the help file is placed in a temporary
 * program folder, which the window is told about before it starts. Dialogs are handled by the
 * fixture's onDialog callback, which runs while a dialog is open and therefore has to be set
 * before the click or trigger that opens it. The fixture records the dialogs' names in order, and
 * HelpWindow::current gives the help window to inspect.
 */
#include "components/help/GuidancePanel.h"
#include "components/help/HelpFile.h"
#include "components/help/HelpWindow.h"
#include "mainapp/vehicles/ChooseVehicle.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace mainapp;

// What a first-time user meets: the guidance where the window would be empty,
// and F1 opening the help at the section of the window it is pressed in.
class TestNewcomer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void guidanceLeadsFromNoVehicleToTheTable();
    void guidanceWithoutVehicles_data();
    void guidanceWithoutVehicles();
    void noGuidanceBehindTheAboutWindow();
    void f1OpensTheSectionOfItsWindow_data();
    void f1OpensTheSectionOfItsWindow();
    void helpMenuOpensTheContents();

private:
    std::unique_ptr<RuvexFixture> f_;
    // One folder for the whole run, unlike the fixture, so files put there by one test are still
    // present in the next.
    QTemporaryDir programDir_;
    // Asked from the window each time, because every test has a new window and with it a new
    // panel.
    GuidancePanel* guidance() const { return f_->window->guidance(); }
};

// RUVEX_BIN_DIR must name a folder that holds the help file. If the copy fails, Qt Test does not
// run the test function.
void TestNewcomer::init()
{
    f_ = std::make_unique<RuvexFixture>();
    f_->window->setProgramDir(programDir_.path());
    const QString help = programDir_.path() + "/" + HelpFile::fileName();
    // QFile::copy does not overwrite, so the copy made for the previous test has to go first.
    QFile::remove(help);
    QVERIFY(QFile::copy(qEnvironmentVariable("RUVEX_BIN_DIR") + "/" + HelpFile::fileName(), help));
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
}

// The boxes nobody expected are checked before the fixture that holds them is dropped. If the
// check fails, cleanup returns early and the next init replaces the fixture.
void TestNewcomer::cleanup()
{
    QVERIFY2(f_->box.unexpected.isEmpty(), qPrintable(f_->box.unexpected.join(" | ")));
    f_.reset();
}

void TestNewcomer::guidanceLeadsFromNoVehicleToTheTable()
{
    TestDir::write("RUVEX3VS.DAT", "\"Work truck\",\"5/1/1994\",\"12000\",\"Mile\",\"TRUCK\"\r\n");
    f_->start();
    QVERIFY(guidance()->isVisible());
    // The list holds a vehicle, none is open: the guidance says to choose one.
    QVERIFY(guidance()->text().startsWith("No vehicle is open."));
    QVERIFY(guidance()->text().contains("Vehicle List..."));
    QPushButton* open = guidance()->actionButton();
    QVERIFY(open->isVisible());

    // The button goes through the vehicle list command, as the menu does.
    f_->onDialog = [](QDialog& d) {
        // A cast to a reference throws if another dialog has opened, so the steps below cannot run
        // on the wrong window.
        auto& list = dynamic_cast<ChooseVehicle&>(d);
        list.show();
        list.grid()->setCurrentRow(1);
        QTest::mouseClick(list.findChild<QPushButton*>("SelectVehicleButton"), Qt::LeftButton);
    };
    QTest::mouseClick(open, Qt::LeftButton);
    // Only the last dialog matters; the list also holds those opened during the start.
    QCOMPARE(f_->dialogs.last(), QString("ChooseVehicle"));
    QCOMPARE(f_->window->windowTitle(), QString("Ruvex: Work truck"));
    // The panel stays for a second step: with a vehicle but no category it points to the category
    // buttons, and its own button is hidden. Choosing a category then puts the table in its place.
    QVERIFY(guidance()->isVisible());
    QVERIFY(guidance()->text().contains("Choose a category with the buttons above"));
    QVERIFY(!open->isVisible());

    QTest::mouseClick(f_->window->topButton(1), Qt::LeftButton);
    QVERIFY(f_->window->table()->isVisible());
    QVERIFY(!guidance()->isVisible());
}

void TestNewcomer::guidanceWithoutVehicles_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("opening");
    QTest::newRow("no list file") << QByteArray() << "There is no vehicle yet.";
    // The first row has a name but no base name in its fifth field, the second has only the base
    // name. Neither counts as a vehicle.
    QTest::newRow("rows without a file name")
        << QByteArray("\"Car\",,,,\r\n,,,,\"CAR\"\r\n") << "There is no vehicle yet.";
    // The empty first row is skipped and the complete second one counts, so the panel speaks of a
    // vehicle that is not open.
    QTest::newRow("a vehicle, settings open none")
        << QByteArray(",,,,\r\n\"Tractor\",,,\"Hour\",\"TRACTOR\"\r\n") << "No vehicle is open.";
}

void TestNewcomer::guidanceWithoutVehicles()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, opening);
    // An empty list means that no list file is written, which is the case of a first start.
    if (!list.isEmpty())
        TestDir::write("RUVEX3VS.DAT", list);
    RuvexFixture::writeSettings({{32, "1"}});
    f_->start();
    QVERIFY(guidance()->isVisible());
    QVERIFY2(guidance()->text().startsWith(opening), qPrintable(guidance()->text()));
    QVERIFY(guidance()->actionButton()->isVisible());
}

void TestNewcomer::noGuidanceBehindTheAboutWindow()
{
    // The vehicle is not known yet while the About window shows at start-up.
    QMap<int, QString> settings = RuvexFixture::truckSettings(1);
    // This entry at 0 brings up the About window during the start.
    settings[32] = "0";
    RuvexFixture::writeSettings(settings);
    // Begins as true, so the test also fails if no dialog opens and the callback never runs.
    bool shownBehind = true;
    // Has to be set before start, because the dialog opens inside that call.
    f_->onDialog = [&](QDialog&) { shownBehind = guidance()->isVisible(); };
    f_->start();
    QCOMPARE(f_->dialogs, QStringList{"About"});
    QVERIFY(!shownBehind);
    QVERIFY(!guidance()->isVisible());
}

void TestNewcomer::f1OpensTheSectionOfItsWindow_data()
{
    // category: 0 no vehicle, 1 to 8 the vehicle TRUCK in that category;
    // through: the windows opened on the way, the last one gets the F1.
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("through");
    QTest::addColumn<QString>("section");
    QTest::newRow("no vehicle") << 0 << "" << QStringList() << "start";
    QTest::newRow("fuel table") << 1 << "" << QStringList() << "fuel";
    QTest::newRow("maintenance table") << 2 << "" << QStringList() << "maint";
    QTest::newRow("insurance table") << 4 << "" << QStringList() << "other";
    QTest::newRow("vehicle list") << 1 << "MOpen" << QStringList{"ChooseVehicle"} << "vehicle-list";
    QTest::newRow("setup") << 1 << "MSetup" << QStringList{"Setup"} << "setup";
    // Setup, SetupAdv and Import are nested. The rows share one command, and the length of through
    // decides how deep the test goes before it presses F1.
    QTest::newRow("advanced setup")
        << 1 << "MSetup" << QStringList{"Setup", "SetupAdv"} << "advanced-setup";
    QTest::newRow("import") << 1 << "MSetup" << QStringList{"Setup", "SetupAdv", "Import"}
                            << "import";
    QTest::newRow("sort") << 1 << "BButton(1)" << QStringList{"Sorter"} << "sort";
    QTest::newRow("fill") << 4 << "BButton(3)" << QStringList{"TableFiller"} << "fill";
    QTest::newRow("about") << 1 << "MAbout" << QStringList{"About"} << "about";
}

void TestNewcomer::f1OpensTheSectionOfItsWindow()
{
    QFETCH(int, category);
    QFETCH(QString, command);
    QFETCH(QStringList, through);
    QFETCH(QString, section);
    if (category > 0)
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
    else
        RuvexFixture::writeSettings({{32, "1"}});
    f_->start();

    QString shown;
    QStringList anchors;
    // F1 goes to the widget with the focus, as a real key would, or to the window if there is
    // none. A failed QVERIFY leaves only this lambda; shown then stays empty and the comparison at
    // the end fails.
    auto pressF1 = [&](QWidget& window) {
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_F1);
        HelpWindow* help = HelpWindow::current();
        QVERIFY(help && help->isVisible());
        shown = help->section();
        anchors = help->anchors();
    };
    // The button that leads from each window to the next.
    const QMap<QString, QString> next{{"Setup", "AdvSettingsButton"},
                                      {"SetupAdv", "ImportV2Button"}};
    // Runs once for each dialog, nested: the click in Setup opens SetupAdv while this call is
    // still active, and that brings the next call. The dialog named last in through gets F1, the
    // others pass the way on through their button.
    f_->onDialog = [&](QDialog& d) {
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (d.objectName() == through.last())
            pressF1(d);
        else
            QTest::mouseClick(d.findChild<QPushButton*>(next.value(d.objectName())),
                              Qt::LeftButton);
    };
    if (command.isEmpty())
        pressF1(*f_->window);
    else if (auto* action = f_->window->findChild<QAction*>(command))
        action->trigger();
    else
        QTest::mouseClick(f_->window->findChild<QPushButton*>(command), Qt::LeftButton);

    // Compares only the tail, so dialogs from the start do not count. With three names in through,
    // the last three recorded are taken; with none, two empty lists are compared.
    QCOMPARE(f_->dialogs.mid(f_->dialogs.size() - through.size()), through);
    QCOMPARE(shown, section);
    // A section name could be passed on correctly and still lead nowhere, so the loaded document
    // must contain it as well.
    QVERIFY2(anchors.contains(section), "the document has no such section");
}

void TestNewcomer::helpMenuOpensTheContents()
{
    f_->start();
    f_->window->findChild<QAction*>("MVHelp")->trigger();
    QVERIFY(HelpWindow::current()->isVisible());
    QCOMPARE(HelpWindow::current()->section(), QString("contents"));
    // The help has to come from the folder given to setProgramDir.
    QCOMPARE(HelpWindow::current()->source().toLocalFile(),
             programDir_.path() + "/" + HelpFile::fileName());
}

QTEST_MAIN(TestNewcomer)
#include "tst_newcomer.moc"
