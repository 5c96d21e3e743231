/*
 * Turns a range of values into an axis with round steps, and maps values to texts and to positions
 * along it. fit chooses the step and widens the ends to multiples of it, while within borrows that
 * step but keeps the given ends. ticks, text and fraction then work from the stored low, high,
 * step and decimals. dateTicks stands apart: it needs no scale and places its marks by the
 * calendar, because months and years differ in length.
 */
#include "components/chart/AxisScale.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// The smallest of 1, 2, 5 times a power of ten that is at least `raw`.
double roundStep(double raw)
{
    // Splits the value into a power of ten and a factor from 1 to 10: 37 is 3.7 times 10, which
    // becomes 5 times 10. `raw` must be above zero for the logarithm. The small tolerances keep a
    // factor of 2.0000000001 from jumping to 5.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double scaled = raw / magnitude;
    double nice = 10;
    if (scaled <= 1.0 + 1e-9)
        nice = 1;
    else if (scaled <= 2.0 + 1e-9)
        nice = 2;
    else if (scaled <= 5.0 + 1e-9)
        nice = 5;
    return nice * magnitude;
}
} // namespace

AxisScale AxisScale::fit(double dataLow, double dataHigh, int maxTicks, bool fromZero)
{
    if (!std::isfinite(dataLow) || !std::isfinite(dataHigh)) {
        dataLow = 0;
        dataHigh = 1;
    }
    if (dataLow > dataHigh)
        std::swap(dataLow, dataHigh);
    if (fromZero) {
        dataLow = std::min(dataLow, 0.0);
        dataHigh = std::max(dataHigh, 0.0);
    }
    // A range without width would give a step of zero. A lone 50 becomes 45 to 55; all zeros
    // become 0 to 1 from zero, otherwise -1 to 1.
    if (dataHigh - dataLow < 1e-12 * std::max(1.0, std::abs(dataHigh))) {
        // one value only: give it room on both sides (or above zero)
        const double room = dataHigh == 0 ? 1.0 : std::abs(dataHigh) * 0.1;
        if (fromZero && dataLow == 0 && dataHigh == 0)
            dataHigh = 1;
        else if (fromZero && dataLow >= 0)
            dataHigh += room;
        else {
            dataLow -= room;
            dataHigh += room;
        }
    }
    maxTicks = std::max(maxTicks, 1);
    AxisScale s;
    // 0 to 47 with 6 steps needs 7.8 each, rounded to 10, and the ends move out to 0 and 50. The
    // tolerances keep an end that is already a multiple in place.
    s.step = roundStep((dataHigh - dataLow) / maxTicks);
    s.low = std::floor(dataLow / s.step + 1e-9) * s.step;
    s.high = std::ceil(dataHigh / s.step - 1e-9) * s.step;
    // Moving the ends out can add steps: 9 to 31 with 3 steps gives 0 to 40 by 10, one too many.
    // The factor 1.01 pushes the step to the next round one, here 20.
    while ((s.high - s.low) / s.step > maxTicks + 0.5) {
        s.step = roundStep(s.step * 1.01);
        s.low = std::floor(dataLow / s.step + 1e-9) * s.step;
        s.high = std::ceil(dataHigh / s.step - 1e-9) * s.step;
    }
    // A step of 0.05 needs 2 digits, 0.5 one and 20 none.
    s.decimals = std::clamp(static_cast<int>(-std::floor(std::log10(s.step) + 1e-9)), 0, 6);
    return s;
}

AxisScale AxisScale::within(double dataLow, double dataHigh, int maxTicks)
{
    AxisScale s = fit(dataLow, dataHigh, maxTicks, false);
    // An empty or unusable range keeps the ends from fit, so that the axis has some width.
    if (std::isfinite(dataLow) && std::isfinite(dataHigh) && dataHigh > dataLow) {
        s.low = dataLow;
        s.high = dataHigh;
    }
    return s;
}

QList<double> AxisScale::ticks() const
{
    QList<double> result;
    // Counts in whole multiples of the step, so errors do not add up. From 3 to 47 by 10 the ticks
    // are 10 to 40.
    const double first = std::ceil(low / step - 1e-9);
    const int count = static_cast<int>(std::floor(high / step + 1e-9) - first);
    for (int i = 0; i <= count; ++i) {
        double v = (first + i) * step;
        if (std::abs(v) < step * 1e-9)
            v = 0;
        result.append(v);
    }
    return result;
}

QString AxisScale::text(double value) const
{
    // Prevents a tiny negative remainder from being written as "-0".
    if (std::abs(value) < step * 1e-9)
        value = 0;
    // beyond ten digits a power of ten reads better than a row of zeros
    if (std::max(std::abs(low), std::abs(high)) >= 1e10)
        return QLocale::c().toString(value, 'g', 4);
    return QLocale::c().toString(value, 'f', decimals);
}

double AxisScale::fraction(double value) const
{
    // Not limited to 0 to 1: a value outside the axis gives a fraction outside it.
    return high > low ? (value - low) / (high - low) : 0.0;
}

QList<AxisScale::DateTick> AxisScale::dateTicks(const QDate& origin, double lowDay, double highDay,
                                                int maxTicks)
{
    QList<DateTick> ticks;
    // The comparison is negated so that a NaN end is turned away too.
    if (!origin.isValid() || !(highDay >= lowDay) || highDay - lowDay > 1e6)
        return ticks;
    const QDate first = origin.addDays(static_cast<qint64>(std::ceil(lowDay)));
    const QDate last = origin.addDays(static_cast<qint64>(std::floor(highDay)));
    if (!first.isValid() || !last.isValid())
        return ticks;
    // Both end months count: November 2020 to February 2021 is 4.
    const int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
    const int most = std::max(1, maxTicks);
    // months apart between ticks: month steps first, then whole years
    static const int monthSteps[] = {1, 2, 3, 6};
    int step = 0;
    for (int s : monthSteps) {
        if (months / s <= most) {
            step = s;
            break;
        }
    }
    if (step == 0) {
        int years = 1;
        // For 1200 months and at most 8 ticks this passes 1, 2, 5 and 10 years and stops at 20.
        // The inner break leaves just the loop over 1, 2, 5, so the test is repeated outside.
        for (int scale = 1;; scale *= 10) {
            for (int m : {1, 2, 5}) {
                years = m * scale;
                if (months / (12 * years) <= most)
                    break;
            }
            if (months / (12 * years) <= most || scale > 1000)
                break;
        }
        step = 12 * years;
    }
    const bool yearly = step >= 12;
    QDate at(first.year(), first.month(), 1);
    if (at < first)
        at = at.addMonths(1);
    if (yearly) {
        const int years = step / 12;
        int year = first.year();
        if (QDate(year, 1, 1) < first)
            ++year;
        // Rounds up to a multiple of the step: 2003 with steps of 5 years starts at 2005.
        year = (year + years - 1) / years * years;
        at = QDate(year, 1, 1);
    } else {
        // steps fall on months that divide the year evenly (Jan, Apr, Jul, Oct)
        while ((at.month() - 1) % step != 0)
            at = at.addMonths(1);
    }
    for (; at.isValid() && at <= last; at = at.addMonths(step)) {
        const QString text = yearly ? QString::number(at.year())
                                    : QLocale::c().toString(at, QStringLiteral("MMM yyyy"));
        ticks.append({static_cast<double>(origin.daysTo(at)), text});
    }
    return ticks;
}
