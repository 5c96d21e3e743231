/*
 * Turns the finished tables into CSV records, one list of fields per line. Both record builders
 * first choose the columns and write the header from them, then hand the same column list to one
 * shared row builder, which keeps header and figures aligned. Figures pass through plainFigure on
 * the way, and the results are only read.
 */
#include "mainapp/stats/StatisticsCsv.h"

#include "data/Categories.h"
#include "data/Text.h"

namespace mainapp {

namespace {
using R = StatisticsResults;

const QString TotalsLabel = QStringLiteral("Totals");
const QString InTotals = QStringLiteral("In totals");

QString includedText(const StatisticsPrintout& shown, int category)
{
    return shown.included[static_cast<size_t>(category)] ? QStringLiteral("Yes")
                                                         : QStringLiteral("No");
}

// Rows `first` to `first` + 8 of the table over `columns`, labelled.
QList<QStringList> lines(const StatsTable& table, int first, const QList<int>& columns,
                         const StatisticsPrintout& shown)
{
    QList<QStringList> out;
    for (int k = 1; k <= Categories::Count + 1; ++k) {
        const bool totals = k == Categories::Count + 1;
        QStringList record{totals ? TotalsLabel : shown.categoryTitle[static_cast<size_t>(k)]};
        for (const int c : columns)
            record << StatisticsCsv::plainFigure(table.text(first + k - 1, c));
        // The totals row gets an empty last field, so it has as many fields as the header: eight
        // in the summary.
        record << (totals ? QString() : includedText(shown, k));
        out << record;
    }
    return out;
}
} // namespace

// " 1995" becomes "1995". A text that is no number even without its commas and dollar signs comes
// back with them in place, so wording is not altered.
QString StatisticsCsv::plainFigure(const QString& shown)
{
    // The window pads its years with a blank; a spreadsheet would keep the
    // blank and read the year as text.
    QString text = shown.trimmed();
    if (Text::isNumeric(text))
        return text;
    QString bare = text;
    bare.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    return Text::isNumeric(bare) ? bare : text;
}

QList<QStringList> StatisticsCsv::summaryRecords(const StatisticsResults& results,
                                                 const StatisticsPrintout& shown)
{
    const StatsTable& table = results.SummaryTable;
    QStringList header{QString()};
    QList<int> columns;
    for (int c = 1; c <= R::SummaryColumns; ++c) {
        header << table.text(R::HeadingsRow, c);
        columns << c;
    }
    header << InTotals;
    return QList<QStringList>{header} + lines(table, 1, columns, shown);
}

QList<QStringList> StatisticsCsv::historyRecords(const StatisticsResults& results,
                                                 const StatisticsPrintout& shown)
{
    const StatsTable& history = results.AnnualHistory;
    // The first header cell says which of the two lines the file holds.
    QStringList header{shown.quantities ? QStringLiteral("Qty.") : QStringLiteral("Cost")};
    QList<int> columns;
    for (int y = 1; y <= R::HistoryColumns; ++y) {
        // A column without a year lies outside the range. It is left out of the header and of the
        // column list alike, so the fields still line up.
        if (history.isEmpty(R::YearRow, y))
            continue;
        header << plainFigure(history.text(R::YearRow, y));
        columns << y;
    }
    header << InTotals;
    // Costs start at row 1 and end with their totals in row 9; counts start at row 11, which puts
    // their totals in row 19.
    return QList<QStringList>{header} +
           lines(history, shown.quantities ? 1 + R::CountOffset : 1, columns, shown);
}

} // namespace mainapp
