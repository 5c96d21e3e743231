#pragma once

#include <QDate>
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

    // Ticks along an axis of days counted from `origin`, from `lowDay` to
    // `highDay`: at the first of a month every 1, 2, 3 or 6 months
    // ("Mar 2021"), or at the first of a year every 1, 2, 5, 10... years
    // ("2021"), as many as `maxTicks` allows.
    struct DateTick {
        double day;
        QString text;
    };
    static QList<DateTick> dateTicks(const QDate& origin, double lowDay, double highDay,
                                     int maxTicks);

    // the multiples of the step from low to high
    QList<double> ticks() const;
    QString text(double value) const;
    // Where `value` falls between 0 (low) and 1 (high).
    double fraction(double value) const;
};
