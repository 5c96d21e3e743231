#pragma once

#include "data/CategoryTable.h"
#include "data/ProgramState.h"

#include <QString>

#include <array>

namespace graphs {

// The entries of GraphOptions; a check box's entry holds 1 when ticked.
namespace GraphOption {
constexpr int HorizontalGrid = 1;
constexpr int VerticalGrid = 2;
constexpr int ThickLines = 3;
constexpr int YOriginZero = 4;
constexpr int StackedBars = 5;
constexpr int ThreeD = 6;
constexpr int Mean = 7;
constexpr int MinMax = 8;
constexpr int StdDeviation = 9;
constexpr int BestFit = 10;
// 1 horizontal + 2 vertical.
constexpr int GridStyle = 11;
// 1 mean + 2 min and max + 4 standard deviation + 8 best fit.
constexpr int LineStats = 12;
// The chart type of the graph last built.
constexpr int LastType = 20;
// 1 when the last bar graph has several data sets.
constexpr int SeveralSets = 21;
} // namespace GraphOption

// The program-wide state of the graphing program, handed to every window and
// builder by reference. It never reaches a file: every change lives in memory
// until the program ends. Tests build a fresh one for each case.
class GraphState : public ProgramState {
public:
    static constexpr int MaxRows = CategoryTable::Rows;
    static constexpr int FieldCount = 8;

    // The texts of fields 1 to 8 of a loaded row, as `row[f]`.
    class Row {
    public:
        explicit Row(const FieldValue* fields) : fields_(fields) {}
        QString operator[](int field) const { return fields_[field - 1].toText(); }

    private:
        const FieldValue* fields_;
    };

    explicit GraphState(MessageBox& box)
        : ProgramState(box, ProgramTitles::GraphsError, ProgramTitles::Graphs)
    {
    }

    // The rows of the category last loaded, rows 1 to LoadedRowCount in file
    // order; an unreadable date is empty.
    CategoryTable LoadedRows;
    int LoadedRowCount = 0;
    int LoadedCategory = 0;
    // What the last load left out: dates it could not read (emptied) and the
    // records beyond the rows a graph holds; after a read that failed, where
    // it stopped, for the builder's report.
    int unreadableDates = 0;
    qint64 rowsBeyond = 0;
    QString readStopped;
    Row loadedRow(int row) const { return Row(LoadedRows.row(row)); }

    // Graph options 1 to 21 (index 0 unused): the setup window's choices and
    // what the last build left for it.
    std::array<int, 22> GraphOptions{};
    // What the graph selection window offers next: start date, end date,
    // start mile (or hour), end mile (or hour).
    std::array<QString, 4> LastRange;
    // The graph kind last chosen, kept for the whole run.
    int GraphKind = 0;
    bool BuildFailed = false;
    // Whether the chart holds a built graph that is shown.
    bool graphShown = false;
};

} // namespace graphs
