// What drawing a chart costs: the longest line graph the program builds (one
// point per fill-up of a full fuel table, 2000 of them) drawn into a full-HD
// image, as the window, the clipboard copy and the printer do it.
#include "GraphRenderer.h"
#include "GraphSettings.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

GraphSettings fuelEconomy(int points)
{
    GraphSettings g;
    g.setDataReset(GraphSettings::ResetAll);
    g.setGraphType(GraphSettings::Line);
    g.setNumPoints(points);
    g.setNumSets(1);
    g.setGraphTitle(QStringLiteral("Blue Van: MPG"));
    g.setGraphStyle(GraphSettings::LineStyle);
    g.setBottomTitle(QStringLiteral("01/01/1990 - 12/31/2028"));
    const QDate start(1990, 1, 3);
    int lastMonth = 0;
    for (int p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        g.setGraphData(24.0 + 4.0 * std::sin(p * 0.3) + (p % 7) * 0.5);
        const QDate d = start.addDays(7 * (p - 1));
        if (d.month() != lastMonth) {
            g.setLabelText(d.toString(QStringLiteral("MMM")));
            lastMonth = d.month();
        }
    }
    return g;
}

GraphSettings yearlyStack()
{
    GraphSettings g;
    g.setDataReset(GraphSettings::ResetAll);
    g.setGraphType(GraphSettings::Bar3D);
    g.setNumPoints(100);
    g.setNumSets(8);
    g.setGraphStyle(GraphSettings::Stacked);
    g.setGraphTitle(QStringLiteral("Blue Van: Total Annual Expenses"));
    for (int s = 1; s <= 8; ++s) {
        g.setThisSet(s);
        g.setLegendText(QStringLiteral("Category %1").arg(s));
        for (int p = 1; p <= 100; ++p) {
            g.setThisPoint(p);
            g.setGraphData(100.0 * s + 37.0 * p);
            g.setLabelText(QStringLiteral("`%1").arg((1900 + p) % 100, 2, 10, QChar(u'0')));
        }
    }
    return g;
}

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
    GraphSettings g = fuelEconomy(2000);
    g.setThickLines(static_cast<int>(state.range(0)));
    draw(state, g);
}
BENCHMARK(BM_Line2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Line2000AllStatsAndGrid(benchmark::State& state)
{
    GraphSettings g = fuelEconomy(2000);
    g.setGraphStat(15);
    g.setGridStyle(3);
    draw(state, g);
}
BENCHMARK(BM_Line2000AllStatsAndGrid)->Unit(benchmark::kMillisecond);

void BM_StackedBars100Years(benchmark::State& state)
{
    draw(state, yearlyStack());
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
