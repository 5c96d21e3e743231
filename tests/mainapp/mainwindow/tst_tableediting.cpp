#include "tests/support/mainapp/RuvexFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QByteArray repairHeader = "\"Work truck\",\"5/1/1994\",\"12000\"\r\n";
} // namespace

class TestTableEditing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sameCategoryButtonDoesNothing();
    void answeringNoKeepsCategoryAndRows();
    void switchingLoadsTheOtherFile();
    void xInStartReading();
    void quoteBecomesApostrophe();
    void checksDates_data();
    void checksDates();
    void refusesNumbers();
    void deletesRows_data();
    void deletesRows();
    void editedRowSavesAsWrittenByHand();
    void computedColumnsAreNeverStored();
    void onlyAChangedCellMarksTheTable_data();
    void onlyAChangedCellMarksTheTable();

private:
    std::unique_ptr<RuvexFixture> f;
    void startTruck(int category)
    {
        RuvexFixture::writeSettings(RuvexFixture::truckSettings(category));
        f->start();
    }
};

void TestTableEditing::init()
{
    f = std::make_unique<RuvexFixture>();
    TestDir::write("TRUCK.DT1", fuelHeader + fillUp);
}

void TestTableEditing::cleanup()
{
    QVERIFY2(f->box.unexpected.isEmpty(), qPrintable(f->box.unexpected.join(" | ")));
    f.reset();
}

void TestTableEditing::sameCategoryButtonDoesNothing()
{
    startTruck(1);
    f->state.DataChanged = 1;
    QTest::mouseClick(f->window->topButton(1), Qt::LeftButton);
    QVERIFY(f->box.shown.isEmpty());
    QCOMPARE(f->state.CurrentCategory, 1);
}

void TestTableEditing::answeringNoKeepsCategoryAndRows()
{
    startTruck(1);
    f->type(2, 6, "mine");
    f->box.expect(7);
    QTest::mouseClick(f->window->topButton(3), Qt::LeftButton);
    QCOMPARE(f->box.texts(),
             QStringList{"Data has changed, but has not been saved.  Continue anyway?"});
    QCOMPARE(f->state.CurrentCategory, 1);
    QCOMPARE(f->state.DataChanged, 1);
    QCOMPARE(f->state.CategoryData.text(6, 2), QString("mine"));
    QVERIFY(f->window->topButtonInset(1));
}

void TestTableEditing::switchingLoadsTheOtherFile()
{
    TestDir::write("TRUCK.DT3",
                   repairHeader + "\"2/1/1995\",\"45100\",\"Brakes\",\"Joe\",\"120\",,,\r\n");
    startTruck(1);
    f->type(2, 6, "dropped");
    f->box.expect(6);
    QTest::mouseClick(f->window->topButton(3), Qt::LeftButton);
    QCOMPARE(f->state.CurrentCategory, 3);
    QCOMPARE(f->state.DataChanged, 0);
    QCOMPARE(f->window->windowTitle(), QString("Ruvex: Repairs For Work truck"));
    QCOMPARE(f->shown(1, 3), QString("Brakes"));
    QCOMPARE(f->shown(1, 5), QString("$120.00"));
    QVERIFY(f->window->topButtonInset(3));
    QVERIFY(!f->window->topButtonInset(1));
    QCOMPARE(f->window->topButtonText(3), QColor(Qt::white));
    QCOMPARE(f->window->topButtonBackground(1), QColor(192, 192, 192));
    QVERIFY(!f->window->bButton(2)->isEnabled());
    QVERIFY(!f->window->bButton(3)->isEnabled());
    QCOMPARE(TestDir::read("TRUCK.DT1"), fuelHeader + fillUp);
}

void TestTableEditing::xInStartReading()
{
    startTruck(1);
    f->type(1, 2, "x", false);
    QCOMPARE(f->window->table()->editor(), nullptr);
    QCOMPARE(f->state.CategoryData.text(2, 1), QString("45000"));
    f->type(2, 2, "x");
    QCOMPARE(f->state.CategoryData.text(2, 2), QString("45210"));
    QCOMPARE(f->state.DataChanged, 1);
}

void TestTableEditing::quoteBecomesApostrophe()
{
    startTruck(1);
    f->type(2, 6, "a\"b");
    QCOMPARE(f->state.CategoryData.text(6, 2), QString("a'b"));
}

void TestTableEditing::checksDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("two-digit year") << "1-5-95"
                                    << "1/5/1995"
                                    << "";
    QTest::newRow("four-digit year") << "1-5-1995"
                                     << "1/5/1995"
                                     << "";
    QTest::newRow("no such day") << "2/30/1995"
                                 << ""
                                 << "Invalid date entry";
    QTest::newRow("letters refused") << "1a/5/1995"
                                     << "1/5/1995"
                                     << "";
    QTest::newRow("x is today") << "x"
                                << "12/20/2026"
                                << "";
}

void TestTableEditing::checksDates()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    startTruck(1);
    if (!message.isEmpty())
        f->box.expect(1);
    f->type(2, 1, typed);
    QCOMPARE(f->state.CategoryData.text(1, 2), stored);
    QCOMPARE(f->box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestTableEditing::refusesNumbers()
{
    startTruck(1);
    f->type(2, 4, "12,50");
    QCOMPARE(f->state.CategoryData.text(4, 2), QString("1250"));
    f->box.expect(1);
    f->type(3, 5, "-");
    QCOMPARE(f->box.texts(), QStringList{"Invalid number format"});
    QCOMPARE(f->state.CategoryData.text(5, 3), QString(""));
}

void TestTableEditing::deletesRows_data()
{
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("last of a full table") << 2000 << 2000 << 1999;
    QTest::newRow("below all data") << 1 << 5 << 0;
    QTest::newRow("first of two") << 2 << 1 << 1;
}

void TestTableEditing::deletesRows()
{
    QFETCH(int, filled);
    QFETCH(int, row);
    QFETCH(int, countAfter);
    QByteArray file = fuelHeader;
    for (int i = 1; i <= filled; ++i)
        file += "\"1/5/1995\",\"" + QByteArray::number(i) + "\",,,,,,\r\n";
    TestDir::write("TRUCK.DT1", file);
    startTruck(1);
    f->window->table()->setCurrentRow(row);
    f->box.expect(6);
    f->window->deleteRow();
    QCOMPARE(f->box.texts(), QStringList{"Delete the highlighted row?"});
    QCOMPARE(f->box.shown[0].title, QString("Warning"));
    QCOMPARE(f->box.shown[0].style, 36 + MessageBox::SecondButtonDefault);
    QVERIFY(!f->window->table()->rowMarking());
    QCOMPARE(f->state.CategoryRowCount, countAfter);
    QCOMPARE(f->state.DataChanged, 1);
    QVERIFY(f->state.CategoryData.rowEmpty(2000));
    if (row < filled)
        QCOMPARE(f->state.CategoryData.text(2, row), QString::number(row + 1));
}

void TestTableEditing::editedRowSavesAsWrittenByHand()
{
    startTruck(1);
    f->type(2, 1, "2/1/1995");
    f->type(2, 2, "x");
    f->type(2, 3, "45500");
    f->type(2, 4, "11.25");
    f->type(2, 5, "1.129");
    f->type(2, 6, "Joe's");
    QCOMPARE(f->shown(2, 7), QString("290.0"));
    f->window->save();
    QCOMPARE(TestDir::read("TRUCK.DT1"),
             QByteArray("\" 45500\",\"\",\"\"\r\n") + fillUp +
                 "\"2/1/1995\",\"45210\",\"45500\",\"11.25\",\"1.129\",\"Joe's\",,\r\n");
    QCOMPARE(f->state.DataChanged, 0);
}

void TestTableEditing::computedColumnsAreNeverStored()
{
    startTruck(1);
    f->type(1, 7, "5");
    QVERIFY(f->state.CategoryData(7, 1).isNothing());
    QCOMPARE(f->shown(1, 7), QString("210.0"));
}

void TestTableEditing::onlyAChangedCellMarksTheTable_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("changed");
    // t Tab, T Shift+Tab, r Return, e Escape, b Backspace, d Down
    QTest::newRow("Tab") << "tt" << 0;
    QTest::newRow("Shift+Tab") << "T" << 0;
    QTest::newRow("Return") << "r" << 0;
    QTest::newRow("Escape and Backspace") << "eb" << 0;
    QTest::newRow("arrow") << "d" << 0;
    QTest::newRow("typed, then escaped") << "7e" << 0;
    QTest::newRow("same text typed again") << "45000r" << 0;
    QTest::newRow("typed and committed by Tab") << "7t" << 1;
}

// Moving about the table marks nothing; only a cell whose text changed asks
// the unsaved-changes question.
void TestTableEditing::onlyAChangedCellMarksTheTable()
{
    QFETCH(QString, keys);
    QFETCH(int, changed);
    startTruck(1);
    DataGrid* grid = f->window->table();
    grid->setCurrentRow(1);
    grid->setCurrentColumn(2);
    for (const QChar c : keys) {
        QWidget* target = grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid;
        switch (c.toLatin1()) {
        case 't':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case 'T':
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case 'r':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case 'e':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case 'b':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case 'd':
            QTest::keyClick(target, Qt::Key_Down);
            break;
        default:
            QTest::keyClick(target, c.toLatin1());
            break;
        }
    }
    QCOMPARE(f->state.DataChanged, changed);
    if (changed == 0) {
        QTest::mouseClick(f->window->topButton(3), Qt::LeftButton);
        QCOMPARE(f->state.CurrentCategory, 3);
        QVERIFY(f->box.shown.isEmpty());
    }
}

QTEST_MAIN(TestTableEditing)
#include "tst_tableediting.moc"
