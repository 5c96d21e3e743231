// The main table's cell requests for one screen of a 2000-row fuel table: the
// answers alone (stored fields and the computed miles, economy and cost, shown
// through their masks) and a whole repaint of the real window's table.
#include "bench/BenchFolder.h"
#include "data/Categories.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/logic/TableCells.h"
#include "mainapp/mainwindow/Ruvex.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace mainapp;

namespace {

void writeVehicle()
{
    BenchFolder::writeBenchSettings(true);
    QFile fuel(QStringLiteral("BENCH.DT1"));
    fuel.open(QIODevice::WriteOnly);
    fuel.write("\" 401000\",\" 999999\",\"1/1/9999\"\r\n");
    for (int r = 0; r < 2000; ++r)
        fuel.write(QStringLiteral("\"%1/%2/2005\",\"%3\",\"%4\",\"%5\",\"%6\",\"note %7\",,\r\n")
                       .arg(1 + r % 12)
                       .arg(1 + r % 28)
                       .arg(1000 + r * 200)
                       .arg(1200 + r * 200)
                       .arg(9.5 + r % 7)
                       .arg(1.1 + (r % 50) / 100.0)
                       .arg(r)
                       .toLatin1());
}

struct Fixture : BenchFolder {
    Ruvex* window = nullptr;

    Fixture()
    {
        writeVehicle();
        window = new Ruvex(state);
        window->setDialogRunner([](QDialog&) { return 0; });
        window->resize(1024, 700);
        window->startUp();
    }
};

void BM_ScreenAnswers(benchmark::State& bench, Fixture& f)
{
    const int first = 1000;
    for (auto _ : bench) {
        for (int r = first; r < first + 30; ++r)
            for (int c = 1; c <= 9; ++c)
                benchmark::DoNotOptimize(Text::formatCell(TableCells::cellValue(f.state, r, c),
                                                          Categories::mask(1, c, false),
                                                          f.state.today()));
    }
    bench.SetItemsProcessed(bench.iterations() * 270);
}

// The same screen after each edit of a table whose every fifth fill-up is
// partial: the first request works out the spans of all 2000 rows anew.
void BM_MarkedScreenAfterEdit(benchmark::State& bench, Fixture& f)
{
    for (int r = 1; r <= 2000; r += 5)
        TableCells::setFillUpMark(f.state, r, FuelEconomy::Mark::Partial);
    for (auto _ : bench) {
        f.state.CategoryData(6, 1).setText(QStringLiteral("note 0"));
        for (int r = 1000; r < 1030; ++r)
            for (int c = 1; c <= 9; ++c)
                benchmark::DoNotOptimize(Text::formatCell(TableCells::cellValue(f.state, r, c),
                                                          Categories::mask(1, c, false),
                                                          f.state.today()));
    }
    for (int r = 1; r <= 2000; r += 5)
        TableCells::setFillUpMark(f.state, r, FuelEconomy::Mark::Full);
}

// The same screen in Metric: every reading, volume and price converted and
// given the fewest decimals that show its file value again.
void BM_MetricScreenAnswers(benchmark::State& bench, Fixture& f)
{
    f.state.settings[Slot::UnitSystem] = QStringLiteral("Metric");
    for (auto _ : bench) {
        for (int r = 1000; r < 1030; ++r)
            for (int c = 1; c <= 9; ++c)
                benchmark::DoNotOptimize(Text::formatCell(TableCells::cellValue(f.state, r, c),
                                                          Categories::mask(1, c, false),
                                                          f.state.today()));
    }
    f.state.settings[Slot::UnitSystem].clear();
    bench.SetItemsProcessed(bench.iterations() * 270);
}

void BM_ScreenRepaint(benchmark::State& bench, Fixture& f)
{
    DataGrid* table = f.window->table();
    QImage image(table->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        table->redisplay();
        table->viewport()->render(&image);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture fixture;
    benchmark::RegisterBenchmark("BM_ScreenAnswers", BM_ScreenAnswers, std::ref(fixture))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MetricScreenAnswers", BM_MetricScreenAnswers,
                                 std::ref(fixture))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ScreenRepaint", BM_ScreenRepaint, std::ref(fixture))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MarkedScreenAfterEdit", BM_MarkedScreenAfterEdit,
                                 std::ref(fixture))
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete fixture.window;
    return 0;
}
