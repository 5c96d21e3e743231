/*
 * Checks the range typed into the statistics boxes, derives the totals and averages from it, and
 * tests rows against it. ValidateStatsRange() comes first: it rewrites the boxes in their normal
 * form and fills the figures. A StatsRangeTest built from the checked range then reads the boxes
 * once and compares each row's date, as an ordered number, and its reading. The boxes hold the
 * units shown, so readings are turned back into the files' miles before rows are compared.
 */
#include "mainapp/stats/StatsRange.h"

#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "data/Text.h"
#include "mainapp/stats/SingleFigure.h"

namespace mainapp {

namespace {
const QString MonthsMask = QStringLiteral("####0.00");
const QString AverageMask = QStringLiteral("#####0.0");
} // namespace

// The conversions below also take their number of decimals from this mask, so changing it changes
// how readings are rounded as well as how they look.
QString StatsRange::unitMask() const
{
    return hour ? QStringLiteral("######0.00") : QStringLiteral("######0.0");
}

namespace {
// Only the miles of a Metric vehicle change; hours stay hours.
bool kilometres(const StatsRange& range)
{
    return !range.hour && range.units.system() == Units::System::Metric;
}

QString readingWord(const StatsRange& range)
{
    if (range.hour)
        return QStringLiteral("hour");
    return kilometres(range) ? QStringLiteral("kilometre") : QStringLiteral("mile");
}
} // namespace

QString StatsRange::startWord() const
{
    return QStringLiteral("starting ") + readingWord(*this);
}

QString StatsRange::endWord() const
{
    return QStringLiteral("ending ") + readingWord(*this);
}

QString StatsRange::fileReadingText(int box) const
{
    if (!kilometres(*this))
        return boxText.at(static_cast<size_t>(box));
    // Converts the text and not a bare number, with the decimals the box shows; miles and hours
    // pass through as typed.
    return units.storedText(Units::Quantity::Reading, boxText.at(static_cast<size_t>(box)),
                            Units::decimalsOf(unitMask()));
}

double StatsRange::fileReading(int box) const
{
    return Text::value(fileReadingText(box));
}

QString StatsRange::shownReading(const QString& fileText) const
{
    if (!kilometres(*this))
        return fileText;
    return units.shownText(Units::Quantity::Reading, fileText, Units::decimalsOf(unitMask()));
}

// Boxes are rewritten after the last check has passed, so a refused entry stays as typed. The
// figures are filled on the way: a refused distance leaves the new totalMonths in place.
int ValidateStatsRange(AppState& state, StatsRange& range)
{
    // Goes into the error report to tell how far the check had come when a failure was thrown.
    int step = 1;
    try {
        const auto refuse = [&](const QString& message) {
            state.report.show(message, 0);
            return 1;
        };
        const QDate today = state.today();
        std::array<QString, 5>& box = range.boxText;
        if (box[1].isEmpty())
            return refuse(QStringLiteral("A starting date must be entered"));
        step = 2;
        if (box[2].isEmpty())
            return refuse(QStringLiteral("An ending date must be entered"));
        step = 3;
        if (box[3].isEmpty())
            return refuse(QStringLiteral("A ") + range.startWord() +
                          QStringLiteral(" must be entered"));
        step = 4;
        if (box[4].isEmpty())
            return refuse(QStringLiteral("An ") + range.endWord() +
                          QStringLiteral(" must be entered"));
        step = 5;
        if (!Text::isNumeric(box[3]))
            return refuse(QStringLiteral("The format of ") + range.startWord() +
                          QStringLiteral(" is not valid"));
        step = 6;
        const QDate start = Text::parseDate(box[1], today);
        if (!start.isValid())
            return refuse(QStringLiteral("The format of starting date is not valid"));
        step = 7;
        if (!Text::isNumeric(box[4]))
            return refuse(QStringLiteral("The format of ") + range.endWord() +
                          QStringLiteral(" is not valid"));
        step = 8;
        const QDate end = Text::parseDate(box[2], today);
        if (!end.isValid())
            return refuse(QStringLiteral("The format of ending date is not valid"));

        step = 9;
        // 365 days give 365 / 30.41 = 12.0026, shown as 12.00. Equal dates give 0 and are refused
        // below.
        const auto months = static_cast<float>(static_cast<double>(start.daysTo(end)) /
                                               StatsConstants::DaysPerMonth);
        // The shortest range accepted, one day, is 0.03 months after rounding, so the divisions by
        // the shown months below do not meet a zero.
        if (months > 0) {
            range.totalMonths = SingleFigure::format(months, MonthsMask);
        } else {
            range.totalMonths.clear();
            return refuse(QStringLiteral("The ending date must succeed the starting date"));
        }

        step = 10;
        // Taken from the boxes as typed, before they are rounded to the mask further down.
        const double distance = Text::value(box[4]) - Text::value(box[3]);
        if (distance > 0) {
            range.totalMiles = Text::formatNumber(distance, range.unitMask());
        } else {
            range.totalMiles.clear();
            return refuse(QStringLiteral("The ") + range.endWord() +
                          QStringLiteral(" must succeed the ") + range.startWord());
        }

        step = 11;
        box[1] = Text::shortDate(start);
        box[2] = Text::shortDate(end);
        box[3] = Text::formatNumber(Text::value(box[3]), range.unitMask());
        box[4] = Text::formatNumber(Text::value(box[4]), range.unitMask());

        step = 12;
        // The averages work with the rounded figures the user sees.
        const double m = Text::value(range.totalMonths);
        const double d = Text::value(range.totalMiles);
        range.perYear = Text::formatNumber((d / m) * StatsConstants::MonthsPerYear, AverageMask);
        range.perMonth = Text::formatNumber(d / m, AverageMask);
        range.perWeek =
            Text::formatNumber((d / m) / StatsConstants::DistanceWeeksPerMonth, AverageMask);
        return 0;
    } catch (...) {
        // A thrown failure is reported and then stops the calculation like a refused entry.
        state.ReportError(QStringLiteral("Error calculating statistics top entry values"),
                          caughtFailure(), step, 0, 0);
        return 1;
    }
}

StatsRangeTest::StatsRangeTest(AppState& state, const StatsRange& range)
    : state_(state), today_(state.today()), startMile_(range.fileReading(3)),
      endMile_(range.fileReading(4))
{
    // dayOf() may need today_, which the initialiser list has set by now.
    start_ = dayOf(range.boxText[1]);
    end_ = dayOf(range.boxText[2]);
}

namespace {
int dayNumber(int year, int month, int day)
{
    // 5 March 2024 becomes 20240305. Such numbers can be compared but not subtracted to count
    // days. Years below 1 give 0, which stands for no date.
    return QDate::isValid(year, month, day) && year > 0 ? year * 10000 + month * 100 + day : 0;
}

// "m/d/yyyy": one or two digits for month and day, four for the year.
bool readShortForm(const QString& text, int& year, int& month, int& day)
{
    const QChar* t = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Reads at most the given number of digits and returns how many it found. A surplus digit is
    // left unread, so "123/4/2024" fails at the slash test.
    const auto digits = [&](int most, int& out) {
        int count = 0;
        out = 0;
        while (i < n && count < most && t[i] >= u'0' && t[i] <= u'9') {
            out = out * 10 + (t[i].unicode() - u'0');
            ++i;
            ++count;
        }
        return count;
    };
    if (digits(2, month) == 0 || i >= n || t[i] != u'/')
        return false;
    ++i;
    if (digits(2, day) == 0 || i >= n || t[i] != u'/')
        return false;
    ++i;
    // A two-digit year or anything after the year is not the short form and is left to the general
    // reading in dayOf().
    return digits(4, year) == 4 && i == n;
}
} // namespace

int StatsRangeTest::dayOf(const QString& date) const
{
    int year = 0;
    int month = 0;
    int day = 0;
    // A text of this form is settled here even when the day does not exist: "2/30/2024" gives 0
    // and is not tried again.
    if (readShortForm(date, year, month, day))
        return dayNumber(year, month, day);
    const QDate d = Text::parseDate(date, today_);
    return d.isValid() ? dayNumber(d.year(), d.month(), d.day()) : 0;
}

int StatsRangeTest::test(int day, double mile) const
{
    // Comes before the end date test, so a row without a readable date, or a range without a
    // start, is outside and raises no failure.
    if (day == 0 || start_ == 0)
        return 0;
    // Only a range that never passed the check has no end date.
    if (end_ == 0)
        raiseFailure(FailureNumber::TypeMismatch);
    // Both ends belong to the range, for dates here and for readings below.
    if (day < start_ || day > end_)
        return 0;
    return mile >= startMile_ && mile <= endMile_ ? 1 : 0;
}

int StatsRangeTest::StatsInRange(int day, double mile) const
{
    try {
        return test(day, mile);
    } catch (...) {
        // The failure goes no further than this, so a loop over rows carries on with the next one.
        state_.ReportError(QStringLiteral("Error testing statistics range constraints"),
                           caughtFailure(), 1, 0, 0);
        return 0;
    }
}

int StatsRangeTest::StatsInRange(const QString& date, double mile) const
{
    return StatsInRange(dayOf(date), mile);
}

namespace StatsKeys {

int dateKey(int code)
{
    // The accepted codes form one run from 45 to 57: "-", ".", "/" and the digits.
    if ((code >= 32 && code <= 44) || code > 57)
        return 0;
    return code;
}

int readingKey(int code)
{
    // Code 46, the decimal point, is the one exception in the refused run; "-" and "/" are refused
    // here, unlike in the date boxes.
    if ((code >= 32 && code <= 47 && code != 46) || code > 57)
        return 0;
    return code;
}

} // namespace StatsKeys

} // namespace mainapp
