/*
 * Tests where the help document is looked for and how the window that shows it behaves. The
 * navigation, search and modal tests write a small page into a test folder, open it with
 * HelpWindow::showSection and drive the window through its named buttons and find box. That window
 * is a single shared object reached by HelpWindow::current(), so it is deleted between tests. The
 * last test opens the built help document instead and needs RUVEX_BIN_DIR in the environment.
 */
#include "components/help/HelpFile.h"
#include "components/help/HelpWindow.h"
#include "data/Failure.h"
#include "tests/support/common/TestDir.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>

namespace {

// Two sections far enough down the page to scroll to, and a link to the second.
const QByteArray Filler = QByteArray("<p>Words.</p>").repeated(60);
// Built from Filler, so it has to be defined after it. It holds both kinds of anchor, a name and
// an id, and "gallon" exactly twice, first with a capital; findsAWord counts on both the number
// and the case.
const QByteArray Page = "<html><body><a name=\"contents\"></a><h1>Help</h1>"
                        "<p><a href=\"#two\">Second</a></p>" +
                        Filler + "<h2 id=\"one\">One</h2><p>The fuel table holds fill-ups.</p>" +
                        Filler + "<h2 id=\"two\">Two</h2><p>Gallons and price per gallon.</p>" +
                        Filler + "</body></html>";

void makeFile(const QString& path, const QByteArray& bytes = Page)
{
    // For a bare name such as "help.html" the path is ".", so nothing is created; for share/ruvex
    // the missing folders are.
    QDir().mkpath(QFileInfo(path).path());
    // The file is closed, and so flushed, when f goes out of scope, so the bytes are there to read
    // once this returns.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test and data row. Without a window it deletes null, which does
    // nothing.
    void cleanup() { delete HelpWindow::current(); }

    void locate_data();
    void locate();
    void opensAtTheSectionAndGoesBack();
    void findsAWord();
    void missingDocumentRaises();
    void staysUsableOverAModalWindow();
    void installedDocumentHasEverySection();
};

void TestHelpWindow::locate_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build folder") << true << false << "bin/RUVEX38.html";
    QTest::newRow("installed") << false << true << "share/ruvex/RUVEX38.html";
    QTest::newRow("beside wins") << true << true << "bin/RUVEX38.html";
    // The message then names the place a build puts it.
    QTest::newRow("nowhere") << false << false << "bin/RUVEX38.html";
}

void TestHelpWindow::locate()
{
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    TestDir dir;
    // Relative to the current directory, which has to be the test folder here. It makes bin exist
    // even in the rows that put no file there.
    QDir().mkpath("bin");
    if (beside)
        makeFile(dir.path() + "/bin/RUVEX38.html");
    if (installed)
        makeFile(dir.path() + "/share/ruvex/RUVEX38.html");
    // The strings are compared as they are, so in the "installed" row the result has to be a clean
    // path with no "bin/.." left in it.
    QCOMPARE(HelpFile::locate(dir.path() + "/bin"), dir.path() + "/" + expected);
}

void TestHelpWindow::opensAtTheSectionAndGoesBack()
{
    TestDir dir;
    makeFile("help.html");
    HelpWindow* help = HelpWindow::showSection(nullptr, "one", dir.path() + "/help.html");
    QVERIFY(help->isVisible());
    QCOMPARE(help->section(), QString("one"));
    // In document order, whether the anchor came from a name or an id.
    QCOMPARE(help->anchors(), (QStringList{"contents", "one", "two"}));
    // The section is scrolled to: its heading is at the top of the view.
    const QRect heading = help->browser()->cursorRect(
        help->browser()->document()->find("One", 0, QTextDocument::FindCaseSensitively));
    // The rectangle is in viewport coordinates. Without scrolling, the sixty paragraphs above the
    // heading would put it far below 40; scrolled too far, its top would be negative.
    QVERIFY2(heading.top() >= 0 && heading.top() < 40, qPrintable(QString::number(heading.top())));

    // A second call reuses the open window and adds a step to its history, which is what enables
    // Back.
    QVERIFY(HelpWindow::showSection(nullptr, "two", dir.path() + "/help.html") == help);
    QCOMPARE(help->section(), QString("two"));
    auto* back = help->findChild<QPushButton*>("BackButton");
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(help->section(), QString("one"));
    // Forward has somewhere to go only because Back was clicked just before.
    QTest::mouseClick(help->findChild<QPushButton*>("ForwardButton"), Qt::LeftButton);
    QCOMPARE(help->section(), QString("two"));
    QTest::mouseClick(help->findChild<QPushButton*>("ContentsButton"), Qt::LeftButton);
    QCOMPARE(help->section(), QString("contents"));
}

void TestHelpWindow::findsAWord()
{
    TestDir dir;
    makeFile("help.html");
    HelpWindow* help = HelpWindow::showSection(nullptr, QString(), dir.path() + "/help.html");
    auto* box = help->findChild<QLineEdit*>("FindBox");
    auto* status = help->findChild<QLabel*>("FindStatus");
    QTest::keyClicks(box, "gallon");
    QTest::keyClick(box, Qt::Key_Return);
    // The selection is text from the page, not from the box: "gallon" matches the start of
    // "Gallons", so case is ignored and part of a word is enough. The capital tells this hit from
    // the second.
    QCOMPARE(help->browser()->textCursor().selectedText(), QString("Gallon"));
    QVERIFY(status->text().isEmpty());
    // The next one, and round the end back to the first.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(help->browser()->textCursor().selectedText(), QString("gallon"));
    const int second = help->browser()->textCursor().position();
    QTest::keyClick(box, Qt::Key_Return);
    // There are only two hits, so a smaller position means the search went round to the first.
    QVERIFY(help->browser()->textCursor().position() < second);
    const int first = help->browser()->textCursor().position();

    // Backwards: Previous from the first place goes round the start to the
    // last one, Shift+F3 from there back to the first.
    QTest::mouseClick(help->findChild<QPushButton*>("FindPreviousButton"), Qt::LeftButton);
    QCOMPARE(help->browser()->textCursor().position(), second);
    QCOMPARE(help->browser()->textCursor().selectedText(), QString("gallon"));
    help->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so the key has to wait for
    // the activation.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(help->browser()->textCursor().position(), first);
    QCOMPARE(help->browser()->textCursor().selectedText(), QString("Gallon"));

    // keyClicks adds to what is there; without this the search would be for "gallonodometer".
    box->clear();
    QTest::keyClicks(box, "odometer");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(status->text(), QString("Not found"));
}

void TestHelpWindow::missingDocumentRaises()
{
    TestDir dir;
    try {
        HelpWindow::showSection(nullptr, "one", dir.path() + "/RUVEX38.html");
        QFAIL("no failure raised");
    } catch (const Failure& f) {
        QCOMPARE(f.number, FailureNumber::FileNotFound);
    }
    // A failed open must not leave a half-made window behind as the current one.
    QVERIFY(!HelpWindow::current());
}

void TestHelpWindow::staysUsableOverAModalWindow()
{
    TestDir dir;
    makeFile("help.html");
    QWidget main;
    main.show();
    auto* modal = new QDialog(&main);
    modal->setModal(true);
    modal->show();
    // The caller passes main, but the open dialog has to become the parent.
    HelpWindow* help = HelpWindow::showSection(&main, "one", dir.path() + "/help.html");
    // A modal window blocks every window but its own children.
    QCOMPARE(help->parentWidget(), modal);
    // The native windows have to be linked too, as the blocking is decided on them.
    QVERIFY(modal->windowHandle()->isAncestorOf(help->windowHandle(), QWindow::IncludeTransients));
    // Closing the dialog hands the help window back to main. This must come before the delete
    // below, since a widget deletes its children with it.
    modal->done(0);
    QCOMPARE(help->parentWidget(), &main);
    // Changing a widget's parent hides it, so it has to be shown again after the move.
    QVERIFY(help->isVisible());
    delete modal;
    QVERIFY(HelpWindow::current() == help);
}

void TestHelpWindow::installedDocumentHasEverySection()
{
    const QString path = qEnvironmentVariable("RUVEX_BIN_DIR") + "/" + HelpFile::fileName();
    HelpWindow* help = HelpWindow::showSection(nullptr, QString(), path);
    // In the loop the section name is also the failure message, so the test stops at the first
    // missing one and names it.
    const QStringList anchors = help->anchors();
    // The sections F1 opens in the windows of both programs.
    for (const char* section : {"contents",       "start",
                                "vehicle-list",   "fuel",
                                "maint",          "other",
                                "warning",        "saving",
                                "keys",           "setup",
                                "advanced-setup", "import",
                                "sort",           "fill",
                                "print",          "statistics",
                                "about",          "files",
                                "graphs",         "graph-choose",
                                "graph-setup",    "graph-vehicle-list"})
        QVERIFY2(anchors.contains(QString::fromLatin1(section)), section);
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
