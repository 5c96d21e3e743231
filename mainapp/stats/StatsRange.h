#pragma once

#include "data/Units.h"

#include <QDate>
#include <QString>

#include <array>

class AppState;

namespace mainapp {

// The range the statistics cover, as the window's boxes hold it, and the
// figures derived from it: boxText[1] to [4] (boxes TextBox(1) to TextBox(4))
// are the start and end date and the start and end mile (hour); the figures
// (labels TMo, TMi, AY, AM and AW) the total months, the total miles (hours)
// and the average miles (hours) per year, month and week. The boxes and the
// distance figures are in the units shown (kilometres in Metric); the rows
// are tested against the boxes' readings in the files' miles.
struct StatsRange {
    std::array<QString, 5> boxText; // 1 to 4
    QString totalMonths;
    QString totalMiles;
    QString perYear;
    QString perMonth;
    QString perWeek;
    bool hour = false;
    Units::Conversion units;

    // "######0.0" for miles, "######0.00" for hours.
    QString unitMask() const;
    // "starting mile" / "ending mile", or the same with "hour" or
    // "kilometre".
    QString startWord() const;
    QString endWord() const;

    // A reading box (3 or 4) as the files keep readings: the reading that
    // shows as the box does, so a row the table shows at the box's figure
    // lies inside the range.
    QString fileReadingText(int box) const;
    double fileReading(int box) const;
    // A file's reading as a box shows it.
    QString shownReading(const QString& fileText) const;
};

namespace StatsConstants {
constexpr double DaysPerMonth = 30.41;
constexpr double MonthsPerYear = 12;
// Weeks per month for the distance averages...
constexpr double DistanceWeeksPerMonth = 4.33;
// ...and for the cost and gallon averages.
constexpr double CostWeeksPerMonth = 4.3;
} // namespace StatsConstants

// Checks and normalises the four boxes and fills TMo, TMi, AY, AM and AW;
// the first check that fails shows its message. Returns 1 when the
// calculation must not go on, 0 otherwise.
int ValidateStatsRange(AppState& state, StatsRange& range);

// Whether a row lies inside the range, for a range whose boxes have passed
// the check (they are read once, here).
class StatsRangeTest {
public:
    StatsRangeTest(AppState& state, const StatsRange& range);

    // 1 when a row of this date text and mile (hour) lies inside the range,
    // 0 otherwise; a failure counts as outside and is reported.
    int StatsInRange(const QString& date, double mile) const;
    // The same for a date already read with dayOf().
    int StatsInRange(int day, double mile) const;

    double startMile() const { return startMile_; }
    // A date text as a number that orders as the dates do (year x 10000 +
    // month x 100 + day), 0 for a text that is no date. The rows' own
    // "m/d/yyyy" is read without the general date reading, which was most of
    // what the statistics spent on their rows.
    int dayOf(const QString& date) const;
    static int yearOf(int day) { return day / 10000; }

private:
    int test(int day, double mile) const;

    AppState& state_;
    QDate today_;
    int start_ = 0;
    int end_ = 0;
    double startMile_ = 0;
    double endMile_ = 0;
};

// The keys the range boxes take (a refused key gives 0; codes below 32, such
// as backspace, always pass): digits, "-", "." and "/" in the date boxes,
// digits and "." in the mile (hour) boxes.
namespace StatsKeys {
int dateKey(int code);
int readingKey(int code);
} // namespace StatsKeys

} // namespace mainapp
