// LoadVehicleList and SaveVehicleList on a full list: 100 used rows of five
// quoted texts, as "RUVEX3VS.DAT" holds them once every row is taken.

#include "bench/BenchFolder.h"
#include "data/MessageBox.h"
#include "data/VehicleList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// Builds the file in exactly the form the save must reproduce, since BM_SaveVehicleList compares
// byte for byte: five quoted fields, commas without spaces, and a CRLF after each row. Row 1
// becomes "Work truck 1","2/2/1981","1007","Mile","TRUCK1".
QByteArray fullList()
{
    QByteArray bytes;
    for (int r = 1; r <= VehicleTable::Rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        // The remainders keep months in 1 to 12 and days in 1 to 28, so each date exists in
        // whatever month it falls.
        bytes += "\"Work truck " + n + "\",\"" + QByteArray::number(1 + r % 12) + "/" +
                 QByteArray::number(1 + r % 28) + "/" + QByteArray::number(1980 + r % 40) +
                 "\",\"" + QByteArray::number(1000 * r + 7) + "\",\"" +
                 (r % 4 == 0 ? "Hour" : "Mile") + "\",\"TRUCK" + n + "\"\r\n";
    }
    return bytes;
}

struct Fixture : BenchFolder {
    Fixture()
    {
        bytes = fullList();
        write(QString::fromLatin1(VehicleListFiles::ListName), bytes);
    }

    VehicleTable table;
    QByteArray bytes;
};

void BM_LoadVehicleList(benchmark::State& st)
{
    Fixture fx;
    for (auto _ : st) {
        const int rc = LoadVehicleList(fx.state, fx.table);
        benchmark::DoNotOptimize(rc);
    }
    // Checked after the loop, outside the timing: the fifth field of row 100 is right only if the
    // load got that far.
    if (fx.table.text(100, 5) != QStringLiteral("TRUCK100"))
        st.SkipWithError("the list did not load 100 rows");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_LoadVehicleList)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Real time includes the disk sync of the atomic save; CPU time leaves it out.
void BM_SaveVehicleList(benchmark::State& st)
{
    Fixture fx;
    // Fills the table before timing starts; the comparison below holds only if the saved rows came
    // from this file.
    LoadVehicleList(fx.state, fx.table);
    for (auto _ : st) {
        const int rc = SaveVehicleList(fx.state, fx.table);
        benchmark::DoNotOptimize(rc);
    }
    QFile saved(QString::fromLatin1(VehicleListFiles::ListName));
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != fx.bytes)
        st.SkipWithError("the saved list differs from the loaded one");
    // Bytes per pass times passes, from which the library reports throughput.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_SaveVehicleList)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
