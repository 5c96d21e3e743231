/*
 * Turns a set's values into the level and slope lines a mask asks for, each given by its height at
 * the first and last point. Values without a presence mark are dropped first, but the rest keep
 * their point numbers for the best fit. Lines come out in a fixed order: mean, maximum, minimum,
 * the two deviations, best fit.
 */
#include "components/chart/StatLine.h"

#include "components/chart/GraphSettings.h"

#include <algorithm>
#include <cmath>

QList<StatLine> statLines(const QList<double>& values, int mask)
{
    return statLines(values, QList<bool>(values.size(), true), mask);
}

QList<StatLine> statLines(const QList<double>& all, const QList<bool>& present, int mask)
{
    QList<StatLine> lines;
    QList<double> values;
    QList<double> numbers;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // An index beyond the end of `present` counts as having no value.
        if (i < present.size() && present[i]) {
            values.append(all[i]);
            numbers.append(static_cast<double>(i + 1));
        }
    }
    const int n = static_cast<int>(values.size());
    // Returning here on no values also keeps n from being zero in the divisions below.
    if (n == 0 || mask == 0)
        return lines;
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / n;
    if (mask & GraphSettings::StatMean)
        lines.append({GraphSettings::StatMean, QStringLiteral("Mean"), mean, mean});
    if (mask & GraphSettings::StatMinMax) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        lines.append({GraphSettings::StatMinMax, QStringLiteral("Max"), *hi, *hi});
        lines.append({GraphSettings::StatMinMax, QStringLiteral("Min"), *lo, *lo});
    }
    if (mask & GraphSettings::StatStdDev) {
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        // Divides by n - 1, so a single value gets a deviation of 0 and both lines fall on the
        // mean.
        const double sd = n > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
        lines.append({GraphSettings::StatStdDev, QStringLiteral("+1 SD"), mean + sd, mean + sd});
        lines.append({GraphSettings::StatStdDev, QStringLiteral("-1 SD"), mean - sd, mean - sd});
    }
    if (mask & GraphSettings::StatBestFit) {
        // least squares over the numbers of the points that have a value
        double centre = 0;
        for (double x : numbers)
            centre += x;
        centre /= n;
        double across = 0;
        double spread = 0;
        for (int i = 0; i < n; ++i) {
            across += (numbers[i] - centre) * (values[i] - mean);
            spread += (numbers[i] - centre) * (numbers[i] - centre);
        }
        // Values 2 and 6 at points 1 and 3, with point 2 missing, give centre 2, mean 4 and slope
        // 4 / 2 = 2, so the line runs from 2 to 6. A single value has no spread and gives a flat
        // line.
        const double slope = spread > 0 ? across / spread : 0.0;
        const double last = static_cast<double>(all.size());
        lines.append({GraphSettings::StatBestFit, QStringLiteral("Best Fit"),
                      mean + slope * (1 - centre), mean + slope * (last - centre)});
    }
    return lines;
}
