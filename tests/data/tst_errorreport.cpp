/*
 * Checks the text and the message box that an error report produces, and then two file name
 * helpers. The text builder is static and is compared with fixed strings, one data row at a time.
 * The report object is run against a scripted box, which hands back a queued button number and
 * records what it was shown. One case makes that box fail, so that the report has to fall back on
 * a plainer one.
 */
#include "data/ErrorReport.h"
#include "data/FileExists.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QtTest>

class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    void buildsText_data();
    void buildsText();
    void showsWithTitleAndButtons();
    void failureInsideReportShowsPlainBox();
    void fileExists();
};

void TestErrorReport::buildsText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    QTest::newRow("loading data") << "Error loading data" << 62 << 680 << 14 << 3 << ""
                                  << "Error loading data:  T (Error #62-680-14-3) ";
    // A negative context keeps its sign after the separating dash, which gives the double dash in
    // 9-8090--1-0.
    QTest::newRow("negative context") << "M" << 9 << 8090 << -1 << 0 << ""
                                      << "M:  T (Error #9-8090--1-0) ";
    QTest::newRow("extra text") << "Error loading column widths" << 13 << 2 << 0 << 0
                                << "Will use default settings instead."
                                << "Error loading column widths:  T (Error #13-2-0-0) Will use "
                                   "default settings instead.";
}

void TestErrorReport::buildsText()
{
    QFETCH(QString, message);
    QFETCH(int, number);
    QFETCH(int, step);
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(QString, extra);
    QFETCH(QString, expected);
    QCOMPARE(ErrorReport::buildText(message, "T", number, step, c1, c2, extra), expected);
}

void TestErrorReport::showsWithTitleAndButtons()
{
    ScriptedMessageBox box;
    ErrorReport report(box, "Ruvex Error", "Ruvex V3.8");
    box.expect(2);
    // Number 6, step 3 and contexts 1 and 7 come out as #6-3-1-7. The last argument, 33, is the
    // box style, and the queued answer 2 is returned.
    QCOMPARE(report.ReportError("Error inserting data into table", "Overflow", 6, 3, 1, 7, 33), 2);
    QCOMPARE(box.shown.size(), 1);
    QCOMPARE(box.shown[0].title, QString("Ruvex Error"));
    QCOMPARE(box.shown[0].style, 33);
    QCOMPARE(box.shown[0].text,
             QString("Error inserting data into table:  Overflow (Error #6-3-1-7) "));
}

void TestErrorReport::failureInsideReportShowsPlainBox()
{
    ScriptedMessageBox box;
    ErrorReport report(box, "Ruvex Graphs Error", "Ruvex Graphs V3.8");
    box.failWith = 5;
    box.expect(1);
    // The showing that failed is not recorded, so the one box seen is the fallback. It takes its
    // title from the third constructor argument, and the result is 0 although button 1 was
    // answered.
    QCOMPARE(report.ReportError("Error", "T", 62, 1, 0, 0), 0);
    QCOMPARE(box.shown.size(), 1);
    QCOMPARE(box.shown[0].title, QString("Ruvex Graphs V3.8"));
    QCOMPARE(box.shown[0].style, 0);
    QCOMPARE(box.shown[0].text, QString("Error with error handler: Invalid procedure call or "
                                        "argument, Error #  5- 2"));
}

void TestErrorReport::fileExists()
{
    TestDir dir;
    TestDir::write("A.DAT", "x");
    QDir().mkdir("SUB");
    QVERIFY(FileExists("A.DAT"));
    QVERIFY(!FileExists("B.DAT"));
    QVERIFY(!FileExists("SUB"));
    QVERIFY(!FileExists(""));
    QVERIFY(!FileExists(QString("A") + QChar(0)));
    QVERIFY(isSafeBaseName("TRUCK"));
    QVERIFY(!isSafeBaseName("../x"));
    QVERIFY(!isSafeBaseName("a\\b"));
    QVERIFY(!isSafeBaseName(QString("a") + QChar(9)));
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
