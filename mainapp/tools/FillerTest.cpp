#include "mainapp/tools/FillerTest.h"

#include "data/AppState.h"
#include "data/MessageBox.h"
#include "data/Text.h"

#include <cmath>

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

int CostKey(int code)
{
    return isControl(code) || isDigit(code) || code == '.' ? code : 0;
}

int MonthsKey(int code)
{
    return isControl(code) || isDigit(code) ? code : 0;
}

int DescriptionKey(int code)
{
    return code == Quote ? Comma : code;
}

int FillerTest(AppState& state, const FillerBoxes& boxes, int tableRows, QString& expense)
{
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
    if (tableRows - state.CategoryRowCount < months)
        return refuse(QStringLiteral("The number of rows necessary for this data exceeds the "
                                     "number of rows available in the table."));
    expense = Text::formatNumber(Text::value(boxes.cost) / months, QStringLiteral("$######0.00"));
    return 0;
}

} // namespace TableFilling

} // namespace mainapp
