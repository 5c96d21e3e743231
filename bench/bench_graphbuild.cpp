// The "All Eight" graph over eight full category files of 2000 rows each:
// every file read, every row put to the range test and summed into its year.

#include "bench/BenchFolder.h"
#include "components/chart/GraphSettings.h"
#include "data/FieldWriter.h"
#include "data/Text.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/builders/YearlyGraphs.h"
#include "graphs/logic/GraphLoading.h"
#include "graphs/logic/GraphState.h"

#include <QDate>

#include <benchmark/benchmark.h>

using namespace graphs;

namespace {
// Row r of category c, dated every third day from 1995 on, with readings and
// amounts in the fields that category keeps them in.
QByteArray categoryFile(int c)
{
    FieldWriter w;
    w.text(QStringLiteral(" 465000"));
    w.text(QStringLiteral(" 999999"));
    w.text(QStringLiteral("1/1/9999"));
    w.endRecord();
    const QDate first(1995, 1, 1);
    for (int r = 1; r <= 2000; ++r) {
        const QString date = Text::shortDate(first.addDays(r * 3));
        const QString reading = QString::number(45000 + r * 210);
        const QString amount = QString::number(10 + r % 90) + QStringLiteral(".25");
        QStringList fields(8);
        switch (c) {
        case 1:
            fields = {date, QString::number(45000 + (r - 1) * 210), reading, "12.5", "1.109"};
            break;
        case 2:
            fields = {QString(), date, "Oil change", reading, "", "", amount};
            break;
        case 3:
            fields = {date, reading, "Brakes", "", amount};
            break;
        default:
            fields = {date, "Expense", amount};
            break;
        }
        for (int f = 0; f < 8; ++f) {
            if (f < fields.size() && !fields[f].isEmpty())
                w.text(fields[f]);
            else
                w.nothing();
        }
        w.endRecord();
    }
    return w.bytes();
}

struct Fixture : BenchFolder {
    Fixture()
    {
        for (int c = 1; c <= 8; ++c)
            write(QStringLiteral("BENCH.DT%1").arg(c), categoryFile(c));
        graphs.settings[7] = QStringLiteral("Bench truck");
        graphs.settings[22] = QStringLiteral("BENCH");
        graphs.GraphOptions[GraphOption::StackedBars] = 1;
    }
    GraphState graphs{box};
    GraphSettings chart;
};

void BM_AllPerYearGraph(benchmark::State& st)
{
    Fixture fx;
    const GraphRange range{QStringLiteral("01/01/1995"), QStringLiteral("12/31/2012"),
                           QStringLiteral("0.0"), QStringLiteral("9999999.0")};
    for (auto _ : st) {
        GraphBuild build(fx.graphs, fx.chart, range);
        allPerYearGraph(build);
        if (fx.graphs.BuildFailed)
            st.SkipWithError("build failed");
        benchmark::DoNotOptimize(fx.chart.value(1, 1));
    }
}
BENCHMARK(BM_AllPerYearGraph)->Unit(benchmark::kMillisecond);

// The reading alone, for comparison: what the build adds is the rest.
void BM_LoadEightCategories(benchmark::State& st)
{
    Fixture fx;
    for (auto _ : st) {
        for (int c = 1; c <= 8; ++c)
            LoadCategory(fx.graphs, c);
        benchmark::DoNotOptimize(fx.graphs.LoadedRowCount);
    }
}
BENCHMARK(BM_LoadEightCategories)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
