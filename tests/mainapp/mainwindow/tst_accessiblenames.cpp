/*
 * Asks Qt's accessibility layer for the names, roles, states and values of the main window, the
 * vehicle list, the CSV import window and the help window's find box, and looks for missing
 * tooltips. Before each test init() builds a new fixture with scripted file dialogs and starts the
 * window on TRUCK's fuel table. Modal windows are examined from the onDialog hook, which runs
 * inside the triggering call; what it collects in locals is compared once that call has returned.
 */
#include "components/help/HelpWindow.h"
#include "tests/support/common/ScriptedCommonDialogs.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// What a screen reader is told of the controls: their names, roles and tips.
class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainWindow();
    void vehicleListTable();
    void csvWindows();
    void helpFindClearButton();

private:
    std::unique_ptr<RuvexFixture> f_;
    // The window is handed the address of this member, so the window has to go first. Members are
    // destroyed in reverse order, which would end this one before f_; cleanup() prevents that by
    // resetting f_ after each test.
    ScriptedCommonDialogs dialogs_;
    // The interface belongs to QAccessible and must not be deleted here. name() uses it unchecked,
    // so it needs an object that exists and has an interface.
    static QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
    static QString name(QObject* o) { return of(o)->text(QAccessible::Name); }
};

void TestAccessibleNames::init()
{
    f_ = std::make_unique<RuvexFixture>();
    // A fresh value drops file names that an earlier test queued.
    dialogs_ = ScriptedCommonDialogs();
    f_->window->setCommonDialogs(&dialogs_);
    // The fuel file and the settings have to be on disk before start(), which opens the window on
    // them.
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(1));
    f_->start();
}

void TestAccessibleNames::cleanup()
{
    f_.reset();
}

// The table is named by its category, the category buttons are one choice of
// eight, and the help entry's name leaves its key out.
void TestAccessibleNames::mainWindow()
{
    QCOMPARE(name(f_->window->table()), QString("Fuel table"));
    // The buttons count from 1, and button 1 is the checked one because the settings start on
    // category 1.
    for (int i = 1; i <= 8; ++i) {
        QAccessibleInterface* button = of(f_->window->topButton(i));
        QCOMPARE(button->role(), QAccessible::RadioButton);
        QCOMPARE(button->text(QAccessible::Name), f_->window->topButton(i)->text());
        QCOMPARE(bool(button->state().checked), i == 1);
    }
    QTest::mouseClick(f_->window->topButton(3), Qt::LeftButton);
    QCOMPARE(name(f_->window->table()), QString("Repairs table"));
    QVERIFY(of(f_->window->topButton(3))->state().checked);
    QVERIFY(!of(f_->window->topButton(1))->state().checked);

    auto* help = f_->window->findChild<QMenu*>("MHelp");
    QAccessibleInterface* menu = of(help);
    QStringList entries;
    for (int i = 0; i < menu->childCount(); ++i)
        entries << menu->child(i)->text(QAccessible::Name);
    QVERIFY2(entries.contains("Ruvex Help"), qPrintable(entries.join(" | ")));
    // F1 is still there as the action's shortcut; only the spoken name goes without it.
    QCOMPARE(f_->window->findChild<QAction*>("MVHelp")->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestAccessibleNames::vehicleListTable()
{
    QString named;
    // The name is copied while the dialog is open, since the grid belongs to the dialog.
    f_->onDialog = [&](QDialog& d) { named = name(d.findChild<DataGrid*>()); };
    f_->window->findChild<QAction*>("MOpen")->trigger();
    QCOMPARE(f_->dialogs, QStringList{"ChooseVehicle"});
    QCOMPARE(named, QString("Vehicle List"));
}

// The unit boxes are named by what they set and valued by the choice; every
// control of both CSV windows has a tip, as the main window's buttons do.
void TestAccessibleNames::csvWindows()
{
    // Returns class and object name of each button, combo box or item view in the dialog that has
    // no tooltip, so a failure says which control to mend.
    const auto tipped = [](QDialog& d) {
        QStringList missing;
        for (QWidget* w : d.findChildren<QWidget*>()) {
            bool inner = false;
            // Walks up to the dialog: a control inside an item view or a combo box, such as the
            // list a combo box drops down, is a part of that control and needs no tip of its own.
            for (QObject* p = w->parent(); p && p != &d; p = p->parent())
                inner = inner || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p);
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QAbstractItemView*>(w);
            if (control && !inner && w->toolTip().isEmpty())
                missing << w->metaObject()->className() + QString(" ") + w->objectName();
        }
        return missing;
    };
    QStringList untipped;
    f_->onDialog = [&](QDialog& d) {
        untipped << tipped(d);
        // The export window is checked for tips only; the named boxes below belong to the import
        // window.
        if (d.objectName() != "ImportCsv")
            return;
        // A failed QCOMPARE leaves only this lambda, but the failure still counts for the test.
        QCOMPARE(name(d.findChild<QWidget*>("SkippedList")), QString("Rows skipped"));
        QAccessibleInterface* distance = of(d.findChild<QComboBox*>("DistanceBox"));
        QCOMPARE(distance->role(), QAccessible::ComboBox);
        QCOMPARE(distance->text(QAccessible::Name), QString("Units of the readings"));
        QCOMPARE(distance->text(QAccessible::Value), QString("Miles"));
        // Another choice must change the value and leave the name alone, or a listener would lose
        // track of which box this is.
        d.findChild<QComboBox*>("DistanceBox")->setCurrentIndex(1);
        QCOMPARE(distance->text(QAccessible::Name), QString("Units of the readings"));
        QCOMPARE(distance->text(QAccessible::Value), QString("Kilometres"));
        QCOMPARE(name(d.findChild<QComboBox*>("VolumeBox")), QString("Units of the fuel"));
    };
    // The import takes its file name from the scripted dialogs, so it is queued before the action
    // is triggered.
    dialogs_.openNames.append(QString(RUVEX_FIXTURES) + "/csv/lubelogger_us.csv");
    f_->window->findChild<QAction*>("MImportCsv")->trigger();
    f_->window->findChild<QAction*>("MExportCsv")->trigger();
    QCOMPARE(f_->dialogs, (QStringList{"ImportCsv", "ExportCsv"}));
    QVERIFY2(untipped.isEmpty(), qPrintable(untipped.join(" | ")));
}

void TestAccessibleNames::helpFindClearButton()
{
    TestDir::write("help.html", "<html><body><h1 id=\"start\">Start</h1></body></html>");
    HelpWindow* help =
        HelpWindow::showSection(nullptr, QString(), QDir::currentPath() + "/help.html");
    auto* find = help->findChild<QLineEdit*>("FindBox");
    const QList<QToolButton*> buttons = find->findChildren<QToolButton*>();
    // Without this check the loop would pass on an empty list.
    QVERIFY(!buttons.isEmpty());
    for (QToolButton* b : buttons) {
        QCOMPARE(name(b), QString("Clear"));
        QVERIFY(!b->toolTip().isEmpty());
    }
    // The window was made without a parent, so the test deletes it.
    delete help;
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
