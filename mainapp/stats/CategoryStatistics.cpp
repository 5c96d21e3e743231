#include "mainapp/stats/CategoryStatistics.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/CaughtFailure.h"
#include "data/FuelEconomy.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"
#include "mainapp/stats/SingleFigure.h"
#include "mainapp/stats/StatisticsResults.h"

#include <algorithm>
#include <cmath>

namespace mainapp {

namespace {
// What a double (or the statistics' single precision) cannot hold counts as
// no value.
template <typename T> T noValueIfInfinite(T figure)
{
    return std::isfinite(figure) ? figure : T(0);
}

const QString TotalMask = QStringLiteral("########0.00");
const QString GallonMask = QStringLiteral("######0.0");
const QString EconomyMask = QStringLiteral("######0.00");
const QString CostMask = QStringLiteral("######0.000");
// The mark of a low that nothing has lowered yet.
constexpr float NoLow = 20000;

// A figure of the files' units as shown, in the statistics' single
// precision; none where the shown units have none (litres per 100 km of a
// fill-up without miles).
std::optional<float> shownFigure(const Units::Conversion& units, Units::Quantity quantity, float v)
{
    if (units.isIdentity())
        return v;
    const std::optional<double> shown = units.shown(quantity, SingleFigure::shown(v));
    if (!shown || !std::isfinite(static_cast<float>(*shown)))
        return std::nullopt;
    return static_cast<float>(*shown);
}

// A figure of the files' units formatted as shown; 0 where the shown units
// have none, as an average that cannot be worked out is 0.
QString shownText(const Units::Conversion& units, Units::Quantity quantity, float v,
                  const QString& mask)
{
    return Text::formatNumber(units.shownOr0(quantity, SingleFigure::shown(v)), mask);
}

// A high and a low of one ratio over the fill-ups that have it, worked out on
// the figures as shown: the highest litres per 100 km is the fill-up of the
// fewest miles per gallon.
struct Extremes {
    Extremes(const Units::Conversion& shownIn, Units::Quantity of) : units(shownIn), quantity(of) {}
    const Units::Conversion& units;
    Units::Quantity quantity;
    float high = 0;
    float low = NoLow;
    void take(float fileValue)
    {
        const std::optional<float> v = shownFigure(units, quantity, fileValue);
        if (!v)
            return;
        if (*v > high)
            high = *v;
        if (*v < low)
            low = *v;
    }
    // A high shows when it is 0 or more (0 when nothing raised it); a low
    // only once something lowered it.
    QString highText(const QString& mask) const
    {
        return high >= 0 ? SingleFigure::format(high, mask) : QString();
    }
    QString lowText(const QString& mask) const
    {
        return low != NoLow ? SingleFigure::format(low, mask) : QString();
    }
};
} // namespace

CategoryStatistics::CategoryStatistics(AppState& state, const StatsRange& range,
                                       StatisticsResults& results)
    : state_(state), range_(range), results_(results), test_(state, range)
{
}

CategoryStatistics::Fields CategoryStatistics::fieldsOf(int category)
{
    switch (category) {
    case Categories::Fuel:
        return {1, 3, 4};
    case Categories::Maintenance:
        return {2, 4, 7};
    case Categories::Repairs:
        return {1, 2, 5};
    default:
        return {1, 0, 3};
    }
}

int CategoryStatistics::loadRows(AppState& state, int category)
{
    if (LoadCategory(state, category) != 0)
        return 0;
    return std::clamp(state.CategoryRowCount, 0, CategoryTable::Rows);
}

int CategoryStatistics::load(int category)
{
    const int rows = loadRows(state_, category);
    if (historyEnd_ > 0) {
        int row = 0;
        addYears(state_.CategoryData, rows, category, test_, historyEnd_, results_.AnnualHistory,
                 row);
    }
    return rows;
}

void CategoryStatistics::addYears(const CategoryTable& data, int rows, int category,
                                  const StatsRangeTest& test, int endYear, StatsTable& history,
                                  int& row)
{
    const Fields fields = fieldsOf(category);
    for (row = 1; row <= rows; ++row) {
        const int day = test.dayOf(data.text(fields.date, row));
        if (day == 0)
            continue;
        const double mile = fields.mile ? data.value(fields.mile, row) : test.startMile();
        if (test.StatsInRange(day, mile) != 1)
            continue;
        const int y = endYear - StatsRangeTest::yearOf(day) + 1;
        if (y < 1 || y > StatisticsResults::HistoryColumns)
            continue;
        const double value = category == Categories::Fuel ? data.value(4, row) * data.value(5, row)
                                                          : data.value(fields.value, row);
        history.add(category, y, noValueIfInfinite(value));
        history.add(category + StatisticsResults::CountOffset, y, 1);
    }
}

void CategoryStatistics::putSummary(int category, int entries, double total)
{
    results_.SummaryTable.setText(category, 1, QString::number(entries));
    results_.SummaryTable.setText(category, 2, Text::formatNumber(total, TotalMask));
}

void CategoryStatistics::FuelStatistics()
{
    int step = 1;
    int entries = 0;
    row_ = 0;
    try {
        float gallons = 0;
        float cost = 0;
        float miles = 0;
        // The fuel and cost of the rows that have a distance: the averages
        // per mile count only those.
        float measuredGallons = 0;
        float measuredCost = 0;
        const Units::Conversion& units = range_.units;
        using Units::Quantity;
        Extremes economy(units, Quantity::Economy);
        Extremes perMile(units, Quantity::CostPerDistance);
        Extremes perGallon(units, Quantity::PricePerVolume);
        const bool hour = range_.hour;

        step = 2;
        const int rows = load(Categories::Fuel);
        const CategoryTable& data = state_.CategoryData;
        // The economy of a fill-up is that of its span, which the rows
        // outside the range may take part in; without marks each span is the
        // row's own miles and gallons, and the figures are added as before.
        const std::vector<FuelEconomy::FillUp> fillUps =
            FuelEconomy::fillUpsOf(data, rows, state_.today());
        const bool marked = FuelEconomy::anyMarked(fillUps);
        const std::vector<std::optional<FuelEconomy::Span>> spans =
            marked ? FuelEconomy::spans(fillUps) : std::vector<std::optional<FuelEconomy::Span>>();
        float spanMiles = 0;
        float spanGallons = 0;
        step = 3;
        for (row_ = 1; row_ <= rows; ++row_) {
            const double end = data.value(3, row_);
            if (test_.StatsInRange(data.text(1, row_), end) != 1)
                continue;
            ++entries;
            step = 4;
            // Single precision, as the figures always were; what it cannot
            // hold (a reading of 1e308) counts as no value. A row without both
            // readings has no distance and so no economy.
            const auto g = noValueIfInfinite(static_cast<float>(data.value(4, row_)));
            const std::optional<double> distance = FuelEconomy::distanceOf(data, row_);
            const bool measured = distance.has_value();
            const auto m = measured ? noValueIfInfinite(static_cast<float>(*distance)) : 0.0F;
            const auto p = noValueIfInfinite(static_cast<float>(data.value(5, row_)));
            const float c = noValueIfInfinite(p * g);
            step = 5;
            gallons += g;
            cost += c;
            miles += m;
            if (measured) {
                measuredGallons += g;
                measuredCost += c;
            }
            float sm = m;
            float sg = g;
            bool spanned = measured;
            if (marked) {
                const auto& span = spans[static_cast<size_t>(row_ - 1)];
                spanned = span.has_value();
                sm = spanned ? static_cast<float>(span->miles) : 0.0F;
                sg = spanned ? static_cast<float>(span->gallons) : 0.0F;
            }
            if (spanned) {
                spanMiles += sm;
                spanGallons += sg;
            }
            // A fill-up without gallons (or without miles) has no economy;
            // one without miles has no cost per mile.
            if (!hour && sg > 0 && spanned && std::isfinite(sm / sg))
                economy.take(sm / sg);
            else if (hour && sm > 0 && std::isfinite(sg / sm))
                economy.take(sg / sm);
            if (m > 0 && std::isfinite(c / m))
                perMile.take(c / m);
            perGallon.take(p);
            step = 3;
        }

        step = 6;
        float averageEconomy = 0;
        float averagePerGallon = 0;
        float averagePerMile = 0;
        if (gallons > 0)
            averagePerGallon = cost / gallons;
        if (spanGallons > 0)
            averageEconomy = spanMiles / spanGallons;
        if (hour)
            averageEconomy = spanMiles > 0 ? spanGallons / spanMiles : 0;
        if (miles > 0)
            averagePerMile = measuredCost / miles;
        float perYear = 0;
        float perMonth = 0;
        float perWeek = 0;
        const double months = Text::value(range_.totalMonths);
        if (months > 0) {
            perYear = static_cast<float>(gallons / (months / StatsConstants::MonthsPerYear));
            perMonth = static_cast<float>(gallons / months);
            perWeek = static_cast<float>(gallons / (months * StatsConstants::CostWeeksPerMonth));
        }

        step = 7;
        putSummary(Categories::Fuel, entries, SingleFigure::shown(cost));
        std::array<QString, 14>& gs = results_.fuelFigure;
        // Worked out in the files' units, shown in the chosen ones: an
        // average economy is the total distance over the total fuel, whose
        // litres per 100 km are those of its miles per gallon.
        gs[1] = shownText(units, Quantity::Volume, gallons, GallonMask);
        gs[2] = shownText(units, Quantity::Volume, perYear, GallonMask);
        gs[3] = shownText(units, Quantity::Volume, perMonth, GallonMask);
        gs[4] = shownText(units, Quantity::Volume, perWeek, GallonMask);
        gs[5] = shownText(units, Quantity::Economy, averageEconomy, EconomyMask);
        gs[6] = economy.highText(EconomyMask);
        gs[7] = economy.lowText(EconomyMask);
        gs[8] = shownText(units, Quantity::CostPerDistance, averagePerMile, CostMask);
        gs[9] = perMile.highText(CostMask);
        gs[10] = perMile.lowText(CostMask);
        gs[11] = shownText(units, Quantity::PricePerVolume, averagePerGallon, CostMask);
        gs[12] = perGallon.highText(CostMask);
        gs[13] = perGallon.lowText(CostMask);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error calculating gasoline statistics"), caughtFailure(),
                           step, row_, entries);
    }
}

void CategoryStatistics::MaintenanceStatistics()
{
    int step = 1;
    int entries = 0;
    row_ = 0;
    try {
        double total = 0;
        const int rows = load(Categories::Maintenance);
        CategoryTable& data = state_.CategoryData;
        for (row_ = 1; row_ <= rows; ++row_) {
            step = 2;
            const bool done = test_.dayOf(data.text(2, row_)) != 0;
            const double mile = data.value(4, row_);
            const bool doneMile = mile > 0;
            // Neither a done date nor a done mile: the job is still open.
            if (!done && !doneMile)
                continue;
            step = 3;
            if (!done)
                data(2, row_) = FieldValue::text(range_.boxText[1]);
            if (!doneMile)
                data(4, row_) = FieldValue::text(range_.fileReadingText(3));
            step = 4;
            if (test_.StatsInRange(data.text(2, row_), doneMile ? mile : test_.startMile()) != 1)
                continue;
            ++entries;
            total += data.value(7, row_);
        }
        step = 5;
        putSummary(Categories::Maintenance, entries, total);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error calculating maintenance statistics"),
                           caughtFailure(), step, row_, entries);
    }
}

void CategoryStatistics::countEntries(int category, const QString& message)
{
    int step = 1;
    int entries = 0;
    row_ = 0;
    try {
        double total = 0;
        const Fields fields = fieldsOf(category);
        const int rows = load(category);
        const CategoryTable& data = state_.CategoryData;
        step = 2;
        for (row_ = 1; row_ <= rows; ++row_) {
            // The simple expenses keep no mile: only the date decides.
            const double mile = fields.mile ? data.value(fields.mile, row_) : test_.startMile();
            if (test_.StatsInRange(data.text(fields.date, row_), mile) != 1)
                continue;
            ++entries;
            total += data.value(fields.value, row_);
        }
        step = 3;
        putSummary(category, entries, total);
    } catch (...) {
        state_.ReportError(message, caughtFailure(), step, row_, category);
    }
}

void CategoryStatistics::RepairStatistics()
{
    countEntries(Categories::Repairs, QStringLiteral("Error calculating repairs statistics"));
}

void CategoryStatistics::SimpleCategoryStatistics(int category)
{
    QString title;
    try {
        title = state_.settings[Slot::categoryTitle(category)];
    } catch (...) {
    }
    countEntries(category,
                 QStringLiteral("Error calculating ") + title + QStringLiteral(" statistics"));
}

} // namespace mainapp
