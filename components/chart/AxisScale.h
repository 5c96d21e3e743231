#pragma once

#include <QList>
#include <QString>

// The values along one axis of a chart: round steps of 1, 2 or 5 times a
// power of ten, so the numbers written beside the axis read easily.
struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 1;
    // digits after the decimal point the step needs
    int decimals = 0;

    // `low` to `high` with at most `maxTicks` steps between them. With
    // `fromZero` the axis takes in zero; otherwise it is fitted to the data.
    static AxisScale fit(double dataLow, double dataHigh, int maxTicks, bool fromZero);
    // Ends exactly at `dataLow` and `dataHigh` (a range of days, say), with
    // round steps between.
    static AxisScale within(double dataLow, double dataHigh, int maxTicks);

    // the multiples of the step from low to high
    QList<double> ticks() const;
    QString text(double value) const;
    // Where `value` falls between 0 (low) and 1 (high).
    double fraction(double value) const;
};
