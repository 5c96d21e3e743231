/*
 * Turns the texts of the filler boxes into monthly rows and writes them cell by cell below the
 * last used row. FillTable runs FillerTest first and leans on what it let through: a day below 29,
 * more than one month and enough free rows. All rows are built in memory before the first cell is
 * stored, so a failure while preparing leaves the cells alone, while one during writing loads the
 * category again. The step, row and column variables exist to tell the error report how far the
 * work had come.
 */
#include "mainapp/tools/FillTable.h"

#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/CategoryTable.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "mainapp/logic/TableCells.h"

#include <cmath>

namespace mainapp {

namespace TableFilling {

QString fillerDateText(const QDate& date, const QDate& today)
{
    // The short text is kept only if parsing gives the same date back. With today in 2024,
    // 3/5/2050 passes the century check but reads back as 1950, so it gets four digits.
    if (date.year() / 100 == today.year() / 100) {
        QString shortYear = Text::formatDate(date, QStringLiteral("m/d/yy"));
        if (Text::parseDate(shortYear, today) == date)
            return shortYear;
    }
    return Text::formatDate(date, QStringLiteral("m/d/yyyy"));
}

QString shareText(long long cents)
{
    const QString share =
        Text::formatNumber(static_cast<double>(cents) / 100, QStringLiteral("######.##"));
    // The mask forces no digits, so a zero share needs a text of its own.
    return Text::value(share) == 0 ? QStringLiteral("0.00") : share;
}

std::vector<FilledRow> filledRows(const QDate& start, int count, const QString& description,
                                  const Shares& shares, const QDate& today)
{
    const QString share = shareText(shares.share);
    std::vector<FilledRow> rows;
    // A negative count cast to size_t would ask for a huge reservation; the loop below makes no
    // rows for it.
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    int month = start.month();
    int year = start.year();
    const int day = start.day();
    for (int k = 0; k < count; ++k) {
        // The day is used unchanged in each month, so the caller must pass a start day that all of
        // them have. For 1000.00 over 12 months, k 0 to 10 take 83.33 and k 11 takes 83.37.
        rows.push_back({fillerDateText(QDate(year, month, day), today), description,
                        k == count - 1 ? shareText(shares.last) : share});
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
    return rows;
}

int FillTable(AppState& state, const FillerBoxes& boxes, int tableRows, QString* expense)
{
    QString share;
    // FillerTest has already shown its reason or had its question cancelled; this message follows
    // it.
    if (FillerTest(state, boxes, tableRows, share) == 1) {
        state.report.show(QStringLiteral("Data not entered into table"));
        return 1;
    }
    // Set before any row is written, so the caller has the share even if the writing fails later.
    if (expense)
        *expense = share;

    const int first = firstFillRow(state);
    int step = 2;
    int month = 0;
    int day = 0;
    BusyPointer busy(state);
    std::vector<FilledRow> rows;
    double months = 0;
    try {
        state.ui->tableSetCurrentRow(first);
        state.ui->processEvents();
        step = 3;
        const QDate start = Text::parseDate(boxes.date, state.today());
        // No cell has been written at this stage, so the handler below only has to report and
        // return.
        if (!start.isValid())
            raiseFailure(FailureNumber::TypeMismatch);
        month = start.month();
        day = start.day();
        step = 4;
        months = Text::value(boxes.months);
        // A pasted double quote would end the text early in the file.
        QString description = boxes.description;
        description.replace(QLatin1Char('"'), QLatin1Char(','));
        // Rounded down as in FillerTest, so the share announced there matches the rows: 12.7
        // months make 12 rows.
        const int count = static_cast<int>(std::floor(months));
        rows = filledRows(start, count, description, splitCost(Text::value(boxes.cost), count),
                          state.today());
    } catch (...) {
        busy.release();
        state.ReportError(QStringLiteral("Error preparing filler data"), caughtFailure(), step,
                          month, day, 0, QStringLiteral("Data not entered"));
        return 1;
    }

    step = 5;
    // Declared outside the try block so that the handler can name the cell being written.
    int r = first;
    int column = 0;
    try {
        for (const FilledRow& row : rows) {
            state.ui->tableSetCurrentRow(r);
            column = 1;
            TableCells::storeCell(state, r, 1, row.date);
            column = 2;
            TableCells::storeCell(state, r, 2, row.description);
            column = 3;
            TableCells::storeCell(state, r, 3, row.share);
            ++r;
        }
        step = 6;
        state.ui->tableRedisplay();
        state.ui->processEvents();
        busy.release();
        step = 7;
        if (first - 1 + months > CategoryTable::Rows)
            raiseFailure(FailureNumber::SubscriptOutOfRange);
        // The count of rows used before plus the new ones: 20 used and 12 added give 32. It is set
        // after the last cell is stored.
        state.CategoryRowCount = first - 1 + static_cast<int>(rows.size());
    } catch (...) {
        busy.release();
        state.ReportError(QStringLiteral("Error filling data into table"), caughtFailure(), step, r,
                          column, 0, QStringLiteral("Will re-load original data..."));
        // Some rows may already be in the table, so the whole category is loaded again instead of
        // undoing single cells.
        LoadCategory(state, state.CurrentCategory);
        state.ui->tableRedisplay();
        return 1;
    }

    state.report.show(QStringLiteral("Data has been filled into the table"));
    state.DataChanged = 1;
    return 0;
}

} // namespace TableFilling

} // namespace mainapp
