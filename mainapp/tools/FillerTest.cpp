/*
 * Decides whether the box texts can become table rows and splits the cost into whole cents.
 * FillerTest checks presence, then format, then range, and each later check relies on the earlier
 * ones having passed. The row writer calls splitCost with the same cost and rounded-down count, so
 * the share announced here is the one stored. The key filters see single characters only, which is
 * why the complete texts are tested again.
 */
#include "mainapp/tools/FillerTest.h"

#include "data/AppState.h"
#include "data/MessageBox.h"
#include "data/Text.h"
#include "mainapp/csv/LastUsedRow.h"

#include <cmath>
#include <cstdlib>

namespace mainapp {

namespace TableFilling {

namespace {
constexpr int Quote = 34;
constexpr int Comma = 44;

bool isControl(int code)
{
    return code < 32;
}

bool isDigit(int code)
{
    return code >= '0' && code <= '9';
}
} // namespace

int costKey(int code)
{
    // One character says nothing about the whole number: "1.2.3" gets through here and is left to
    // the numeric check in FillerTest.
    return isControl(code) || isDigit(code) || code == '.' ? code : 0;
}

int monthsKey(int code)
{
    return isControl(code) || isDigit(code) ? code : 0;
}

int descriptionKey(int code)
{
    return code == Quote ? Comma : code;
}

Shares splitCost(double cost, int months)
{
    // Rounding matters because 19.99 * 100 falls just short of 1999 in a double and truncation
    // would lose a cent.
    const long long total = std::llround(cost * 100);
    // Keeps a count of zero away from the division below.
    if (months < 1)
        return {total, total};
    // The share as the monthly expense shows it; when rounding it up would
    // leave the last month less than nothing, the share is rounded down.
    long long share = std::llround(static_cast<double>(total) / months);
    // 5 cents over 10 months round to a share of 1, and nine of those exceed 5, so the share
    // becomes 0 and the last month takes all 5. Absolute values make this work for negative costs
    // too.
    if (std::llabs(share * (months - 1)) > std::llabs(total))
        share = total / months;
    // Taking the remainder keeps the total exact: 100000 - 8333 * 11 = 8337.
    return {share, total - share * (months - 1)};
}

QString expenseText(const Shares& shares)
{
    const QString mask = QStringLiteral("$######0.00");
    QString share = Text::formatNumber(static_cast<double>(shares.share) / 100, mask);
    if (shares.last == shares.share)
        return share;
    return share + QStringLiteral(" (last month ") +
           Text::formatNumber(static_cast<double>(shares.last) / 100, mask) + QLatin1Char(')');
}

int firstFillRow(const AppState& state)
{
    return lastUsedRow(state.CategoryData) + 1;
}

int FillerTest(AppState& state, const FillerBoxes& boxes, int tableRows, QString& expense)
{
    // Returning 1 from here lets each failed check show its message and leave in one statement.
    const auto refuse = [&](const QString& message) {
        state.report.show(message);
        return 1;
    };
    if (boxes.cost.isEmpty())
        return refuse(QStringLiteral("\"Total Cost\" has not been entered"));
    if (!Text::isNumeric(boxes.cost))
        return refuse(QStringLiteral("\"Total Cost\" is in an invalid format"));
    if (boxes.date.isEmpty())
        return refuse(QStringLiteral("\"Starting Date\" has not been entered"));
    const QDate start = Text::parseDate(boxes.date, state.today());
    if (!start.isValid())
        return refuse(QStringLiteral("Starting Date is in an invalid format"));
    // Every row keeps the starting day, which each month must have.
    if (start.day() > 28)
        return refuse(QStringLiteral("The day of the month must be less than 29"));
    if (boxes.months.isEmpty())
        return refuse(QStringLiteral("\"Number of Months\" has not been entered"));
    if (!Text::isNumeric(boxes.months))
        return refuse(QStringLiteral("\"Number of months\" is in an invalid format"));
    const double months = Text::value(boxes.months);
    // For 130 months the question speaks of 10 years, the fraction being cut off.
    if (months > 120) {
        const QString question = boxes.months + QStringLiteral(" months is about ") +
                                 Text::numberTextWithBlank(std::trunc(months / 12)) +
                                 QStringLiteral(" years.");
        if (state.report.show(question, MessageBox::OkCancelInformation) ==
            MessageBox::AnswerCancel)
            return 1;
    }
    if (months <= 1)
        return refuse(QStringLiteral("\"Number of months\" must be greater than one"));
    // The row before firstFillRow is the last one in use. With 200 rows and 190 used, 10 months
    // fit and 11 are refused.
    if (tableRows - (firstFillRow(state) - 1) < months)
        return refuse(QStringLiteral("The number of rows necessary for this data exceeds the "
                                     "number of rows available in the table."));
    const int count = static_cast<int>(std::floor(months));
    // The last row lies count - 1 months after the first: 12/1/9999 with 2 months would end in the
    // year 10000.
    if (start.addMonths(count - 1).year() > 9999)
        return refuse(QStringLiteral("Starting Date is in an invalid format"));
    // Reached only when every check has passed, so a refusal leaves the caller's text untouched.
    expense = expenseText(splitCost(Text::value(boxes.cost), count));
    return 0;
}

} // namespace TableFilling

} // namespace mainapp
