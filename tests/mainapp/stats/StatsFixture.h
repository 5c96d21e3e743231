#pragma once

#include "data/AppState.h"
#include "data/Categories.h"
#include "mainapp/stats/StatisticsCalc.h"
#include "tests/support/common/CategoryRows.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QStringList>

using namespace mainapp;

// The file of a category of CAR with these rows.
inline QByteArray categoryFile(int category, const QList<QStringList>& rows)
{
    return categoryRows(category <= 2 ? "\" 45210\",\" 999999\",\"1/1/9999\"\r\n"
                                      : "\"Car\",\"1/1/1990\",\"10000\"\r\n",
                        rows);
}

// Six fill-ups of 1995, full, partial, partial, full, after a missed one,
// full (field 7 "", "P", "P", "", "M", ""). Their spans: 300 miles on 10
// gallons (30 MPG); the two partials carried to the fourth, 100 + 100 + 200
// = 400 miles on 4 + 3 + 3 = 10 gallons (40 MPG); the fifth none (what went
// in before it is unknown); the sixth 250 miles on 10 gallons (25 MPG). All
// told 38 gallons for $47.00 over 1150 miles, and 950 miles on the 30 gallons
// of the spans: 31.67 MPG on average. Each row's own cost per mile: 11.00 /
// 300, 5.00 / 100, 3.60 / 100, 3.00 / 200, 10.40 / 200, 14.00 / 250 (0.015
// to 0.056).
inline QList<QStringList> markedFillUps()
{
    return {{"1/10/1995", "10000", "10300", "10", "1.10", "", ""},
            {"2/10/1995", "10300", "10400", "4", "1.25", "", "P"},
            {"3/10/1995", "10400", "10500", "3", "1.20", "", "P"},
            {"4/10/1995", "10500", "10700", "3", "1.00", "", ""},
            {"5/10/1995", "10800", "11000", "8", "1.30", "", "M"},
            {"6/10/1995", "11000", "11250", "10", "1.40", "", ""}};
}

// The vehicle CAR in a fresh folder with the default category titles, and
// its statistics.
struct StatsSession {
    // `units`: what slot 44 holds.
    explicit StatsSession(bool hour = false, const QString& units = QString())
        : state(box, ProgramTitles::MainError, ProgramTitles::Main), calc(state)
    {
        state.today = [] { return QDate(2026, 12, 20); };
        state.settings[7] = "Car";
        state.settings[22] = "CAR";
        state.settings[25] = hour ? "Hour" : "Mile";
        for (int k = 1; k <= 8; ++k)
            state.settings[13 + k] = Categories::defaultName(k);
        state.settings[44] = units;
        calc.range.hour = hour;
        calc.range.units = Units::Conversion::of(state.settings);
    }
    void write(int category, const QList<QStringList>& rows)
    {
        TestDir::write(QString("CAR.DT%1").arg(category), categoryFile(category, rows));
    }
    void setRange(const QString& startDate, const QString& endDate, const QString& startMile,
                  const QString& endMile)
    {
        calc.range.boxText = {QString(), startDate, endDate, startMile, endMile};
    }
    // Row r of the summary table, or of the history's column y.
    QStringList summaryRow(int r) const
    {
        QStringList out;
        for (int c = 1; c <= 6; ++c)
            out << calc.results.SummaryTable.text(r, c);
        return out;
    }
    QStringList historyColumn(int y) const
    {
        QStringList out;
        for (int r = 1; r <= 20; ++r)
            out << calc.results.AnnualHistory.text(r, y);
        return out;
    }

    TestDir dir;
    ScriptedMessageBox box;
    AppState state;
    StatisticsCalc calc;
};
