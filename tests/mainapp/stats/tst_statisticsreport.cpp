#include "components/print/RecordingSurface.h"
#include "mainapp/stats/StatisticsReport.h"
#include "tests/mainapp/stats/StatsFixture.h"

#include <QFile>
#include <QtTest>

using namespace mainapp;

namespace {
struct CountingUi : WindowHooks {
    int busy = 0;
    int repaints = 0;
    void setBusy(bool on) override { busy += on ? 1 : -1; }
    void processEvents() override { ++repaints; }
};

// The captions the window gives a mile-based vehicle.
StatisticsPrintout milePrintout(const Settings& settings)
{
    StatisticsPrintout p;
    p.rangeLabel = {QString(), "Start Date:", "End Date:", "Start Mile:", "End Mile:"};
    p.totalMonthsLabel = "Total Months:";
    p.totalMilesLabel = "Total Miles:";
    for (int k = 1; k <= 8; ++k)
        p.categoryTitle[static_cast<size_t>(k)] = settings[13 + k];
    p.fuelTitle = settings[14];
    p.economyLabel = "Miles Per Gallon:";
    p.perMileLabel = "Cost Per Mile:";
    p.included.fill(true);
    return p;
}

// A car with a few rows in four categories over 1995 and 1996.
struct Report : StatsSession {
    Report()
    {
        state.ui = &ui;
        state.settings[12] = "Arial";
        state.settings[13] = "10";
        write(1, {{"2/1/1995", "10000", "10300", "10", "1.10"},
                  {"3/1/1996", "10300", "10550", "9.5", "1.20"}});
        write(3, {{"3/1/1995", "10400", "Brakes", "Al", "120.25"}});
        write(4, {{"1/5/1996", "Policy", "410"}});
        write(8, {{"5/5/1995", "Parking", "3.5"}});
        setRange("1/1/1995", "12/31/1996", "10000", "20000");
        calc.CalculateStatistics();
        printout = milePrintout(state.settings);
    }
    void print()
    {
        printout.included = calc.included;
        StatisticsReport(state, surface, calc.range, calc.results, printout).PrintStatistics();
    }

    CountingUi ui;
    RecordingSurface surface;
    StatisticsPrintout printout;
};
} // namespace

class TestStatisticsReport : public QObject {
    Q_OBJECT
private slots:
    void recordedLayout();
    void longTitlesStopBeforeTheFirstValue();
    void failures_data();
    void failures();
};

// Every call the report makes, against the recording kept in the fixtures;
// RUVEX_WRITE_GOLDEN=1 writes it anew, to be looked through before it is
// committed.
void TestStatisticsReport::recordedLayout()
{
    Report r;
    // Insurance left out: neither its rows nor its part of the totals.
    r.calc.included[4] = false;
    r.calc.ComputeSummaryTable(1);
    r.calc.ComputeAnnualHistory(1);
    r.print();
    QCOMPARE(r.ui.busy, 0);
    QCOMPARE(r.ui.repaints, 2);
    const QStringList log = r.surface.log();
    const QString golden = QStringLiteral(RUVEX_FIXTURES) + "/stats/report.log";
    if (qEnvironmentVariableIsSet("RUVEX_WRITE_GOLDEN")) {
        QFile f(golden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(log.join('\n').toUtf8() + '\n');
    }
    const QStringList expected =
        QString::fromUtf8(TestDir::fixture("stats/report.log")).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(log.size(), expected.size()); ++i)
        QCOMPARE(log.at(i), expected.at(i));
    QCOMPARE(log.size(), expected.size());
    QCOMPARE(log.last(), QString("end p1"));
    // The footer at the foot of the page, 2 lines of 8 points up.
    QCOMPARE(r.surface.line(1, RecordingSurface::Height - 2 * 8 * 24),
             QStringList{"Ruvex Vehicle Manager, V3.8"});
}

void TestStatisticsReport::longTitlesStopBeforeTheFirstValue()
{
    Report r;
    r.printout.categoryTitle[3] = "Repairs and breakdowns too";
    r.print();
    const QList<RecordingSurface::Entry> texts = r.surface.texts();
    qsizetype found = 0;
    for (const RecordingSurface::Entry& e : texts) {
        if (!e.text.startsWith("Repairs and"))
            continue;
        ++found;
        QCOMPARE(e.x, 0);
        // The first values ("1" in the summary, "0.00" in the history) start
        // at 2100; a blank's width stays free before them.
        QVERIFY2(e.x + e.text.size() * 100 <= 2000, qPrintable(e.text));
    }
    QCOMPARE(found, 2);
}

void TestStatisticsReport::failures_data()
{
    QTest::addColumn<int>("failNumber");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("last");
    QTest::newRow("printer") << 482
                             << "Printer cancellation or error.  Terminating print proceedure..."
                             << "abort p1";
    QTest::newRow("other") << 57
                           << "Error printing statistics:  Device I/O error (Error #57-6-0-0) "
                           << "end p1";
}

// The printer fails part-way through the summary.
void TestStatisticsReport::failures()
{
    QFETCH(int, failNumber);
    QFETCH(QString, message);
    QFETCH(QString, last);
    Report r;
    r.surface.failAt = 40;
    r.surface.failNumber = failNumber;
    r.box.expect(1);
    r.box.onShow = [&](const ScriptedMessageBox::Shown&) { QCOMPARE(r.ui.busy, 0); };
    r.print();
    QCOMPARE(r.box.texts(), QStringList{message});
    QCOMPARE(r.surface.log().last(), last);
    QVERIFY(r.surface.finished());
    QCOMPARE(r.ui.busy, 0);
}

QTEST_GUILESS_MAIN(TestStatisticsReport)
#include "tst_statisticsreport.moc"
