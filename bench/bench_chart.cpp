// What drawing a chart costs: the longest line graph the program builds (one
// point per fill-up of a full fuel table, 2000 of them) drawn into a full-HD
// image, as the window, the clipboard copy and the printer do it. The charts
// are those the chart's own tests draw, filled as the builders fill them.
#include "components/chart/GraphRenderer.h"
#include "components/chart/GraphSettings.h"
#include "tests/components/chart/ChartSamples.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void draw(benchmark::State& state, const GraphSettings& g)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        const GraphLayout layout = GraphRenderer::draw(painter, QRectF(0, 0, 1920, 1080), g, 1);
        benchmark::DoNotOptimize(layout.texts.size());
    }
}

void BM_Line2000(benchmark::State& state)
{
    GraphSettings g = ChartSamples::fuelLine(2000);
    g.setThickLines(static_cast<int>(state.range(0)));
    draw(state, g);
}
BENCHMARK(BM_Line2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Line2000AllStatsAndGrid(benchmark::State& state)
{
    GraphSettings g = ChartSamples::fuelLine(2000);
    g.setGraphStat(15);
    g.setGridStyle(3);
    draw(state, g);
}
BENCHMARK(BM_Line2000AllStatsAndGrid)->Unit(benchmark::kMillisecond);

void BM_StackedBars100Years(benchmark::State& state)
{
    draw(state, ChartSamples::yearlyBars(GraphSettings::Bar3D, 8, 100, GraphSettings::Stacked));
}
BENCHMARK(BM_StackedBars100Years)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
