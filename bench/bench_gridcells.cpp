// What one screen of the main table costs: every visible cell asked for,
// formatted through its column's mask and painted, over 2000 fuel rows.
#include "components/grid/DataGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

namespace {

// Stands in for the program's data: all nine fields of each row are made into text up front, so
// answering a cell costs a lookup and a string copy, and the timings stay with the grid.
class FuelRows : public DataGridHandler {
public:
    FuelRows()
    {
        rows.resize(DataGrid::MaxRows);
        // Each row's end reading is the next row's start: row 0 runs from 45000.0 to 45180.0 (180
        // miles), row 1 from there to 45397.0 (217 miles).
        double reading = 45000;
        for (int r = 0; r < DataGrid::MaxRows; ++r) {
            const double miles = 180 + (r * 37) % 160;
            const double gallons = 8 + (r % 7) * 0.731;
            const double price = 1.059 + (r % 13) * 0.011;
            auto& row = rows[r];
            // The order must match Masks and Widths. The last two fields carry up to 17
            // significant digits, leaving the rounding to the masks; row 0 gives 180 / 8 = 22.5
            // miles per gallon. Every fifth row, from row 0 on, has a note.
            row = {QString("%1/%2/%3").arg(1 + r % 12).arg(1 + r % 28).arg(1990 + r / 200),
                   QString::number(reading, 'f', 1),
                   QString::number(reading + miles, 'f', 1),
                   QString::number(gallons, 'g', 6),
                   QString::number(price, 'g', 6),
                   r % 5 ? QString() : QString("Highway trip %1").arg(r),
                   QString::number(miles, 'g', 12),
                   QString::number(miles / gallons, 'g', 17),
                   QString::number(gallons * price / miles, 'g', 17)};
            reading += miles;
        }
    }
    // Row and column count from 1 here, while the vectors and the Qt model count from 0.
    QString cellValue(int row, int column) override
    {
        ++requests;
        return rows[row - 1][column - 1];
    }
    void cellStored(int, int, const QString&) override {}

    std::vector<std::array<QString, 9>> rows;
    long long requests = 0;
};

const char* const Masks[9] = {"mm/dd/yyyy", "#####0.0", "#####0.0", "#####0.0", "##0.000",
                              "",           "###0.0",   "###0.0",   "####0.000"};
const int Widths[9] = {11, 9, 9, 8, 8, 20, 8, 8, 9};

// The handler is declared before the grid, so the grid, which was given its address, is destroyed
// first.
struct Table {
    Table()
    {
        grid.setHandler(&handler);
        grid.setRowCount(DataGrid::MaxRows);
        for (int c = 1; c <= 9; ++c) {
            grid.setColumnMask(c, Masks[c - 1]);
            grid.setColumnWidthUnits(c, Widths[c - 1]);
        }
        grid.resize(1024, 600);
        grid.show();
        // Lets the pending show and layout events run before the viewport's size is taken for the
        // image.
        QCoreApplication::processEvents();
        image = QImage(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Paints the viewport as a repaint would, after a redisplay.
    void paintScreen()
    {
        grid.redisplay();
        QPainter painter(&image);
        grid.viewport()->render(&painter);
    }

    FuelRows handler;
    DataGrid grid{9};
    QImage image;
};

void BM_PaintScreen(benchmark::State& state, Table& t)
{
    t.grid.scrollToTop();
    // Drops the requests made by set-up and earlier runs, so the counters below cover this run's
    // iterations alone.
    t.handler.requests = 0;
    for (auto _ : state)
        t.paintScreen();
    state.counters["cells"] =
        benchmark::Counter(double(t.handler.requests) / double(state.iterations()));
    state.counters["cells/s"] =
        benchmark::Counter(double(t.handler.requests), benchmark::Counter::kIsRate);
}

// Page after page through the 2000 rows, as holding PageDown does.
void BM_ScrollAndPaint(benchmark::State& state, Table& t)
{
    const QAbstractItemModel* model = t.grid.model();
    int row = 0;
    for (auto _ : state) {
        // Wraps past the end instead of stopping: after row 1998 comes (1998 + 37) % 2000 = 35.
        row = (row + 37) % DataGrid::MaxRows;
        t.grid.scrollTo(model->index(row, 0), QAbstractItemView::PositionAtTop);
        t.paintScreen();
    }
}

// The cell questions and masks alone, without painting: one screen's cells.
void BM_FormatScreenCells(benchmark::State& state, Table& t)
{
    const QAbstractItemModel* model = t.grid.model();
    t.grid.scrollToTop();
    // The row at the viewport's lowest pixel, plus one, is the number of rows in view, a partly
    // visible one included. This holds only when scrolled to the top.
    const int rows = t.grid.rowAt(t.grid.viewport()->height() - 1) + 1;
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(model->index(r, c).data(Qt::DisplayRole));
    }
    state.counters["cells"] = double(rows * 9);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which picks the platform then; a platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The grid lives inside main so it goes before the application does.
    Table table;
    // Passed by reference because the library stores copies of extra arguments, and a widget
    // cannot be copied.
    benchmark::RegisterBenchmark("BM_PaintScreen", BM_PaintScreen, std::ref(table))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ScrollAndPaint", BM_ScrollAndPaint, std::ref(table))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FormatScreenCells", BM_FormatScreenCells, std::ref(table))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
