// LoadSettings and SaveSettings on a settings file with every slot in use, the
// file the main program reads at start-up and writes on every Save.

#include "bench/BenchFolder.h"
#include "data/MessageBox.h"
#include "data/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// Fifty quoted slots; 40 to 43 are emptied by every load, so they are written
// empty and the file survives a load and a save unchanged.
QByteArray fullSettings()
{
    const char* const named[] = {
        "1",       "9",       "",          "False",   "",         "",         "Work truck",
        "8421504", "2000",    "Arial",     "9.6",     "Arial",    "10",       "Fuel",
        "Maint.",  "Repairs", "Insurance", "License", "Purchase", "Cleaning", "Misc.",
        "TRUCK",   "12000",   "5/1/1994",  "Mile",    " 1",       "30",       "500",
        "10",      "0",       "0",         "1",       "0"};
    QByteArray bytes;
    for (int i = 1; i <= Settings::SlotCount; ++i) {
        QByteArray slot;
        if (i <= static_cast<int>(std::size(named)))
            slot = named[i - 1];
        else if (i < 40 || i > 43)
            slot = "kept " + QByteArray::number(i);
        bytes += "\"" + slot + "\"\r\n";
    }
    return bytes;
}

struct Fixture : BenchFolder {
    Fixture()
    {
        bytes = fullSettings();
        write(QString::fromLatin1(SettingsFiles::SettingsName), bytes);
    }

    QByteArray bytes;
};

void BM_LoadSettings(benchmark::State& st)
{
    Fixture fx;
    for (auto _ : st) {
        const int rc = LoadSettings(fx.state);
        benchmark::DoNotOptimize(rc);
    }
    if (fx.state.settings[22] != QStringLiteral("TRUCK"))
        st.SkipWithError("the settings did not load");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Real time includes the disk sync of the atomic save; CPU time leaves it out.
void BM_SaveSettings(benchmark::State& st)
{
    Fixture fx;
    LoadSettings(fx.state);
    for (auto _ : st) {
        const int rc = SaveSettings(fx.state);
        benchmark::DoNotOptimize(rc);
    }
    QFile saved(QString::fromLatin1(SettingsFiles::SettingsName));
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != fx.bytes)
        st.SkipWithError("the saved settings differ from the loaded ones");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * fx.bytes.size());
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
