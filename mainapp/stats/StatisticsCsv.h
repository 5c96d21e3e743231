#pragma once

#include "mainapp/stats/StatisticsReport.h"

#include <QList>
#include <QStringList>

namespace mainapp {

// The statistics window's tables as CSV records: the figures as the window
// shows them (numbers with a decimal point, no thousands separator and no
// currency sign), a row label in front of each row and, behind each category
// row, whether it counts in the totals ("Yes" or "No"), so the greyed rows of
// the window stay told apart.
namespace StatisticsCsv {

// The column captions, the eight categories and the totals row.
QList<QStringList> summaryRecords(const StatisticsResults& results,
                                  const StatisticsPrintout& shown);

// Every year the history has (the newest first, as the window shows them),
// then one record per line: costs, or entry counts when the window shows
// those.
QList<QStringList> historyRecords(const StatisticsResults& results,
                                  const StatisticsPrintout& shown);

// A figure as a spreadsheet reads it as a number.
QString plainFigure(const QString& shown);

} // namespace StatisticsCsv

} // namespace mainapp
