#pragma once

#include <array>

class AppState;

namespace mainapp {

struct StatisticsResults;
struct StatsRange;

// Which categories count in the totals: included[k] for k = 1 to 8 (the
// window's check boxes; all at first).
using IncludedCategories = std::array<bool, 9>;

// The averages, totals, formatting and headings of the summary table; with
// totalsOnly = 1 only the totals row is rebuilt. Reports its own failure.
void ComputeSummaryTable(AppState& state, const StatsRange& range, StatisticsResults& results,
                         const IncludedCategories& included, int totalsOnly);

// Fills the annual history, loading every category again; with totalsOnly = 1
// only the totals of the included categories (rows 9 and 19) are rebuilt.
// yearsAdded: the categories' rows are in the history already (added as the
// calculation loaded them), only the years, totals and texts are to come.
// Reports its own failure.
void ComputeAnnualHistory(AppState& state, const StatsRange& range, StatisticsResults& results,
                          const IncludedCategories& included, int totalsOnly,
                          bool yearsAdded = false);

} // namespace mainapp
