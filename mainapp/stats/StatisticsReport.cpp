/*
 * Prints a finished calculation from top to bottom on a print surface, without calculating
 * anything itself. The sections run in a fixed order because each starts where the one before left
 * the surface's position. They also pass on its font, bold and underline state, so a section that
 * raises the size or underlines a heading sets it back for its rows. The body size is settled
 * first and the other sizes and column edges follow from it. A failure in a section ends the
 * report in one handler, which tells a printer error from the rest by its number.
 */
#include "mainapp/stats/StatisticsReport.h"

#include "components/print/PrintSurface.h"
#include "components/print/PrinterFont.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/print/TablePrinter.h"

#include <algorithm>

namespace mainapp {

namespace {
using R = StatisticsResults;

const QString PrinterErrorMessage =
    QStringLiteral("Printer cancellation or error.  Terminating print proceedure...");
constexpr double FooterSize = 8;
constexpr int ShownYears = 7;

// Used once a failure has been reported: a second failure while closing the document must not
// escape from the handler.
void endQuietly(PrintSurface& surface)
{
    try {
        if (!surface.finished())
            surface.endDocument();
    } catch (...) {
        // The report is over either way.
    }
}
} // namespace

// The range, results and printout are held by reference, not copied, so they must outlive the
// report. A printout built as a temporary in the constructor call would be gone before
// PrintStatistics runs.
StatisticsReport::StatisticsReport(AppState& state, PrintSurface& surface, const StatsRange& range,
                                   const StatisticsResults& results,
                                   const StatisticsPrintout& printout)
    : state_(state), surface_(surface), range_(range), results_(results), printout_(printout)
{
}

void StatisticsReport::PrintStatistics()
{
    BusyPointer busy(state_);
    state_.ui->processEvents();
    step_ = 1;
    try {
        // A face the printer refuses leaves the one it has.
        try {
            // The size returned here is the base for the whole report: headings use it plus 2,
            // rows use it as it is.
            size_ = PrinterFont::usePrinterFont(surface_, state_.settings);
        } catch (...) {
            size_ = surface_.fontSize();
        }
        printHeading();
        printRange();
        printSummary();
        printHistory();
        printGallons();
        printFillUps();
        printFooter();
        step_ = 12;
        // Ending the document belongs inside the try, since a failure at this point is handled
        // like one in a section.
        surface_.endDocument();
    } catch (...) {
        const Failure failure = caughtFailure();
        // Released before a message comes up, so the user does not answer it under the busy
        // pointer.
        busy.release();
        // A cancelled or failed printer gets the fixed message and the document is aborted. Other
        // failures are reported with their step, and what was printed so far is ended as a
        // document.
        if (failure.number == FailureNumber::PrinterError) {
            state_.report.show(PrinterErrorMessage, MessageBox::Ok);
            surface_.abort();
            return;
        }
        state_.ReportError(QStringLiteral("Error printing statistics"), failure, step_, 0, 0);
        endQuietly(surface_);
    }
}

void StatisticsReport::skipLines(int count)
{
    for (int i = 0; i < count; ++i)
        surface_.endLine();
}

void StatisticsReport::printHeading()
{
    step_ = 2;
    surface_.setFontSize(size_ + 2);
    surface_.setBold(true);
    surface_.setUnderline(true);
    surface_.print(QStringLiteral("Statistics for: ") + state_.settings[Slot::VehicleName]);
    surface_.endLine();
    step_ = 3;
    surface_.setFontSize(size_);
    surface_.setUnderline(false);
    surface_.print(QStringLiteral("Printed ") +
                   Text::formatDate(state_.today(), QStringLiteral("mm-dd-yyyy")));
    surface_.endLine();
    skipLines(1);
    surface_.setBold(false);
}

void StatisticsReport::printRange()
{
    step_ = 4;
    // Two label and value pairs share a line, so the start date stands beside the start mile and
    // the end date beside the end mile.
    const auto line = [&](const QString& a, const QString& b, const QString& c, const QString& d) {
        surface_.print(a);
        surface_.tab(20);
        surface_.print(b);
        surface_.tab(50);
        surface_.print(c);
        surface_.tab(70);
        surface_.print(d);
        surface_.endLine();
    };
    const StatisticsPrintout& p = printout_;
    line(p.rangeLabel[1], range_.boxText[1], p.rangeLabel[3], range_.boxText[3]);
    line(p.rangeLabel[2], range_.boxText[2], p.rangeLabel[4], range_.boxText[4]);
    line(p.totalMonthsLabel, range_.totalMonths, p.totalMilesLabel, range_.totalMiles);
    skipLines(2);
}

// The totals row is answered first because the category titles end at index 8, one short of row 9.
QString StatisticsReport::rowTitle(int row) const
{
    return row == R::TotalsRow ? QStringLiteral("Total")
                               : printout_.categoryTitle[static_cast<size_t>(row)];
}

// Needs at least one value and an edge for each value, as the first of both is used to find where
// the title must stop.
void StatisticsReport::printRow(const QString& title, const QStringList& values,
                                const QList<int>& edges)
{
    // A long title would run into the first value: it loses its end there.
    const int firstValue = edges.first() - surface_.textWidth(values.first());
    surface_.setCurrentX(0);
    // The title also gives up the width of one character, which keeps a gap before the first
    // value.
    surface_.print(TablePrinter::cutToFit(surface_, title, firstValue - surface_.xWidths(1)));
    for (qsizetype c = 0; c < values.size(); ++c)
        surface_.printRightAligned(edges.at(c), values.at(c));
    surface_.endLine();
}

void StatisticsReport::printRows(const StatsTable& table, int rowOffset, int columnOffset,
                                 const QList<int>& edges)
{
    for (int r = 1; r <= R::TotalsRow; ++r) {
        // The choice of categories applies to rows 1 to 8; the totals row is printed whatever is
        // chosen.
        if (r < R::TotalsRow && !printout_.included[static_cast<size_t>(r)])
            continue;
        // The number of edges decides how many columns are read. With a columnOffset of 3 and
        // seven edges, these are table columns 4 to 10.
        QStringList values;
        for (int c = 1; c <= edges.size(); ++c)
            values << table.text(r + rowOffset, c + columnOffset);
        // The last category row is underlined above the totals.
        const bool underlined = r == R::TotalsRow - 1;
        if (underlined)
            surface_.setUnderline(true);
        printRow(rowTitle(r), values, edges);
        if (underlined)
            surface_.setUnderline(false);
    }
}

void StatisticsReport::printSummary()
{
    step_ = 5;
    surface_.setFontSize(size_ + 2);
    surface_.setUnderline(true);
    surface_.print(QStringLiteral("Summary"));
    surface_.endLine();
    surface_.setFontSize(size_);
    // Measured after the size is back at the body size, because the rows are printed in it. The
    // first edge lies at xWidths(10) + xWidths(12), and each further one xWidths(12) to the right.
    QList<int> edges;
    for (int c = 1; c <= R::SummaryColumns; ++c)
        edges << surface_.xWidths(10) + c * surface_.xWidths(12);
    for (int c = 1; c <= R::SummaryColumns; ++c)
        surface_.printRightAligned(edges.at(c - 1), results_.SummaryTable.text(R::HeadingsRow, c));
    surface_.endLine();
    surface_.setUnderline(false);

    step_ = 6;
    printRows(results_.SummaryTable, 0, 0, edges);
}

void StatisticsReport::printHistory()
{
    step_ = 7;
    skipLines(2);
    surface_.setFontSize(size_ + 2);
    surface_.setUnderline(true);
    surface_.print(QStringLiteral("Annual History ") + (printout_.quantities
                                                            ? QStringLiteral("(# of entries)")
                                                            : QStringLiteral("(Cost)")));
    surface_.endLine();
    surface_.setFontSize(size_);
    // With the offset of 10, rows 1 to 9 of the loop become rows 11 to 19, the entry counts and
    // their total.
    const int offset = printout_.quantities ? R::CountOffset : 0;
    // Keeps s + c within the 50 columns: position 0 prints columns 1 to 7, and 43 or more prints
    // 44 to 50.
    const int s = std::clamp(printout_.firstYear, 0, R::HistoryColumns - ShownYears);
    QList<int> edges;
    for (int c = 1; c <= ShownYears; ++c)
        edges << surface_.xWidths(25) + (c - 1) * surface_.xWidths(11);
    for (int c = 1; c <= ShownYears; ++c)
        surface_.printRightAligned(edges.at(c - 1), results_.AnnualHistory.text(R::YearRow, s + c));
    surface_.endLine();
    surface_.setUnderline(false);
    printRows(results_.AnnualHistory, offset, s, edges);
}

void StatisticsReport::printGallons()
{
    step_ = 8;
    skipLines(2);
    // "Gallons", "Litres" or "Imp. Gallons", as the window shows them.
    const QString volume = range_.units.volumeWord();
    const QString average = QStringLiteral("Avg. ") + volume;
    // Taken while the body size is still set, as the labels below are printed in it. The three
    // extra letters stand for the gap between label and value.
    const int a = surface_.textWidth(average + QStringLiteral("/Yearxxx"));
    surface_.setFontSize(size_ + 2);
    surface_.setUnderline(true);
    surface_.print(volume + QStringLiteral(" of ") + printout_.fuelTitle +
                   QStringLiteral(" Used:"));
    surface_.endLine();
    surface_.setFontSize(size_);
    surface_.setUnderline(false);
    skipLines(1);
    const std::array<QString, 4> labels{
        QStringLiteral("Total ") + volume + QStringLiteral(":"), average + QStringLiteral("/Year:"),
        average + QStringLiteral("/Mo.:"), average + QStringLiteral("/Wk.:")};
    for (size_t i = 0; i < labels.size(); ++i) {
        surface_.print(labels[i]);
        // Values line up at a, but a label that already reaches past it pushes its own value to
        // the right instead of being printed over.
        surface_.setCurrentX(std::max(a, surface_.currentX()));
        // The four labels take fuelFigure[1] to [4], as index 0 is not used.
        surface_.print(results_.fuelFigure[i + 1]);
        surface_.endLine();
    }
}

void StatisticsReport::printFillUps()
{
    step_ = 9;
    skipLines(2);
    surface_.setFontSize(size_ + 2);
    surface_.setUnderline(true);
    surface_.print(QStringLiteral("\"Fillup\" Stats:"));
    surface_.endLine();
    step_ = 10;
    surface_.setFontSize(size_);
    const int a = surface_.xWidths(20);
    const int b = surface_.xWidths(8);
    const QList<int> edges{a + b, a + 2 * b, a + 3 * b};
    surface_.printRightAligned(edges[0], QStringLiteral(" Avg. "));
    surface_.printRightAligned(edges[1], QStringLiteral(" High "));
    surface_.printRightAligned(edges[2], QStringLiteral(" Low "));
    surface_.endLine();
    surface_.setUnderline(false);
    const std::array<QString, 3> labels{printout_.economyLabel, printout_.perMileLabel,
                                        QStringLiteral("Cost/") + range_.units.volumeSingular() +
                                            QStringLiteral(":")};
    for (size_t i = 0; i < labels.size(); ++i) {
        surface_.print(labels[i]);
        // Three figures per label, in the order average, high, low: the first label takes 5 to 7,
        // the second 8 to 10 and the third 11 to 13.
        for (size_t c = 0; c < 3; ++c)
            surface_.printRightAligned(edges[static_cast<qsizetype>(c)],
                                       results_.fuelFigure[5 + 3 * i + c]);
        surface_.endLine();
    }
}

void StatisticsReport::printFooter()
{
    step_ = 11;
    surface_.setFontSize(FooterSize);
    surface_.setBold(false);
    surface_.setUnderline(false);
    // The line height is measured after the footer's size is set, so the footer starts two of its
    // own lines above the bottom of the page.
    const int y = surface_.pageHeight() - 2 * surface_.textHeight(QStringLiteral("X"));
    // A large printer font can carry the report down to the footer's line:
    // the footer then goes on a page of its own rather than over it.
    if (surface_.currentY() > y)
        surface_.newPage();
    surface_.printAt(0, y, TablePrinter::footer());
}

} // namespace mainapp
