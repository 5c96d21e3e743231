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

QString TablePrinter::cutToFit(const PrintSurface& surface, const QString& text, int width)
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
    return left_.at(static_cast<size_t>(column - 1));
}

int TablePrinter::width(int column) const
{
    return widths_.at(static_cast<size_t>(column - 1));
}

bool TablePrinter::isNumberColumn(int column) const
{
    return !layout_.column(column).format.isEmpty();
}

void TablePrinter::fitColumns()
{
    const int count = layout_.count();
    const auto at = [&](double position) {
        return static_cast<int>(std::lround(position * surface_.pageWidth()));
    };
    left_.assign(static_cast<size_t>(count), 0);
    widths_.assign(static_cast<size_t>(count), 0);
    for (int c = 1; c <= count; ++c) {
        left_[static_cast<size_t>(c - 1)] = at(layout_.column(c).position);
        widths_[static_cast<size_t>(c - 1)] = at(layout_.end(c)) - at(layout_.column(c).position);
    }

    // Numbers and dates are printed whole: one that does not fit its column,
    // with half a blank to spare, widens the column. The text columns of the
    // row give the room back (they are cut to their narrower width), so the
    // report stays inside the page as long as they have room to give.
    surface_.setFontSize(size_);
    std::vector<int> need(widths_);
    // A caption in other units ("$/Imp. Gal.") widens its column as well, as
    // the headings print it.
    for (int c = 1; c <= count; ++c) {
        if (!layout_.column(c).convertedCaption)
            continue;
        surface_.setBold(true);
        surface_.setUnderline(true);
        const int width = surface_.textWidth(layout_.column(c).caption + QLatin1Char(' '));
        need[static_cast<size_t>(c - 1)] = std::max(need[static_cast<size_t>(c - 1)], width);
    }
    surface_.setBold(false);
    surface_.setUnderline(false);
    const int gap = surface_.textWidth(QStringLiteral(" ")) / 2;
    const int last = lastReportRow();
    for (int r = 1; r <= last; ++r) {
        if (rowEmpty(r))
            continue;
        for (int c = 1; c <= count; ++c) {
            const bool computed = state_.CurrentCategory == Categories::Fuel && c >= 7;
            if (!isNumberColumn(c) || (!computed && !printsField(c)))
                continue;
            const QString text = computed ? computedText(r, c) : formattedField(r, c);
            if (!text.isEmpty())
                need[static_cast<size_t>(c - 1)] =
                    std::max(need[static_cast<size_t>(c - 1)], surface_.textWidth(text) + gap);
        }
    }
    // In other units a widened column keeps two blanks before the next one:
    // kilometre readings past 100,000 widen the reading columns of most
    // logs, and with half a blank their figures ran together. In US the
    // columns stay where they always were.
    if (!conversion_.isIdentity()) {
        const int spacing = surface_.textWidth(QStringLiteral("  ")) - gap;
        for (int c = 1; c <= count; ++c) {
            const size_t i = static_cast<size_t>(c - 1);
            if (isNumberColumn(c) && need[i] > widths_[i])
                need[i] += spacing;
        }
    }
    long long extra = 0;
    long long textRoom = 0;
    for (int c = 1; c <= count; ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        if (isNumberColumn(c))
            extra += need[i] - widths_[i];
        else
            textRoom += widths_[i];
    }
    if (extra == 0)
        return;
    const long long given = std::min(extra, textRoom);
    for (int c = 1; c <= count; ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        if (isNumberColumn(c))
            widths_[i] = need[i];
        else if (textRoom > 0)
            widths_[i] -= static_cast<int>(given * widths_[i] / textRoom);
    }
    for (size_t i = 1; i < left_.size(); ++i)
        left_[i] = left_[i - 1] + widths_[i - 1];
}

bool TablePrinter::printsField(int field) const
{
    const int category = state_.CurrentCategory;
    if (field <= 3)
        return true;
    if (field <= 6)
        return category <= Categories::Repairs;
    return category == Categories::Maintenance && field <= 8;
}

bool TablePrinter::rowEmpty(int row) const
{
    const CategoryTable& data = state_.CategoryData;
    return data.text(1, row).isEmpty() && data.text(2, row).isEmpty() &&
           data.text(3, row).isEmpty();
}

int TablePrinter::lastReportRow() const
{
    const int end = std::min(tableRows_, static_cast<int>(CategoryTable::Rows));
    int emptyRun = 0;
    for (int r = 1; r <= end; ++r) {
        emptyRun = rowEmpty(r) ? emptyRun + 1 : 0;
        if (emptyRun == EmptyRunEnd)
            return r;
    }
    return end;
}

QString TablePrinter::formattedField(int row, int field) const
{
    QString text = state_.CategoryData.text(field, row);
    if (const std::optional<Units::Quantity> q = Units::quantityOf(state_.CurrentCategory, field))
        text = conversion_.shownFigure(*q, text);
    return Text::formatCell(text, layout_.column(field).format, state_.today());
}

QString TablePrinter::computedText(int row, int column) const
{
    // A marked fill-up prints its mark where the table shows it.
    if (const FuelEconomy::Mark mark = TableCells::fillUpMark(state_, row);
        column == 8 && mark != FuelEconomy::Mark::Full)
        return TableCells::markCaption(mark);
    // The table's own figures; the printout leaves the economy out when no
    // miles were driven or no gallons bought, and the cost per mile when no
    // miles were driven.
    const QString driven = TableCells::fuelColumnValue(state_, row, 7);
    QString value;
    if (column == 7)
        value = driven;
    else if (!driven.isEmpty() && (column == 9 || state_.CategoryData.value(4, row) != 0))
        value = TableCells::fuelColumnValue(state_, row, column);
    value = conversion_.shownFigure(*Units::quantityOf(Categories::Fuel, column), value);
    return Text::formatCell(value, layout_.column(column).format, state_.today());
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

void TablePrinter::print()
{
    busy_.emplace(state_);
    // A font the printer refuses leaves the one it has.
    try {
        size_ = PrinterFont::usePrinterFont(surface_, state_.settings);
    } catch (...) {
        size_ = surface_.fontSize();
    }
    try {
        run(4, [&] {
            const int category = std::clamp(state_.CurrentCategory, 1, Categories::Count);
            conversion_ = Units::Conversion::of(state_.settings);
            layout_ = PrintLayout::forCategory(category, conversion_);
            title_ = PrintLayout::title(state_.settings, category);
            fitColumns();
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
        run(7, [&] { empty = rowEmpty(row_); });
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
    for (int f = 1; f <= 8; ++f)
        if (printsField(f))
            printField(row, f);
    if (state_.CurrentCategory == Categories::Fuel)
        printComputed(row);
}

void TablePrinter::printField(int row, int field)
{
    column_ = field;
    run(7, [&] {
        // Only texts are cut to their column: a number or a date cut before
        // it is formatted would print another figure than the table holds.
        const QString text =
            isNumberColumn(field)
                ? formattedField(row, field)
                : cutToFit(surface_, state_.CategoryData.text(field, row), width(field));
        surface_.setCurrentX(x(field));
        surface_.print(text);
    });
}

void TablePrinter::printComputed(int row)
{
    for (int c = 7; c <= 9; ++c) {
        column_ = c;
        run(7, [&] {
            surface_.setCurrentX(x(c));
            surface_.print(computedText(row, c));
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
