#pragma once

#include "data/AppState.h"
#include "data/Units.h"
#include "mainapp/print/PrintLayout.h"

#include <functional>
#include <optional>
#include <vector>

class PrintSurface;

namespace mainapp {

// Prints the rows of the current category as a columnar report: the title,
// the headings, one line per row until three empty rows in a row or the main
// table's last row, and the footer at the foot of the last page. Writes on any
// print surface and reports its own failures; holds no widget.
class TablePrinter {
public:
    // `tableRows`: the rows the main table has; the report stops at the last.
    TablePrinter(AppState& state, PrintSurface& surface, int tableRows);

    // Prints and ends the document; on a failure the user stops, the job is
    // dropped (printer error) or ended (Cancel).
    void print();

    // The start of `text` that fits in `width` twips in the surface's current
    // font: a text that is too wide loses the three characters before the
    // first one that no longer fits, so it ends well inside its column.
    static QString cutToFit(const PrintSurface& surface, const QString& text, int width);

    static QString footer();

private:
    struct Stopped {};

    // Runs one step; a failure is reported and either printing goes on with
    // what follows, or Stopped is thrown.
    void run(int step, const std::function<void()>& work);
    void printTitle();
    void printHeadings();
    void printRows();
    void printRow(int row);
    void printField(int row, int field);
    void printComputed(int row);
    void printFooter();
    void endDocument();

    // Where each column starts and how wide it is on this printout, in twips.
    void fitColumns();
    int x(int column) const;
    int width(int column) const;
    // Columns with a display mask (numbers and dates) are printed whole.
    bool isNumberColumn(int column) const;
    // Fields 1 to 3, 4 to 6 of categories 1 to 3, 7 and 8 of category 2.
    bool printsField(int field) const;
    bool rowEmpty(int row) const;
    // The row the report ends with: three empty rows in a row, or the table's
    // last.
    int lastReportRow() const;
    // A field as printed: in the shown units, formatted from the whole value.
    QString formattedField(int row, int field) const;
    // Column 7, 8 or 9 of a fill-up as printed: worked out in the file's
    // units as the table does, then converted.
    QString computedText(int row, int column) const;

    AppState& state_;
    PrintSurface& surface_;
    int tableRows_;
    std::optional<BusyPointer> busy_;
    Units::Conversion conversion_;
    PrintLayout layout_;
    std::vector<int> left_;
    std::vector<int> widths_;
    QString title_;
    double size_ = 10;
    // Where printing is, for the reports: the row and the column.
    int row_ = 0;
    int column_ = 0;
};

} // namespace mainapp
