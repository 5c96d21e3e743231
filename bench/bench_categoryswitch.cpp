// A click on a category button until the new table is painted, in a main
// window of 1920x1080 (maximized when run under a window manager), switching
// between the 2000-row fuel table and a 2000-row repairs table. The counter
// tablePaints is the number of paints of the table per switch.
//
//   bench_categoryswitch --switches=N   N switches and no timing, for callgrind
//                                       (--toggle-collect='*switchTo*');
//   RUVEX_BENCH_SETTLE=1 with it        waits 100 ms after each switch and
//                                       prints every paint of the table and
//                                       of its two headers, to show that none
//                                       follows the first and which repaint.
#include "bench/BenchFolder.h"
#include "mainapp/mainwindow/Ruvex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPushButton>
#include <cstdio>

#include <benchmark/benchmark.h>

using namespace mainapp;

namespace {

void writeVehicle(bool normal)
{
    BenchFolder::writeBenchSettings(normal);
    QByteArray fuel = "\" 401000\",\" 999999\",\"1/1/9999\"\r\n";
    QByteArray repairs = fuel;
    for (int r = 0; r < 2000; ++r) {
        const QByteArray date = QByteArray::number(1 + r % 12) + '/' +
                                QByteArray::number(1 + r % 28) + '/' +
                                QByteArray::number(2000 + r / 150);
        fuel += '"' + date + "\",\"" + QByteArray::number(1000 + r * 200) + "\",\"" +
                QByteArray::number(1200 + r * 200) + "\",\"" + QByteArray::number(9.5 + r % 7) +
                "\",\"" + QByteArray::number(1.1 + (r % 50) / 100.0) + "\",\"note " +
                QByteArray::number(r) + "\",,\r\n";
        repairs += '"' + date + "\",\"" + QByteArray::number(1100 + r * 200) + "\",\"Brake pads " +
                   QByteArray::number(r % 9) + "\",\"Garage\",\"" +
                   QByteArray::number(40 + r % 300) + ".50\",\"\",,\r\n";
    }
    BenchFolder::write(QStringLiteral("BENCH.DT1"), fuel);
    BenchFolder::write(QStringLiteral("BENCH.DT3"), repairs);
}

// Counts the paints of the table.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const char* name = "table") : name_(name) {}
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (qEnvironmentVariableIsSet("RUVEX_BENCH_SETTLE")) {
                const QRect r = static_cast<QPaintEvent*>(event)->rect();
                std::fprintf(stderr, "%s paint %d,%d %dx%d\n", name_, r.x(), r.y(), r.width(),
                             r.height());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char* name_;
};

struct Fixture : BenchFolder {
    Ruvex* window = nullptr;
    PaintCounter counter;
    PaintCounter columnsCounter{"captions"};
    PaintCounter rowsCounter{"row numbers"};

    Fixture()
    {
        // Offscreen there is no window manager to maximize the window: it
        // gets the size it would have maximized on a 1920x1080 screen.
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        writeVehicle(offscreen);
        window = new Ruvex(state);
        window->setDialogRunner([](QDialog&) { return 0; });
        window->startUp();
        if (offscreen)
            window->setGeometry(0, 0, 1920, 1080);
        settle();
        window->table()->viewport()->installEventFilter(&counter);
        window->table()->horizontalHeader()->viewport()->installEventFilter(&columnsCounter);
        window->table()->verticalHeader()->viewport()->installEventFilter(&rowsCounter);
    }

    void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
};

// One click, until the new table is on the screen; the number of its paints.
// Not inlined, so callgrind can count it alone (--toggle-collect=*switchTo*).
[[gnu::noinline]] int switchTo(Fixture& f, int category)
{
    const int before = f.counter.paints;
    f.window->topButton(category)->click();
    // A paint during the click is not yet of the new table: it is loaded last.
    const int clicked = f.counter.paints;
    while (f.counter.paints == clicked)
        QCoreApplication::processEvents();
    return f.counter.paints - before;
}

void BM_CategorySwitch(benchmark::State& bench, Fixture& f)
{
    long long paints = 0;
    for (auto _ : bench)
        paints += switchTo(f, f.state.CurrentCategory == 3 ? 1 : 3);
    bench.counters["tablePaints"] = benchmark::Counter(double(paints) / double(bench.iterations()));
    const QSize size = f.window->table()->viewport()->size();
    bench.SetLabel(
        QStringLiteral("table %1x%2").arg(size.width()).arg(size.height()).toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture fixture;
    // --switches=N: just N switches, for an instruction count under callgrind.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--switches=")) {
            const int n = arg.mid(11).toInt();
            for (int k = 0; k < n; ++k) {
                const int p = switchTo(fixture, fixture.state.CurrentCategory == 3 ? 1 : 3);
                if (qEnvironmentVariableIsSet("RUVEX_BENCH_SETTLE")) {
                    const int q = fixture.counter.paints;
                    QElapsedTimer t;
                    t.start();
                    while (t.elapsed() < 100)
                        QCoreApplication::processEvents();
                    std::fprintf(stderr, "switch %d: %d paints, %d after\n", k, p,
                                 fixture.counter.paints - q);
                }
            }
            delete fixture.window;
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RegisterBenchmark("BM_CategorySwitch", BM_CategorySwitch, std::ref(fixture))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete fixture.window;
    return 0;
}
