/*
 * Runs the main window with real Qt message boxes in place of scripted answers. A box runs its own
 * event loop and blocks the call that raised it, so a repeating timer, started beforehand by
 * answerWith, finds the box, notes its text and presses a key. The tests then check where the
 * keyboard is and that unsaved rows are still there.
 */
#include "components/dialogs/QtMessageBox.h"
#include "tests/support/mainapp/RuvexFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// The main window with real message boxes, answered by keys as a user does:
// where the keyboard is once a box has gone, and which answer a Return gives.
class TestRealBoxes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tableKeepsTheKeyboardAfterABox_data();
    void tableKeepsTheKeyboardAfterABox();
    void returnKeepsTheWork_data();
    void returnKeepsTheWork();

private:
    std::unique_ptr<RuvexFixture> f_;
    // The fixture's box holds a plain pointer to this one, so it has to outlive the fixture.
    std::unique_ptr<QtMessageBox> real_;
    QStringList answeredBoxes_;
    // Presses `key` on each real box as it comes up.
    void answerWith(Qt::Key key);
    // Where a user's next key would go: the editor while a cell is being edited, otherwise the
    // table. The cast gives both branches the same type.
    QWidget* keyboard() const
    {
        DataGrid* grid = f_->window->table();
        return grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid;
    }
};

void TestRealBoxes::init()
{
    f_ = std::make_unique<RuvexFixture>();
    real_ = std::make_unique<QtMessageBox>();
    // The boxes get the main window as their parent, so the fixture has to exist first.
    real_->setParentWindow(f_->window.get());
    f_->box.real = real_.get();
    answeredBoxes_.clear();
    TestDir::write("TRUCK.DT1", FuelHeader + TruckFillUp);
    RuvexFixture::writeSettings(RuvexFixture::truckSettings(1));
    f_->start();
    QApplication::setActiveWindow(f_->window.get());
}

void TestRealBoxes::cleanup()
{
    // The fixture goes first, while the real box it points to still exists.
    f_.reset();
    real_.reset();
}

void TestRealBoxes::answerWith(Qt::Key key)
{
    // Owned by the window, so it stops when the fixture is dropped. Until then it keeps running
    // and would also answer a second box, which the counts in the tests would show.
    auto* timer = new QTimer(f_->window.get());
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Most ticks find no box, or a modal window of another kind, and leave it alone.
        if (!box)
            return;
        // The text is read before the key, which may close the box.
        answeredBoxes_.append(box->text());
        QTest::keyClick(box, key);
    });
    timer->start();
}

void TestRealBoxes::tableKeepsTheKeyboardAfterABox_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("columnAfter");
    // Return leaves the current cell where it is and Tab moves one column on, even when the entry
    // is rejected: from column 1 to 2, from 4 to 5.
    QTest::newRow("date, Return") << 1 << "2/30/95" << int(Qt::Key_Return) << "Invalid date entry"
                                  << 1;
    QTest::newRow("date, Tab") << 1 << "2/30/95" << int(Qt::Key_Tab) << "Invalid date entry" << 2;
    QTest::newRow("number, Return")
        << 4 << "-" << int(Qt::Key_Return) << "Invalid number format" << 4;
    QTest::newRow("number, Tab") << 4 << "-" << int(Qt::Key_Tab) << "Invalid number format" << 5;
}

// What is typed after a box goes on in the table, from the cell the edit
// left it at.
void TestRealBoxes::tableKeepsTheKeyboardAfterABox()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, commit);
    QFETCH(QString, message);
    QFETCH(int, columnAfter);
    DataGrid* grid = f_->window->table();
    grid->setCurrentRow(2);
    grid->setCurrentColumn(column);
    answerWith(Qt::Key_Return);
    QTest::keyClicks(grid, typed);
    // By now the typing has opened an editor, so keyboard() gives that and not the table.
    QTest::keyClick(keyboard(), Qt::Key(commit));
    QCOMPARE(answeredBoxes_, QStringList{message});
    // Asks the window for its focus widget, which does not depend on the window being active. The
    // wait allows for events still pending after the box.
    QTRY_COMPARE(f_->window->focusWidget(), grid);
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(grid->currentColumn(), columnAfter);
    // The second entry has to suit the column reached: a date in column 1, a number elsewhere.
    const QString next = columnAfter == 1 ? "1/5/95" : "45";
    QTest::keyClicks(f_->window->focusWidget(), next);
    QTest::keyClick(keyboard(), Qt::Key_Return);
    // Still one box, so the second entry was accepted.
    QCOMPARE(answeredBoxes_.size(), 1);
    // The date comes back with its year in four digits, 1/5/95 as 1/5/1995; the number stays as
    // typed.
    QCOMPARE(f_->state.CategoryData.text(columnAfter, 2),
             columnAfter == 1 ? QString("1/5/1995") : next);
    QCOMPARE(f_->state.CurrentCategory, 1);
}

void TestRealBoxes::returnKeepsTheWork_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("E&xit") << "MExit";
    QTest::newRow("category button") << "TopButton(3)";
    QTest::newRow("&Vehicle List...") << "MOpen";
    QTest::newRow("Delete Row") << "BButton(4)";
}

// Return on a question whose Yes throws rows away keeps them.
void TestRealBoxes::returnKeepsTheWork()
{
    QFETCH(QString, command);
    // An unsaved change in row 1, which makes the commands that leave the table ask first.
    f_->type(1, 6, "oil");
    QCOMPARE(f_->state.DataChanged, 1);
    answerWith(Qt::Key_Return);
    // Menu actions and buttons share the one column of names, so the name is tried as an action
    // first and then as a button.
    if (auto* action = f_->window->findChild<QAction*>(command))
        action->trigger();
    else
        f_->window->findChild<QPushButton*>(command)->click();
    QCOMPARE(answeredBoxes_.size(), 1);
    QVERIFY(f_->window->isVisible());
    QCOMPARE(f_->state.CurrentCategory, 1);
    // The change is kept and still counts as unsaved, so a later command would ask again.
    QCOMPARE(f_->state.DataChanged, 1);
    QCOMPARE(f_->state.CategoryData.text(6, 1), QString("oil"));
    // The refused command has opened no window of its own, which matters for the vehicle list.
    QVERIFY(f_->dialogs.isEmpty());
}

QTEST_MAIN(TestRealBoxes)
#include "tst_realboxes.moc"
