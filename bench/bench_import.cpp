// The import of the previous generation's data: reading one full old file of
// 2000 rows from memory, and converting the files of a full list (100
// vehicles, each with all seven old files of 2000 rows) with "Always
// Overwrite", which writes 800 current files.

#include "bench/BenchFolder.h"
#include "data/CategoryTable.h"
#include "data/VehicleList.h"
#include "mainapp/import/ImportConversion.h"
#include "mainapp/import/OldDataFile.h"

#include <benchmark/benchmark.h>

using namespace mainapp;

namespace {
QByteArray fullOldFile()
{
    QByteArray bytes = "\"Work truck\",\"5/1/1994\",\"12000\"\r\n";
    for (int r = 1; r <= CategoryTable::Rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        bytes += "\"" + QByteArray::number(1 + r % 12) + "/" + QByteArray::number(1 + r % 28) +
                 "/" + QByteArray::number(80 + r % 20) + "\",\"" + QByteArray::number(45000 + r) +
                 "\",\"service " + n + "\",\"Joe\",\"12.50\",\"note " + n + "\"\r\n";
    }
    return bytes;
}

void BM_ReadOldDataFile(benchmark::State& st)
{
    const QByteArray bytes = fullOldFile();
    CategoryTable table;
    const QDate today(1999, 6, 1);
    for (auto _ : st) {
        int row = 0;
        OldDataFile::readRows(bytes, table, today, row);
        benchmark::DoNotOptimize(row);
    }
    if (table.text(6, 2000) != QStringLiteral("note 2000"))
        st.SkipWithError("the file did not read 2000 rows");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadOldDataFile)->Unit(benchmark::kMillisecond);

// Real time includes the disk syncs of the 800 atomic saves.
void BM_ConvertVehicleDataFullList(benchmark::State& st)
{
    BenchFolder fx;
    fx.state.today = [] { return QDate(1999, 6, 1); };
    QByteArray list;
    const QByteArray old = fullOldFile();
    for (int v = 1; v <= VehicleTable::Rows; ++v) {
        const QByteArray base = "TRUCK" + QByteArray::number(v);
        list += "\"Truck " + QByteArray::number(v) + "\",\"5/1/1994\",\"12000\",\"Mile\",\"" +
                base + "\"\r\n";
        for (int k = 1; k <= 7; ++k)
            BenchFolder::write(QString::fromLatin1(base + "." + QByteArray::number(k) + "DT"), old);
    }
    BenchFolder::write(QString::fromLatin1(VehicleListFiles::ListName), list);
    for (auto _ : st) {
        ImportConversion conversion(fx.state, true);
        const QString summary = conversion.ConvertVehicleData();
        if (conversion.filesConverted() != 800)
            st.SkipWithError(qPrintable(summary));
    }
}
BENCHMARK(BM_ConvertVehicleDataFullList)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
} // namespace

BENCHMARK_MAIN();
