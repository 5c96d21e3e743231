// LoadCategory and SaveCategory on a full fuel file of 2000 rows.
//
// The file is built the same way as bench/python_csv.py builds it, so
// category_vs_python.sh can compare both parsers on identical bytes. With
// RUVEX_BENCH_DUMP set to a path, the generated file is also written there.

#include "bench/BenchFolder.h"
#include "data/CategoryFile.h"
#include "data/MessageBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {
QByteArray fuelFile()
{
    QByteArray bytes = "\" 465000\",\" 999999\",\"1/1/9999\"\r\n";
    const QDate first(1995, 1, 1);
    for (int r = 1; r <= 2000; ++r) {
        const QDate d = first.addDays(r * 3);
        const int start = 45000 + (r - 1) * 210;
        QByteArray row = "\"" + QByteArray::number(d.month()) + "/" + QByteArray::number(d.day()) +
                         "/" + QByteArray::number(d.year()) + "\",\"" + QByteArray::number(start) +
                         "\",\"" + QByteArray::number(start + 210) + "\",\"" +
                         QByteArray::number(10 + r % 7) + "." + QByteArray::number(r % 10) +
                         "\",\"1." + QByteArray::number(r % 1000).rightJustified(3, '0') + "\",\"" +
                         (r % 3 == 0 ? "fill-up " + QByteArray::number(r) : "") + "\",,\r\n";
        bytes += row;
    }
    return bytes;
}

struct Fixture : BenchFolder {
    Fixture()
    {
        bytes = fuelFile();
        write(QStringLiteral("BENCH.DT1"), bytes);
        state.settings[22] = QStringLiteral("BENCH");
        if (const char* dump = std::getenv("RUVEX_BENCH_DUMP")) {
            QFile out(QString::fromLocal8Bit(dump));
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
        }
    }

    QByteArray bytes;
};

void BM_LoadCategory(benchmark::State& st)
{
    Fixture fx;
    for (auto _ : st) {
        const int rc = LoadCategory(fx.state, 1);
        benchmark::DoNotOptimize(rc);
    }
    if (fx.state.CategoryRowCount != 2000)
        st.SkipWithError("the file did not load 2000 rows");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_LoadCategory)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first load of a run: every text field is allocated anew, where the
// reload above reuses the buffers the table already holds.
void BM_LoadCategoryIntoEmptyTable(benchmark::State& st)
{
    Fixture fx;
    for (auto _ : st) {
        st.PauseTiming();
        fx.state.CategoryData.clear();
        st.ResumeTiming();
        const int rc = LoadCategory(fx.state, 1);
        benchmark::DoNotOptimize(rc);
    }
    if (fx.state.CategoryRowCount != 2000)
        st.SkipWithError("the file did not load 2000 rows");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_LoadCategoryIntoEmptyTable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveCategory(benchmark::State& st)
{
    Fixture fx;
    LoadCategory(fx.state, 1);
    fx.state.settings[40] = QStringLiteral(" 465000");
    fx.state.settings[41] = QStringLiteral(" 999999");
    fx.state.settings[42] = QStringLiteral("1/1/9999");
    for (auto _ : st) {
        const int rc = SaveCategory(fx.state);
        benchmark::DoNotOptimize(rc);
    }
    QFile saved(QStringLiteral("BENCH.DT1"));
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != fx.bytes)
        st.SkipWithError("the saved file differs from the loaded one");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_SaveCategory)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
