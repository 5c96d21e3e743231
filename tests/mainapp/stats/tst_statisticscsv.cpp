/*
 * Clicks through the statistics window, exports its tables as CSV and checks the files against
 * what the window draws. Window writes the vehicle's records, opens the window over them and types
 * the range; a case then recalculates, queues a file name for the scripted dialog and clicks the
 * export button. The file is read back by Python's csv module, an independent judge of separators
 * and line ends. Answers for dialogs and message boxes have to be queued before the click that
 * asks for them.
 */
#include "mainapp/stats/Statistics.h"
#include "mainapp/stats/StatsPicture.h"
#include "tests/mainapp/stats/StatsFixture.h"
#include "tests/support/common/FileSizeLimit.h"
#include "tests/support/common/ScriptedCommonDialogs.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

using namespace mainapp;

namespace {
// CAR over 1994 and 1995: fuel, repairs and parking.
struct Window {
    Window()
    {
        // Fuel comes to 10 x 1.10 + 12.5 x 1.20 = 26.00 in two entries, both in 1995; the other
        // two categories have one entry in each year.
        s.write(1, {{"2/1/1995", "10000", "10300", "10", "1.10"},
                    {"3/1/1995", "10300", "10600", "12.5", "1.20"}});
        s.write(3, {{"3/1/1995", "10400", "Brakes, front", "Al", "1120.25"},
                    {"6/1/1994", "9000", "Tyres", "Al", "300"}});
        s.write(8, {{"5/5/1995", "Parking", "3.333"}, {"5/6/1994", "Parking", "3.333"}});
        window = std::make_unique<Statistics>(s.state, nullptr, dialogs);
        window->resize(900, 560);
        window->show();
        // A window that is not exposed in time does not fail the case here; the result is taken
        // because Qt marks it nodiscard.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
        // Start date, end date, start mile and end mile, in the order of the boxes, whose names
        // count from 1.
        const QStringList range{"1/1/1994", "12/31/1995", "8000", "20000"};
        for (int i = 1; i <= 4; ++i)
            child<QLineEdit>(QString("TextBox(%1)").arg(i))->setText(range[i - 1]);
    }
    // A wrong name or a wrong widget type gives null, and the warning says which name was asked
    // for.
    template <class T> T* child(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        if (!w)
            qWarning() << "no" << name;
        return w;
    }
    void click(const QString& name)
    {
        // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so
        // one helper clicks them all.
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
    QPushButton* exportButton() const { return child<QPushButton>("ExportButton"); }
    // Exports through the window to `name`.
    void exportTo(const QString& name)
    {
        // The name goes in first because the dialog is answered while the click is being handled.
        dialogs.saveNames.append(QDir::current().filePath(name));
        click("ExportButton");
    }
    // What the window shows of a table, as the file should hold it: the
    // columns with a heading (the history's blank years go), blanks trimmed.
    QList<QStringList> shown(const char* picture, const QString& corner) const
    {
        // The drawing follows the view chosen last, so the comparison has to be made before the
        // next option is clicked.
        const StatsPicture::Drawing& d = child<StatsPicture>(picture)->drawing();
        QList<qsizetype> columns;
        QStringList header{corner};
        for (qsizetype j = 0; j < d.headings.size(); ++j) {
            if (d.headings.at(j).trimmed().isEmpty())
                continue;
            // The original index is kept, so that the cells below still line up with their
            // headings after blank ones were skipped.
            columns << j;
            header << d.headings.at(j).trimmed();
        }
        QList<QStringList> out{header << "In totals"};
        for (int i = 1; i <= 9; ++i) {
            // Rows 1 to 8 are the categories and 9 is the totals. The drawing's rows count from 0,
            // but its included flags count from 1, hence the two ways of indexing.
            QStringList row{i == 9 ? QString("Totals") : Categories::defaultName(i)};
            for (const qsizetype j : columns)
                row << d.rows.at(i - 1).at(j).trimmed();
            row << (i == 9 ? QString() : d.included[static_cast<size_t>(i)] ? "Yes" : "No");
            out << row;
        }
        return out;
    }

    // The window works on the session's state and on the dialogs. Members are destroyed in reverse
    // order, so it has to stay declared after both.
    StatsSession s;
    ScriptedCommonDialogs dialogs;
    std::unique_ptr<Statistics> window;
};

// The records of a CSV file as Python's csv module reads them.
QList<QStringList> readWithPython(const QString& name)
{
    // Without Python the result is an empty list, which is why the case that needs it skips first.
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        return {};
    QProcess p;
    // newline='' leaves the line ends to the csv module, and utf-8-sig drops the byte order mark,
    // which would otherwise stick to the first heading.
    p.start(python, {"-c",
                     "import csv, json, sys\n"
                     "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                     "    json.dump(list(csv.reader(f)), sys.stdout)\n",
                     QDir::current().filePath(name)});
    // A failed run gives a record of its own, so the comparison reports it instead of showing an
    // empty file.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {{"python failed"}};
    QList<QStringList> out;
    for (const QJsonValue& r : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out << r.toVariant().toStringList();
    return out;
}
} // namespace

class TestStatisticsCsv : public QObject {
    Q_OBJECT
private slots:
    void summaryAndHistoryAsShown();
    void cancelledDialogWritesNothing();
    void refusedRecalculationHasNothingToWrite();
    void failedWriteKeepsTheOldFile();
};

void TestStatisticsCsv::summaryAndHistoryAsShown()
{
    if (QStandardPaths::findExecutable("python3").isEmpty())
        QSKIP("python3 is not installed");
    Window w;
    // There is nothing to export until the first calculation.
    QVERIFY(!w.exportButton()->isEnabled());
    w.click("ReCalcButton");
    QVERIFY(w.exportButton()->isEnabled());
    // Misc. greyed: out of the totals, still in its row.
    w.click("SACB(8)");

    w.exportTo("summary.csv");
    const QList<QStringList> summary = readWithPython("summary.csv");
    QCOMPARE(summary, w.shown("OS", QString()));
    QCOMPARE(summary.at(0).mid(1, 2), (QStringList{"Entries", "Total $"}));
    // 1120.25 + 300 = 1420.25.
    QCOMPARE(summary.at(3).mid(0, 3), (QStringList{"Repairs", "2", "1420.25"}));
    // 2 x 3.333 = 6.666, rounded to cents.
    QCOMPARE(summary.at(8).mid(0, 3), (QStringList{"Misc.", "2", "6.67"}));
    QCOMPARE(summary.at(8).last(), QString("No"));
    // With Misc. left out, 26.00 + 1420.25 = 1446.25, from 2 + 2 entries.
    QCOMPARE(summary.at(9).mid(0, 3), (QStringList{"Totals", "4", "1446.25"}));
    // The raw bytes are checked as well, since the Python reader hides the byte order mark and the
    // kind of line end. The comma right after the mark is the empty corner cell.
    const QByteArray bytes = TestDir::read("summary.csv");
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF,Entries,Total $,"));
    QVERIFY(bytes.contains("\r\nRepairs,2,1420.25,"));

    w.click("MainOB(2)");
    w.exportTo("cost.csv");
    QCOMPARE(readWithPython("cost.csv"), w.shown("AH", "Cost"));
    w.click("AHOB(0)");
    w.exportTo("qty.csv");
    const QList<QStringList> qty = readWithPython("qty.csv");
    QCOMPARE(qty, w.shown("AH", "Qty."));
    QCOMPARE(qty.at(0), (QStringList{"Qty.", "1995", "1994", "In totals"}));
    // 1995 has two fuel entries and one repair, 1994 one repair; the parking entries stay out of
    // the totals here too.
    QCOMPARE(qty.at(9), (QStringList{"Totals", "3", "1", ""}));

    // The fuel figures are no table to write.
    w.click("MainOB(3)");
    QVERIFY(!w.exportButton()->isEnabled());
    w.click("MainOB(1)");
    QVERIFY(w.exportButton()->isEnabled());
    // The suggested name joins the vehicle and the view, one for each dialog shown: the first was
    // the summary, the second the history.
    QCOMPARE(w.dialogs.suggestedNames.first(), QDir::current().filePath("CAR-Summary.csv"));
    QCOMPARE(w.dialogs.suggestedNames.at(1), QDir::current().filePath("CAR-History.csv"));
    QVERIFY(w.s.box.shown.isEmpty());
}

void TestStatisticsCsv::cancelledDialogWritesNothing()
{
    Window w;
    w.click("ReCalcButton");
    // An empty optional stands for the user cancelling the dialog.
    w.dialogs.saveNames.append(std::nullopt);
    w.click("ExportButton");
    QCOMPARE(w.dialogs.asked, QStringList{"save file"});
    QCOMPARE(QDir::current().entryList({"*.csv"}), QStringList());
    QVERIFY(w.s.box.shown.isEmpty());
}

void TestStatisticsCsv::refusedRecalculationHasNothingToWrite()
{
    Window w;
    w.click("ReCalcButton");
    // The window keeps showing the figures the refused range emptied.
    w.child<QLineEdit>("TextBox(2)")->setText("1/1/1994");
    w.s.box.expect(1);
    w.click("ReCalcButton");
    QCOMPARE(w.s.box.texts(), QStringList{"The ending date must succeed the starting date"});
    // The window still counts as calculated, so the button cannot depend on that flag alone.
    QVERIFY(w.window->calculated());
    QVERIFY(!w.exportButton()->isEnabled());
    w.child<QLineEdit>("TextBox(2)")->setText("12/31/1995");
    w.click("ReCalcButton");
    QVERIFY(w.exportButton()->isEnabled());
}

void TestStatisticsCsv::failedWriteKeepsTheOldFile()
{
    Window w;
    w.click("ReCalcButton");
    // The export is given this same name, so it has an existing file to replace.
    TestDir::write("summary.csv", "old");
    w.s.box.expect(1);
    {
        // The disk takes no more than the first 40 bytes of a file.
        FileSizeLimit limit(40);
        if (!limit.active())
            QSKIP("the file size limit cannot be set here");
        // Ten records take more than 40 bytes, so the write breaks off part-way.
        w.exportTo("summary.csv");
    }
    QVERIFY(w.s.box.lastText().startsWith("Error exporting CSV file"));
    QCOMPARE(TestDir::read("summary.csv"), QByteArray("old"));
}

// Widgets need a QApplication, which QTEST_MAIN sets up.
QTEST_MAIN(TestStatisticsCsv)
#include "tst_statisticscsv.moc"
