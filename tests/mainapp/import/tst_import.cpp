// The Import window: its controls, its place over the Advanced Setup window,
// "Import Info.", "Import" with either overwrite option, and "Close".
#include "data/AppState.h"
#include "mainapp/import/Import.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QGroupBox>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace mainapp;

namespace {
// One vehicle in the old list's field order: name, short name of its data files, start date, start
// reading, unit. The short name TRUCK ties it to the TRUCK.1DT that importAsksOrOverwrites writes.
const QByteArray OldList = "\"Work truck\",\"TRUCK\",\"5/1/1994\",\"12000\",\"MILES\"\r\n";

// Members are built in this order and destroyed in reverse. state is constructed with box, so it
// has to come after it. The tests declare their Import window after the fixture, so the window
// goes before setupAdv, its parent, which would otherwise delete an object on the stack.
struct Fixture {
    TestDir dir;
    ScriptedMessageBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
    QWidget setupAdv;

    Fixture()
    {
        state.today = [] { return QDate(1999, 6, 1); };
        setupAdv.setGeometry(200, 150, 700, 500);
    }
    // Searches the whole widget tree below w, so frames and group boxes in between do not matter.
    // Name and type both have to match, otherwise the result is null.
    template <typename T> static T* control(const QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
};
} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void opensOverAdvancedSetup();
    void infoShowsHowItWorks();
    void importAsksOrOverwrites_data();
    void importAsksOrOverwrites();
    void closeAndEntryPoint();
};

void TestImport::opensOverAdvancedSetup()
{
    Fixture f;
    f.setupAdv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.setupAdv));
    Import window(f.state, &f.setupAdv);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.objectName(), QString("Import"));
    QCOMPARE(window.windowTitle(), QString("Import Ruvex Version 2"));
    QVERIFY(window.isModal());
    // With this constraint the layout holds the window at its size hint, so the user cannot resize
    // it.
    QCOMPARE(window.layout()->sizeConstraint(), QLayout::SetFixedSize);
    const QRect over = f.setupAdv.frameGeometry();
    QCOMPARE(window.frameGeometry().top(), over.top());
    // QRect::center() rounds to whole pixels: a frame 700 wide at x 200 spans 200 to 899 and gives
    // 549, not 549.5. Two frames with the same true centre can therefore differ by one.
    QVERIFY(qAbs(window.frameGeometry().center().x() - over.center().x()) <= 1);

    QCOMPARE(Fixture::control<QGroupBox>(window, "Frame1")->title(), QString("Overwrite Options"));
    auto* prompt = Fixture::control<QRadioButton>(window, "OverwriteOB(0)");
    auto* always = Fixture::control<QRadioButton>(window, "OverwriteOB(1)");
    QCOMPARE(prompt->text(), QString("Prompt before overwriting"));
    QCOMPARE(always->text(), QString("Always Overwrite"));
    QVERIFY(prompt->isChecked());
    QVERIFY(!window.alwaysOverwrite());
    QCOMPARE(prompt->accessibleName(), prompt->text());
    const QStringList buttons{"ImportButton", "InfoButton", "CloseButton"};
    const QStringList captions{"Import", "Import Info.", "Close"};
    for (int i = 0; i < buttons.size(); ++i) {
        auto* b = window.findChild<QPushButton*>(buttons[i]);
        QVERIFY(b);
        QCOMPARE(b->text(), captions[i]);
        QCOMPARE(b->accessibleName(), captions[i]);
    }
    QVERIFY(Fixture::control<QFrame>(window, "Panel3D1"));
    // isHidden() on a child of a shown window means the bar itself was hidden, not that its parent
    // is still invisible.
    QVERIFY(Fixture::control<QProgressBar>(window, "ImportProgress")->isHidden());
    QVERIFY(f.box.shown.isEmpty());

    // Tab goes from the chosen option through the three buttons and back.
    window.activateWindow();
    // focusWidget() is null while no window of the application is active, and the key clicks below
    // need a receiver.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    prompt->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        // Tab enters a group of exclusive radio buttons at the checked one, so "OverwriteOB(1)"
        // does not appear in the order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(order, (QStringList{"ImportButton", "InfoButton", "CloseButton", "OverwriteOB(0)"}));
}

void TestImport::infoShowsHowItWorks()
{
    Fixture f;
    Import window(f.state, &f.setupAdv);
    // The answer has to be queued before the click: mouseClick runs the button's handler to its
    // end, message box included, before it returns.
    f.box.expect(1);
    QTest::mouseClick(Fixture::control<QPushButton>(window, "InfoButton"), Qt::LeftButton);
    QCOMPARE(f.box.shown.size(), 1);
    QCOMPARE(f.box.shown[0].title, QString("V2.X Import Method"));
    QCOMPARE(f.box.shown[0].style, 0);
    QCOMPARE(f.box.shown[0].text,
             QString("This proceedure searches the current working directory for a Ruvex "
                     "version 2 vehicle list, and for the data files associated with the "
                     "vehicles in that list.  If any are found, they will be copied into the "
                     "Ruvex version 3.x format, leaving the version 2 files unchanged.\r\r"
                     "If the \"prompt before overwriting\" option is selected, then the user "
                     "will be prompted before overwriting any existing Ruvex V3.x files.  "
                     "Otherwise, they will be overwritten without prompting.\r\r"
                     "When the proceedure is complete, a report is displayed showing the "
                     "results of the import."));
    QVERIFY(f.box.unexpected.isEmpty());
}

// The answers go to the message boxes in the order they open. With the prompt option, 2 cancels
// the question about the list and 1 closes the report; with "Always Overwrite" there is no
// question, so the report's 1 is enough.
void TestImport::importAsksOrOverwrites_data()
{
    QTest::addColumn<bool>("always");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("listResult");
    QTest::addColumn<QString>("dataResult");
    QTest::newRow("prompt, Cancel") << false << QList<int>{2, 1} << "Operation cancelled by user"
                                    << "Not Attempted";
    // The count covers data files: TRUCK.1DT gives one new TRUCK.DT1, hence 1 converted and 0
    // overwritten. The replaced vehicle list is told in the list sentence instead.
    QTest::newRow("always overwrite")
        << true << QList<int>{1}
        << "Ruvex V2.X vehicle list copied to Ruvex V3.X format.  Existing Ruvex V3.X file "
           "overwritten."
        << "Files converted:  1\rFiles overwritten:  0";
}

void TestImport::importAsksOrOverwrites()
{
    QFETCH(bool, always);
    QFETCH(QList<int>, answers);
    QFETCH(QString, listResult);
    QFETCH(QString, dataResult);
    Fixture f;
    TestDir::write("RUVEX2VS.DAT", OldList);
    // A current list without a vehicle is still an existing file, so it is enough to bring up the
    // overwrite question.
    TestDir::write("RUVEX3VS.DAT", ",,,,\r\n");
    TestDir::write("TRUCK.1DT",
                   "\"h\",\"h\",\"h\"\r\n\"1/5/1995\",\"1\",\"2\",\"3\",\"4\",\"\"\r\n");
    Import window(f.state, &f.setupAdv);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (always)
        QTest::mouseClick(Fixture::control<QRadioButton>(window, "OverwriteOB(1)"), Qt::LeftButton);
    QCOMPARE(window.alwaysOverwrite(), always);
    for (int a : answers)
        f.box.expect(a);
    QTest::mouseClick(Fixture::control<QPushButton>(window, "ImportButton"), Qt::LeftButton);

    QCOMPARE(f.box.shown.size(), answers.size());
    const auto& last = f.box.shown.last();
    QCOMPARE(last.title, QString("Ruvex V2.X import results"));
    // The comparison stops at "Note: "; the full note is compared in the conversion's own tests.
    QVERIFY(last.text.startsWith("VEHICLE LIST CONVERSION:\r" + listResult +
                                 "\r\rDATA CONVERSION: \r" + dataResult + "\r\rNote: "));
    QVERIFY(f.box.unexpected.isEmpty());
    // Cancel at the list question ends the data step too, so no converted fuel file may appear in
    // that row.
    QCOMPARE(QFile::exists("TRUCK.DT1"), always);
    // The window is ready for another run.
    QVERIFY(Fixture::control<QProgressBar>(window, "ImportProgress")->isHidden());
    QVERIFY(Fixture::control<QPushButton>(window, "ImportButton")->isEnabled());
    QVERIFY(window.isVisible());
}

void TestImport::closeAndEntryPoint()
{
    Fixture f;
    QStringList seen;
    // The callback stands where the modal loop would be: it receives the finished dialog, shows it
    // without blocking, clicks "Close" and hands back the result that showImport is expected to
    // return.
    const int result = showImport(f.state, &f.setupAdv, [&](QDialog& d) {
        seen.append(d.objectName());
        d.show();
        QTest::mouseClick(Fixture::control<QPushButton>(d, "CloseButton"), Qt::LeftButton);
        seen.append(d.isVisible() ? "open" : "closed");
        return d.result();
    });
    QCOMPARE(seen, (QStringList{"Import", "closed"}));
    // Rejected is 0, which is also the result of a dialog nobody has closed, so it is the "closed"
    // entry above that shows the click had its effect.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(f.box.shown.isEmpty());
}

QTEST_MAIN(TestImport)
#include "tst_import.moc"
