// The whole statistics calculation, as "Calculate" runs it, over a vehicle
// with eight full 2000-row files: every category loaded twice (for the
// summary and for the annual history), the range test on every row, the
// fuel figures, the summary table and fifty columns of history.
#include "bench/BenchFolder.h"
#include "mainapp/stats/StatisticsCalc.h"

#include <benchmark/benchmark.h>

using namespace mainapp;

namespace {

constexpr int Rows = 2000;

QByteArray quoted(const QStringList& fields)
{
    QByteArray line;
    for (int f = 0; f < 8; ++f) {
        if (f > 0)
            line += ',';
        if (f < fields.size())
            line += '"' + fields[f].toLatin1() + '"';
    }
    return line + "\r\n";
}

// Rows a day apart from 1/1/1990 (2000 days, into 1995), readings rising by
// 40 a day; every seventh maintenance job has no done date.
qint64 writeVehicle()
{
    qint64 bytes = 0;
    const QDate first(1990, 1, 1);
    for (int k = 1; k <= 8; ++k) {
        QByteArray file = k <= 2 ? "\" 92000\",\" 999999\",\"1/1/9999\"\r\n"
                                 : "\"Bench car\",\"1/1/1990\",\"12000\"\r\n";
        for (int r = 0; r < Rows; ++r) {
            const QString date = first.addDays(r).toString("M/d/yyyy");
            const QString start = QString::number(12000 + 40 * r);
            const QString end = QString::number(12000 + 40 * (r + 1));
            const QString cost = QString::number(10 + r % 90) + ".25";
            switch (k) {
            case 1:
                file += quoted({date, start, end, QString::number(1 + r % 17) + ".5",
                                "1." + QString::number(100 + r % 300), "note"});
                break;
            case 2:
                file +=
                    quoted({date, r % 7 ? date : QString(), end, end, "Service", "Shop", cost, ""});
                break;
            case 3:
                file += quoted({date, end, "Repair", "Shop", cost, ""});
                break;
            default:
                file += quoted({date, "Expense", cost});
            }
        }
        BenchFolder::write(QStringLiteral("BENCH.DT%1").arg(k), file);
        bytes += file.size();
    }
    return bytes;
}

void BM_CalculateStatistics(benchmark::State& bench)
{
    BenchFolder folder;
    folder.state.today = [] { return QDate(2026, 12, 20); };
    folder.state.settings[22] = QStringLiteral("BENCH");
    folder.state.settings[25] = QStringLiteral("Mile");
    const qint64 bytes = writeVehicle();
    StatisticsCalc calc(folder.state);
    for (auto _ : bench) {
        calc.range.boxText = {QString(), QStringLiteral("3/1/1990"), QStringLiteral("4/30/1995"),
                              QStringLiteral("13000"), QStringLiteral("90000")};
        if (!calc.CalculateStatistics())
            bench.SkipWithError("the calculation refused its range");
        benchmark::DoNotOptimize(calc.results.SummaryTable.text(9, 2));
    }
    bench.SetItemsProcessed(bench.iterations() * 8 * Rows);
    bench.SetBytesProcessed(bench.iterations() * bytes);
    bench.counters["file_bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(BM_CalculateStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
