// The statistics over any file, read as each of the eight categories in turn
// (the same bytes in FUZZ.DT1 to FUZZ.DT8): the calculation ends, reports only
// files it cannot load (each once), counts no more entries than rows, and its
// history agrees with its summary: every entry of fuel, repairs and the simple
// expenses lies in one year column (a maintenance job done without a mile
// may count in the summary alone). The history built on its own, loading the
// files again, is the one the calculation built.
#include "data/Text.h"
#include "fuzz/FuzzSupport.h"
#include "mainapp/stats/StatisticsCalc.h"

#include <cmath>

using namespace mainapp;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::enterWorkDir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int k = 1; k <= 8; ++k)
        Fuzz::writeInput(qPrintable(QStringLiteral("FUZZ.DT%1").arg(k)), data, size);

    Fuzz::Session& s = Fuzz::session(0, true);
    s.state.settings[22] = QStringLiteral("FUZZ");
    for (int k = 1; k <= 8; ++k)
        s.state.settings[13 + k] = QStringLiteral("Category %1").arg(k);
    StatisticsCalc calc(s.state);
    calc.range.boxText = {QString(), QStringLiteral("1/1/1960"), QStringLiteral("12/31/2007"),
                          QStringLiteral("0"), QStringLiteral("1000000")};
    if (!calc.CalculateStatistics())
        Fuzz::fail("the calculation did not end", s.box.texts.join(QStringLiteral(" | ")));
    if (s.box.texts.size() > 8)
        Fuzz::fail("more reports than files", s.box.texts.join(QStringLiteral(" | ")));
    for (const QString& text : s.box.texts)
        if (!text.startsWith(QStringLiteral("Error loading data:  ")))
            Fuzz::fail("report", text);

    const StatsTable& summary = calc.results.SummaryTable;
    const StatsTable& history = calc.results.AnnualHistory;
    int entries = 0;
    for (int k = 1; k <= 8; ++k) {
        bool whole = false;
        const int counted = summary.text(k, 1).toInt(&whole);
        if (!whole || counted < 0 || counted > CategoryTable::Rows)
            Fuzz::fail("entries", summary.text(k, 1));
        entries += counted;
        int years = 0;
        for (int y = 1; y <= 48; ++y)
            years += history.text(k + 10, y).toInt();
        if (k == 2 ? years > counted : years != counted)
            Fuzz::fail("history and summary disagree",
                       QStringLiteral("category %1: %2 against %3").arg(k).arg(years).arg(counted));
    }
    if (summary.text(9, 1).toInt() != entries)
        Fuzz::fail("total entries", summary.text(9, 1));
    for (int r = 1; r <= 9; ++r)
        for (int c = 2; c <= 6; ++c)
            if (!std::isfinite(Text::value(summary.text(r, c))) ||
                summary.text(r, c).contains(QStringLiteral("n")))
                Fuzz::fail("summary figure", summary.text(r, c));

    const StatisticsResults calculated = calc.results;
    s.box.texts.clear();
    calc.results.AnnualHistory.clear();
    calc.ComputeAnnualHistory(0);
    for (int r = 1; r <= 20; ++r)
        for (int y = 1; y <= 50; ++y)
            if (calc.results.AnnualHistory.text(r, y) != calculated.AnnualHistory.text(r, y))
                Fuzz::fail("history on its own", calc.results.AnnualHistory.text(r, y));
    return 0;
}
