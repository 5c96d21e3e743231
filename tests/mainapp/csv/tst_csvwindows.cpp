#include "tests/support/common/ScriptedCommonDialogs.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

// "Export CSV..." and "Import CSV..." of the main window: when they are
// offered, the windows they open, and what reaches the table and the files.
class TestCsvWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menusFollowTheState_data();
    void menusFollowTheState();
    void exportWritesTheChosenFiles_data();
    void exportWritesTheChosenFiles();
    void importPreviewsThenAppends();
    void importCancelledChangesNothing();

private:
    std::unique_ptr<RuvexFixture> f;
    ScriptedCommonDialogs dialogs;
    QAction* action(const char* name) { return f->window->findChild<QAction*>(name); }
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f->start();
    }
};

void TestCsvWindows::init()
{
    f = std::make_unique<RuvexFixture>();
    dialogs = ScriptedCommonDialogs();
    f->window->setCommonDialogs(&dialogs);
    TestDir::write("TRUCK.DT1", fuelHeader + fillUp);
}

void TestCsvWindows::cleanup()
{
    QVERIFY2(dialogs.unexpected.isEmpty(), qPrintable(dialogs.unexpected.join(" | ")));
    f.reset();
}

void TestCsvWindows::menusFollowTheState_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<bool>("offered");
    QTest::newRow("empty") << 1 << false << false;
    QTest::newRow("vehicle without category") << 10 << true << false;
    QTest::newRow("full") << 1 << true << true;
}

void TestCsvWindows::menusFollowTheState()
{
    QFETCH(int, category);
    QFETCH(bool, vehicle);
    QFETCH(bool, offered);
    QMap<int, QString> settings = RuvexFixture::truckSettings(category);
    if (!vehicle)
        settings[1] = "0";
    RuvexFixture::writeSettings(settings);
    f->start();
    QCOMPARE(action("MExportCsv")->isEnabled(), offered);
    QCOMPARE(action("MImportCsv")->isEnabled(), offered);
    QCOMPARE(action("MExportCsv")->text(), QString("&Export CSV..."));
    // Right after "&Print...".
    const QList<QAction*> file = f->window->findChild<QMenu*>("MFile")->actions();
    QCOMPARE(file.indexOf(action("MExportCsv")), file.indexOf(action("MPrint")) + 1);
    // Without the full state the commands do nothing, whatever triggers them.
    if (offered)
        dialogs.openNames.append(std::nullopt);
    action("MExportCsv")->trigger();
    action("MImportCsv")->trigger();
    QCOMPARE(f->dialogs, offered ? QStringList{"ExportCsv"} : QStringList{});
    QCOMPARE(dialogs.asked, offered ? QStringList{"open file"} : QStringList{});
}

void TestCsvWindows::exportWritesTheChosenFiles_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("category shown") << false << QStringList{"mine.csv"};
    QTest::newRow("all eight") << true
                               << QStringList{"mine-Fuel.csv", "mine-Maint.csv", "mine-Misc.csv"};
}

void TestCsvWindows::exportWritesTheChosenFiles()
{
    QFETCH(bool, all);
    QFETCH(QStringList, files);
    startTruck(1);
    f->type(1, 6, "typed", true);
    dialogs.saveNames.append(QDir::current().filePath("mine.csv"));
    f->onDialog = [&](QDialog& d) {
        if (all)
            d.findChild<QRadioButton*>("AllOption")->click();
        QTest::mouseClick(d.findChild<QPushButton*>("ExportButton"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    };
    action("MExportCsv")->trigger();
    QCOMPARE(f->dialogs, QStringList{"ExportCsv"});
    QCOMPARE(QFileInfo(dialogs.suggestedNames.value(0)).fileName(),
             QString(all ? "TRUCK.csv" : "TRUCK-Fuel.csv"));
    for (const QString& name : files)
        QVERIFY2(QFileInfo::exists(name), qPrintable(name));
    // The cell being typed into belongs to the rows written.
    QVERIFY(TestDir::read(files.first()).contains(",typed,"));
    QVERIFY(f->box.shown.isEmpty());
}

void TestCsvWindows::importPreviewsThenAppends()
{
    startTruck(4);
    f->state.DataChanged = 1;
    f->box.expect(6);
    dialogs.openNames.append(QString(RUVEX_FIXTURES) + "/csv/lubelogger_us.csv");
    f->onDialog = [&](QDialog& d) {
        auto* table = d.findChild<QTableWidget*>("PreviewTable");
        QCOMPARE(table->rowCount(), 4);
        // Below the fill-up there: the first start reading continues from it.
        QCOMPARE(table->item(0, 2)->text(), QString("45210"));
        QCOMPARE(table->item(2, 6)->text(), QString("top-up; partial"));
        QVERIFY(d.findChild<QLabel*>("SummaryLabel")->text().contains("as rows 2 to 5"));
        QCOMPARE(d.findChild<QListWidget*>("SkippedList")->count(), 0);
        // Kilometres chosen instead: the preview converts at once.
        d.findChild<QComboBox*>("DistanceBox")->setCurrentIndex(1);
        QCOMPARE(table->item(0, 3)->text(), QString("28092.2"));
        QVERIFY(d.findChild<QLabel*>("ConversionLabel")->text().contains("1.609344"));
        d.findChild<QComboBox*>("DistanceBox")->setCurrentIndex(0);
        QTest::mouseClick(d.findChild<QPushButton*>("ImportButton"), Qt::LeftButton);
    };
    action("MImportCsv")->trigger();
    QCOMPARE(f->box.texts(),
             QStringList{"Data has changed, but has not been saved.  Continue anyway?"});
    QCOMPARE(f->dialogs, QStringList{"ImportCsv"});
    QCOMPARE(f->state.CurrentCategory, 1);
    QCOMPARE(f->shown(1, 6), QString("full tank"));
    QCOMPARE(f->shown(2, 1), QString("01/05/2024"));
    QCOMPARE(f->shown(5, 3), QString("46400.0"));
    QCOMPARE(f->state.DataChanged, 1);
    // Nothing is written until Save.
    QCOMPARE(TestDir::read("TRUCK.DT1"), fuelHeader + fillUp);
    QTest::mouseClick(f->window->bButton(0), Qt::LeftButton);
    const QByteArray saved = TestDir::read("TRUCK.DT1");
    QVERIFY(saved.contains(fillUp + "\"1/5/2024\",\"45210\",\"45210\",\"10.5\",\"3.5\","
                                    "\"first fill\",,\r\n"));
    QCOMPARE(saved.count("\r\n"), 6);
}

void TestCsvWindows::importCancelledChangesNothing()
{
    startTruck(1);
    dialogs.openNames.append(QString(RUVEX_FIXTURES) + "/csv/plain_us.csv");
    f->onDialog = [&](QDialog& d) {
        QCOMPARE(d.findChild<QListWidget*>("SkippedList")->item(0)->text(),
                 QString("Line 3: date not understood: 13/45/2024"));
        QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    };
    action("MImportCsv")->trigger();
    QCOMPARE(f->dialogs, QStringList{"ImportCsv"});
    QCOMPARE(f->state.DataChanged, 0);
    QVERIFY(f->state.CategoryData.rowEmpty(2));
    // A cancelled file dialog opens no window at all.
    dialogs.openNames.append(std::nullopt);
    action("MImportCsv")->trigger();
    QCOMPARE(f->dialogs.size(), 1);
}

QTEST_MAIN(TestCsvWindows)
#include "tst_csvwindows.moc"
