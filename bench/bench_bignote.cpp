// A fuel file whose first row carries a note of 20 MB, in the real main window
// (offscreen): loading it into the table and painting the screen, saving it,
// storing an edit of another cell of that row and of the note itself, each
// with a repaint. Counters give the process's peak resident memory.
//
// Then the start-up's memory: the heap the window holds once started with a
// fuel file of 2000 rows and with one of 100,000 rows, of which the table
// shows the first 2000 (the rest is counted, not kept).
#include "bench/BenchFolder.h"
#include "data/CategoryFile.h"
#include "mainapp/mainwindow/Ruvex.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

using namespace mainapp;

namespace {
constexpr qsizetype NoteBytes = 20 * 1024 * 1024;

QByteArray fuelRow(int r, const QByteArray& note)
{
    return QStringLiteral("\"%1/%2/2005\",\"%3\",\"%4\",\"%5\",\"1.25\",\"")
               .arg(1 + r % 12)
               .arg(1 + r % 28)
               .arg(1000 + r * 200)
               .arg(1200 + r * 200)
               .arg(9.5 + r % 7)
               .toLatin1() +
           note + "\",,\r\n";
}

void writeFuel(int rows, const QByteArray& firstNote)
{
    QByteArray bytes = "\" 401000\",\" 999999\",\"1/1/9999\"\r\n";
    bytes.reserve(firstNote.size() + rows * 60);
    for (int r = 0; r < rows; ++r)
        bytes += fuelRow(r, r == 0 ? firstNote : "note " + QByteArray::number(r));
    BenchFolder::write(QStringLiteral("BENCH.DT1"), bytes);
}

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// In use: small blocks of the arenas and the large ones mapped on their own.
double heapMB()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

struct Window : BenchFolder {
    Ruvex* window = nullptr;
    QImage image;

    explicit Window(int rows, const QByteArray& note)
    {
        writeBenchSettings(true);
        writeFuel(rows, note);
    }
    void start()
    {
        window = new Ruvex(state);
        window->setDialogRunner([](QDialog&) { return 0; });
        window->resize(1024, 700);
        window->startUp();
        image = QImage(window->table()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~Window() { delete window; }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void paint()
    {
        window->table()->redisplay();
        window->table()->viewport()->render(&image);
    }
    void store(int column, const QString& text)
    {
        QAbstractItemModel* model = window->table()->model();
        model->setData(model->index(0, column - 1), text, Qt::EditRole);
    }
};

Window& noteWindow()
{
    static Window w(30, QByteArray(NoteBytes, 'n'));
    if (!w.window)
        w.start();
    return w;
}

void finish(benchmark::State& st)
{
    st.counters["peak_rss_MB"] = peakResidentMB();
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * NoteBytes);
}

void BM_BigNoteLoadAndShow(benchmark::State& st)
{
    Window& w = noteWindow();
    for (auto _ : st) {
        LoadCategory(w.state, 1);
        w.paint();
    }
    if (w.state.CategoryData(6, 1).toText().size() != NoteBytes)
        st.SkipWithError("the note did not load whole");
    finish(st);
}

void BM_BigNoteSave(benchmark::State& st)
{
    Window& w = noteWindow();
    for (auto _ : st) {
        w.state.DataChanged = 1;
        w.window->save();
        w.paint();
    }
    finish(st);
}

// Another cell of the note's row, then the note itself with one more letter.
void BM_BigNoteEditRow(benchmark::State& st)
{
    Window& w = noteWindow();
    int k = 0;
    for (auto _ : st) {
        w.store(5, QString::number(1.25 + (++k % 2) / 100.0));
        w.paint();
    }
    finish(st);
}

void BM_BigNoteEditNote(benchmark::State& st)
{
    Window& w = noteWindow();
    const QString note = w.state.CategoryData(6, 1).toText();
    int k = 0;
    for (auto _ : st) {
        w.store(6, note + QChar(u'a' + (++k % 2)));
        w.paint();
    }
    finish(st);
}

// The heap a started window holds beyond what the program held before it.
void BM_StartUpHeap(benchmark::State& st)
{
    const int rows = static_cast<int>(st.range(0));
    for (auto _ : st) {
        Window w(rows, "note");
        malloc_trim(0);
        const double before = heapMB();
        w.start();
        QCoreApplication::processEvents();
        st.counters["heap_MB"] = heapMB() - before;
        st.counters["rows_shown"] = w.state.CategoryRowCount;
        st.counters["peak_rss_MB"] = peakResidentMB();
    }
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Start-up first, before the note's window has raised the peak.
    benchmark::RegisterBenchmark("BM_StartUpHeap", BM_StartUpHeap)
        ->Arg(2000)
        ->Arg(100000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    using Bench = void (*)(benchmark::State&);
    const std::pair<const char*, Bench> timed[] = {{"BM_BigNoteLoadAndShow", BM_BigNoteLoadAndShow},
                                                   {"BM_BigNoteSave", BM_BigNoteSave},
                                                   {"BM_BigNoteEditRow", BM_BigNoteEditRow},
                                                   {"BM_BigNoteEditNote", BM_BigNoteEditNote}};
    for (const auto& [name, fn] : timed)
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
