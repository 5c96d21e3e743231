#pragma once

#include "mainapp/tools/FillerTest.h"

#include <QDate>
#include <QString>

#include <vector>

class AppState;

namespace mainapp {

// Spreads a total cost over monthly rows appended to the current category:
// one row per month with the same day of the month, the description and an
// equal share of the cost.
namespace TableFilling {

struct FilledRow {
    QString date;
    QString description;
    QString share;
};

// A row's date: "m/d/yy" for a year of today's century that reads back as
// itself (a two-digit year more than 20 years ahead of today would be read
// in the century before), "m/d/yyyy" otherwise.
QString fillerDateText(const QDate& date, const QDate& today);
// A share in cents as "######.##" ("25." for 2500, ".5" for 50), or "0.00"
// for a share of nothing.
QString shareText(long long cents);
// `count` rows from `start`, a month apart, the last with the last share; the
// year rolls over after December.
std::vector<FilledRow> filledRows(const QDate& start, int count, const QString& description,
                                  const Shares& shares, const QDate& today);

// "Enter Into Table": checks the boxes (FillerTest) and writes the rows from
// firstFillRow on through the main table's cell store, as typed edits
// would be. Returns 0 when the rows are in, 1 when nothing was written (the
// refusal or failure has been shown) or a failure part-way made the category
// load again from its file. `expense` receives the monthly share once the
// boxes pass.
int FillTable(AppState& state, const FillerBoxes& boxes, int tableRows, QString* expense = nullptr);

} // namespace TableFilling

} // namespace mainapp
