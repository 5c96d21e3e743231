/*
 * Checks how a numeric message box style becomes buttons, an icon, a default button and a numeric
 * answer, and which title the box gets. show() does not return until the box is closed, so each
 * test queues a zero-delay timer first. The timer fires in the box's own event loop, reads the
 * open box into locals of the test and then closes it with a click or a key. The comparisons run
 * once show() has returned.
 */
#include "components/dialogs/QtMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestQtMessageBox : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row, so no row works in the directory
    // object of another.
    void init() { dir_ = std::make_unique<TestDir>(); }
    void cleanup() { dir_.reset(); }
    void stylesAndAnswers_data();
    void stylesAndAnswers();
    void keepsItsOwnTitle();

private:
    std::unique_ptr<TestDir> dir_;
};

void TestQtMessageBox::stylesAndAnswers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    // A standard button, 0 for Escape, -1 for Return (the default button).
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes,
              no = QMessageBox::No;
    // The style is a sum: 32 for the question icon plus 1 for OK and Cancel gives 33, and 32 plus
    // 4 for Yes and No gives 36. The answers are 1 for OK, 2 for Cancel, 6 for Yes and 7 for No.
    QTest::newRow("0 OK") << 0 << ok << int(QMessageBox::NoIcon) << ok << 1;
    QTest::newRow("0 Escape") << 0 << ok << int(QMessageBox::NoIcon) << 0 << 1;
    QTest::newRow("16") << 16 << ok << int(QMessageBox::Critical) << ok << 1;
    QTest::newRow("48") << 48 << ok << int(QMessageBox::Warning) << ok << 1;
    QTest::newRow("64") << 64 << ok << int(QMessageBox::Information) << ok << 1;
    QTest::newRow("33 OK") << 33 << (ok | cancel) << int(QMessageBox::Question) << ok << 1;
    QTest::newRow("33 Escape") << 33 << (ok | cancel) << int(QMessageBox::Question) << 0 << 2;
    QTest::newRow("49 Cancel") << 49 << (ok | cancel) << int(QMessageBox::Warning) << cancel << 2;
    QTest::newRow("65") << 65 << (ok | cancel) << int(QMessageBox::Information) << ok << 1;
    QTest::newRow("35 No") << 35 << (yes | no | cancel) << int(QMessageBox::Question) << no << 7;
    QTest::newRow("35 Escape") << 35 << (yes | no | cancel) << int(QMessageBox::Question) << 0 << 2;
    QTest::newRow("36 Yes") << 36 << (yes | no) << int(QMessageBox::Question) << yes << 6;
    // With no Cancel button to fall back on, Escape counts as No.
    QTest::newRow("36 Escape") << 36 << (yes | no) << int(QMessageBox::Question) << 0 << 7;
    QTest::newRow("52 No") << 52 << (yes | no) << int(QMessageBox::Warning) << no << 7;
    QTest::newRow("36 Return") << 36 << (yes | no) << int(QMessageBox::Question) << -1 << 6;
    QTest::newRow("33 Return") << 33 << (ok | cancel) << int(QMessageBox::Question) << -1 << 1;
    // 256 makes the second button the default.
    QTest::newRow("292 Return") << 292 << (yes | no) << int(QMessageBox::Question) << -1 << 7;
    // 289 is 256 + 33, so Return now picks Cancel and answers 2, where plain 33 answers 1.
    QTest::newRow("289 Return") << 289 << (ok | cancel) << int(QMessageBox::Question) << -1 << 2;
}

void TestQtMessageBox::stylesAndAnswers()
{
    QFETCH(int, style);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, press);
    QFETCH(int, answer);

    QtMessageBox facade;
    facade.setProgramTitle("Ruvex V3.8");
    // -1 is neither a button set nor an icon, so the comparisons below fail if the timer never
    // read a box.
    int shownButtons = -1, shownIcon = -1;
    QString shownTitle, shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownButtons = int(box->standardButtons());
        shownIcon = int(box->icon());
        shownTitle = box->windowTitle();
        shownText = box->text();
        // Standard buttons have positive values, which leaves 0 and -1 free to stand for keys.
        if (press > 0)
            box->button(QMessageBox::StandardButton(press))->click();
        else if (press < 0)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(facade.show("Delete the highlighted row?", style, QString()), answer);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownText, QString("Delete the highlighted row?"));
    // No title of its own: the program title.
    QCOMPARE(shownTitle, QString("Ruvex V3.8"));
}

void TestQtMessageBox::keepsItsOwnTitle()
{
    QtMessageBox facade;
    facade.setProgramTitle("Ruvex V3.8");
    QString titled;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        titled = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Style 0 has OK alone, so the Escape sent by the timer answers 1.
    QCOMPARE(facade.show("x", 0, "Caution"), 1);
    QCOMPARE(titled, QString("Caution"));
}

QTEST_MAIN(TestQtMessageBox)
#include "tst_qtmessagebox.moc"
