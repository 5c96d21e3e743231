#include "mainapp/print/TablePrinter.h"

#include "components/print/PrintSurface.h"
#include "components/print/PrinterFont.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/logic/TableCells.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace mainapp {

namespace {
const QString PrinterErrorMessage =
    QStringLiteral("Printer cancellation or error.  Cancelling print request...");
const QString FailureMessage = QStringLiteral("Error while printing");
const QString FailureExtra =
    QStringLiteral("Press \"OK\" to continue, or \"Cancel\" to terminate printing");
constexpr double FooterSize = 8;
// Three empty rows in a row end the report.
constexpr int EmptyRunEnd = 3;
} // namespace

TablePrinter::TablePrinter(AppState& state, PrintSurface& surface, int tableRows)
    : state_(state), surface_(surface), tableRows_(std::clamp(tableRows, 0, CategoryTable::Rows))
{
}

QString TablePrinter::footer()
{
    return QStringLiteral("Ruvex Vehicle Manager, V") + ProgramTitles::VersionText;
}

QString TablePrinter::CutToFit(const PrintSurface& surface, const QString& text, int width)
{
    if (surface.textWidth(text) <= width)
        return text;
    qsizetype k = 1;
    while (k < text.size() && surface.textWidth(text.left(k)) <= width)
        ++k;
    return k - 3 > 0 ? text.left(k - 3) : QString();
}

int TablePrinter::x(int column) const
{
    return static_cast<int>(std::lround(layout_.column(column).position * surface_.pageWidth()));
}

int TablePrinter::width(int column) const
{
    const int end = static_cast<int>(std::lround(layout_.end(column) * surface_.pageWidth()));
    return end - x(column);
}

void TablePrinter::run(int step, const std::function<void()>& work)
{
    Failure failure;
    try {
        work();
        return;
    } catch (const Failure& f) {
        failure = f;
    } catch (const std::exception& e) {
        failure = failureOf(e);
    }
    busy_.reset();
    if (failure.number == FailureNumber::PrinterError) {
        state_.report.show(PrinterErrorMessage, MessageBox::Ok);
        surface_.abort();
        throw Stopped{};
    }
    const int answer = state_.ReportError(FailureMessage, failure, step, row_, column_,
                                          MessageBox::OkCancelExclamation, FailureExtra);
    if (answer == MessageBox::AnswerCancel) {
        endDocument();
        throw Stopped{};
    }
    busy_.emplace(state_);
}

void TablePrinter::Print()
{
    busy_.emplace(state_);
    // A font the printer refuses leaves the one it has.
    try {
        size_ = PrinterFont::UsePrinterFont(surface_, state_.settings);
    } catch (...) {
        size_ = surface_.fontSize();
    }
    try {
        run(4, [&] {
            const int category = std::clamp(state_.CurrentCategory, 1, Categories::Count);
            layout_ = PrintLayout::forCategory(category, state_.settings.isHour());
            title_ = PrintLayout::title(state_.settings, category);
        });
        printTitle();
        printHeadings();
        printRows();
        printFooter();
        run(9, [&] { surface_.endDocument(); });
    } catch (const Stopped&) {
    }
    busy_.reset();
}

void TablePrinter::printTitle()
{
    run(5, [&] {
        surface_.setFontSize(size_ + 2);
        surface_.setBold(true);
        surface_.setItalic(false);
        surface_.setUnderline(true);
        surface_.print(title_);
        surface_.endLine();
    });
    run(5, [&] { surface_.setFontSize(size_); });
}

void TablePrinter::printHeadings()
{
    for (int c = 1; c <= layout_.count(); ++c) {
        column_ = c;
        run(6, [&] {
            surface_.setCurrentX(x(c));
            surface_.print(layout_.column(c).caption);
        });
    }
    column_ = 0;
    run(6, [&] { surface_.endLine(); });
    if (state_.CurrentCategory == Categories::Maintenance) {
        // Scheduled and done dates, scheduled and done readings.
        const QString second[] = {QStringLiteral("Sched."), QStringLiteral("Done"),
                                  QStringLiteral("Sched."), QStringLiteral("Done")};
        for (int c = 1; c <= 4; ++c) {
            column_ = c;
            run(6, [&] {
                surface_.setCurrentX(x(c));
                surface_.print(second[c - 1]);
            });
        }
        column_ = 0;
        run(6, [&] { surface_.endLine(); });
    }
    run(6, [&] {
        surface_.setBold(false);
        surface_.setUnderline(false);
    });
}

void TablePrinter::printRows()
{
    int emptyRun = 0;
    for (row_ = 1;; ++row_) {
        column_ = 0;
        bool empty = true;
        run(7, [&] {
            const CategoryTable& data = state_.CategoryData;
            empty = data.text(1, row_).isEmpty() && data.text(2, row_).isEmpty() &&
                    data.text(3, row_).isEmpty();
        });
        if (empty) {
            ++emptyRun;
        } else {
            emptyRun = 0;
            printRow(row_);
        }
        column_ = 0;
        if (emptyRun == EmptyRunEnd || row_ >= tableRows_ || row_ >= CategoryTable::Rows)
            break;
        run(7, [&] { surface_.endLine(); });
    }
}

void TablePrinter::printRow(int row)
{
    const int category = state_.CurrentCategory;
    printField(row, 1, false);
    printField(row, 2, true);
    printField(row, 3, true);
    if (category <= Categories::Repairs) {
        for (int f = 4; f <= 6; ++f)
            printField(row, f, true);
    }
    if (category == Categories::Maintenance) {
        printField(row, 7, true);
        printField(row, 8, true);
    }
    if (category == Categories::Fuel)
        printComputed(row);
}

void TablePrinter::printField(int row, int field, bool cut)
{
    column_ = field;
    run(7, [&] {
        QString text = state_.CategoryData.text(field, row);
        if (cut)
            text = CutToFit(surface_, text, width(field));
        text = Text::formatCell(text, layout_.column(field).format, state_.today());
        surface_.setCurrentX(x(field));
        surface_.print(text);
    });
}

void TablePrinter::printComputed(int row)
{
    // The table's own figures; the printout leaves the economy out when no
    // miles were driven or no gallons bought, and the cost per mile when no
    // miles were driven.
    QString driven;
    for (int c = 7; c <= 9; ++c) {
        column_ = c;
        run(7, [&] {
            QString value;
            if (c == 7)
                value = driven = TableCells::FuelColumnValue(state_, row, 7);
            else if (!driven.isEmpty() && (c == 9 || state_.CategoryData.value(4, row) != 0))
                value = TableCells::FuelColumnValue(state_, row, c);
            surface_.setCurrentX(x(c));
            surface_.print(Text::formatCell(value, layout_.column(c).format, state_.today()));
        });
    }
}

void TablePrinter::printFooter()
{
    column_ = 0;
    run(8, [&] { surface_.endLine(); });
    run(8, [&] {
        surface_.setFontSize(FooterSize);
        surface_.setUnderline(false);
        const int y = surface_.pageHeight() - surface_.textHeight();
        // The last rows reach into the footer's line: it goes on a page of
        // its own rather than over them.
        if (surface_.currentY() > y)
            surface_.newPage();
        surface_.printAt(0, y, footer());
    });
}

void TablePrinter::endDocument()
{
    try {
        if (!surface_.finished())
            surface_.endDocument();
    } catch (...) {
        // The job is over either way.
    }
}

} // namespace mainapp
