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

// The vehicle CAR in a fresh folder with the default category titles, and
// its statistics.
struct StatsSession {
    explicit StatsSession(bool hour = false)
        : state(box, ProgramTitles::MainError, ProgramTitles::Main), calc(state)
    {
        state.today = [] { return QDate(2026, 12, 20); };
        state.settings[7] = "Car";
        state.settings[22] = "CAR";
        state.settings[25] = hour ? "Hour" : "Mile";
        for (int k = 1; k <= 8; ++k)
            state.settings[13 + k] = Categories::defaultName(k);
        calc.range.hour = hour;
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
