// The table sort on a full 2000-row table in reverse order: by a number (the
// readings of a repairs table), by a text (its service descriptions) and by a
// date, each through the whole sort as the "Sort" button runs it after the
// reload (keys, order, moving the rows), the reload itself left out.
#include "bench/BenchFolder.h"
#include "mainapp/tools/SortOptions.h"
#include "mainapp/tools/SortTable.h"

#include <benchmark/benchmark.h>

using namespace mainapp;

namespace {

constexpr int Rows = 2000;

void fillReversed(AppState& state)
{
    CategoryTable& data = state.CategoryData;
    for (int r = 1; r <= Rows; ++r) {
        const int rank = Rows - r;
        data(1, r) = FieldValue::text(QDate(1995, 1, 1).addDays(rank).toString("M/d/yyyy"));
        data(2, r) = FieldValue::text(QString::number(1000 + rank * 37.5));
        data(3, r) = FieldValue::text(QStringLiteral("Service %1").arg(rank, 5, 10, QChar(u'0')));
        data(4, r) = FieldValue::text(QStringLiteral("Shop"));
        data(5, r) = FieldValue::text(QString::number(rank % 300));
    }
    state.CategoryRowCount = Rows;
    state.CurrentCategory = 3;
}

void sortReversed(benchmark::State& bench, int kind, int field)
{
    BenchFolder folder;
    folder.state.today = [] { return QDate(2026, 12, 20); };
    for (auto _ : bench) {
        bench.PauseTiming();
        fillReversed(folder.state);
        bench.ResumeTiming();
        TableSort::SortTable(folder.state, kind, field, SortOptions::Ascending);
        benchmark::DoNotOptimize(folder.state.CategoryData(2, 1));
    }
    bench.SetItemsProcessed(bench.iterations() * Rows);
}

void BM_SortNumbers(benchmark::State& bench)
{
    sortReversed(bench, SortOptions::NumberKind, 2);
}

void BM_SortTexts(benchmark::State& bench)
{
    sortReversed(bench, SortOptions::TextKind, 3);
}

void BM_SortDates(benchmark::State& bench)
{
    sortReversed(bench, SortOptions::DateKind, 1);
}

} // namespace

BENCHMARK(BM_SortNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDates)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
