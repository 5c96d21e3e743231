/*
 * Checks the range a user types for a graph and then tests data rows against it. ValidateRange
 * works on the box texts, and on success rewrites them in one fixed form. A RangeTest made from
 * such boxes parses them once and keeps the results as dates and numbers for the rows that follow.
 * Both InRange forms end in the same private test, which answers 1 or 0 and turns a failure into a
 * report and a 0. The two key filters decide which typed characters reach the boxes.
 */
#include "graphs/logic/GraphRange.h"

#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "data/Units.h"
#include "graphs/logic/GraphState.h"

namespace graphs {

namespace {
const QString ShownDate = QStringLiteral("mm/dd/yyyy");
// One decimal is kept, so a typed 123.46 comes back into the box as 123.5, and whatever reads the
// box afterwards works with the rounded figure.
const QString ShownValue = QStringLiteral("#######0.0");
} // namespace

int ValidateRange(GraphState& state, GraphRange& boxes)
{
    // Counts the stages below; the catch block hands it to the error report to tell where a
    // failure happened.
    int step = 1;
    try {
        const bool hours = state.settings.isHour();
        // The boxes hold kilometres in Metric, and the messages say so.
        const bool km = Units::Conversion::of(state.settings).readingsInKm();
        // Hours are asked for first, so a vehicle counted in hours gets the hour wording whatever
        // the distance unit is.
        const QString s = hours ? QStringLiteral("starting hours")
                          : km  ? QStringLiteral("starting kilometre")
                                : QStringLiteral("starting mileage");
        const QString e = hours ? QStringLiteral("ending hours")
                          : km  ? QStringLiteral("ending kilometre")
                                : QStringLiteral("ending mileage");

        step = 2;
        QString message;
        if (boxes.startDate.isEmpty())
            message = QStringLiteral("A starting date must be entered");
        if (boxes.endDate.isEmpty())
            message = QStringLiteral("An ending date must be entered");
        if (boxes.startValue.isEmpty())
            message = QStringLiteral("A ") + s + QStringLiteral(" must be entered");
        if (boxes.endValue.isEmpty())
            message = QStringLiteral("An ") + e + QStringLiteral(" must be entered");
        if (!message.isEmpty()) {
            state.report.show(message);
            return -1;
        }

        step = 3;
        // Both boxes are parsed against the same day, so the two readings agree even if midnight
        // passes between them.
        const QDate today = state.today();
        const QDate start = Text::parseDate(boxes.startDate, today);
        const QDate end = Text::parseDate(boxes.endDate, today);
        if (!Text::isNumeric(boxes.startValue))
            message = QStringLiteral("The ") + s + QStringLiteral(" is not in a valid format");
        if (!Text::isNumeric(boxes.endValue))
            message = QStringLiteral("The ") + e + QStringLiteral(" in not in a valid format");
        if (!start.isValid())
            message = QStringLiteral("The starting date is not in a valid format");
        if (!end.isValid())
            message = QStringLiteral("The ending date is not in a valid format");
        if (!message.isEmpty()) {
            state.report.show(message);
            return -1;
        }

        step = 4;
        // Equal dates give 0 days and are refused, so a range spans at least two calendar days.
        // The values below are looser: equal start and end values pass.
        if (start.daysTo(end) <= 0) {
            state.report.show(QStringLiteral("The ending date must succeed the starting date"));
            return -1;
        }
        const double startValue = Text::value(boxes.startValue);
        const double endValue = Text::value(boxes.endValue);
        if (startValue > endValue) {
            state.report.show(QStringLiteral("The ") + e + QStringLiteral(" must succeed the ") +
                              s);
            return -1;
        }

        // The boxes are first written here, after the checks have passed, so a refused range stays
        // as the user typed it.
        step = 5;
        boxes.startDate = Text::formatDate(start, ShownDate);
        boxes.endDate = Text::formatDate(end, ShownDate);
        boxes.startValue = Text::formatNumber(startValue, ShownValue);
        boxes.endValue = Text::formatNumber(endValue, ShownValue);
        return 0;
    } catch (...) {
        state.ReportError(QStringLiteral("Error calculating dates and/or mileages|hours"),
                          caughtFailure(), step, 0, 0);
    }
    return -1;
}

// Lets through the digits (48 to 57), "-" (45) and "/" (47); other codes from 32 up become 0.
int dateBoxKey(int code)
{
    if (code < 32)
        return code;
    if ((code >= 32 && code <= 44) || code == 46 || code > 57)
        return 0;
    return code;
}

// Lets through the digits and "." (46) but, unlike the date filter, neither "-" nor "/", so a
// minus sign cannot be typed.
int valueBoxKey(int code)
{
    if (code < 32)
        return code;
    if ((code >= 32 && code <= 47 && code != 46) || code > 57)
        return 0;
    return code;
}

// Members are initialised in the order the class declares them, so today_ must stay declared
// before start_ and end_, which are parsed with it.
RangeTest::RangeTest(GraphState& state, const GraphRange& boxes)
    : state_(state), today_(state.today()), start_(Text::parseDate(boxes.startDate, today_)),
      end_(Text::parseDate(boxes.endDate, today_)), startValue_(Text::value(boxes.startValue)),
      endValue_(Text::value(boxes.endValue))
{
}

int RangeTest::InRange(const QString& date, const QString& mile, QDate* rowDate) const
{
    return test(date, &mile, 0, rowDate);
}

int RangeTest::InRange(const QString& date, double mile, QDate* rowDate) const
{
    return test(date, nullptr, mile, rowDate);
}

// A null mileText means that mile already holds the number; otherwise isNumeric fills mile from
// the text.
int RangeTest::test(const QString& date, const QString* mileText, double mile, QDate* rowDate) const
{
    try {
        const QDate d = Text::parseDate(date, today_);
        // Set before the first return, so the caller gets the date even for a row that is out of
        // range.
        if (rowDate)
            *rowDate = d;
        // QDate::daysTo gives 0 when either date is invalid, so without this check an unreadable
        // date would pass both bounds below.
        if (!d.isValid() || !start_.isValid() || !end_.isValid())
            return 0;
        if (start_.daysTo(d) < 0 || d.daysTo(end_) < 0)
            return 0;
        if (mileText && !Text::isNumeric(*mileText, mile))
            return 0;
        return mile >= startValue_ && mile <= endValue_ ? 1 : 0;
    } catch (...) {
        state_.ReportError(QStringLiteral("Error testing graphing range constraints"),
                           caughtFailure(), 1, 0, 0);
    }
    return 0;
}

} // namespace graphs
