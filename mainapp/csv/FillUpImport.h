#pragma once

#include "mainapp/csv/CsvReader.h"
#include "mainapp/csv/FillUpColumns.h"
#include "mainapp/csv/FillUpValues.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class AppState;

namespace mainapp {

// A fill-up file of another program, read and its table found: the records
// after the header (only the "## Log" table of a file of several tables).
struct FillUpFile {
    QString encoding;
    QChar delimiter = QLatin1Char(',');
    bool truncated = false;
    // Why nothing can be imported (no table of fill-ups found); empty when
    // the file has one.
    QString error;
    int headerLine = 0;
    QStringList header;
    QList<CsvRecord> records;
};

// One fill-up as it will be stored: fields 1 to 6 of a fuel row.
struct FillUpRow {
    int line = 0;
    QDate date;
    std::array<QString, 6> fields;
};

struct SkippedRow {
    int line = 0;
    QString reason;
};

// What the import will do, for the preview and for the import itself.
struct FillUpPlan {
    QString error;
    QString layout;
    FillUpColumns::Distances distances = FillUpColumns::Distances::Miles;
    FillUpColumns::Volumes volumes = FillUpColumns::Volumes::UsGallons;
    FillUpValues::DateOrder dateOrder = FillUpValues::DateOrder::MonthFirst;
    // "Date: fuelup_date" for each column found.
    QStringList columnsFound;
    // Every row that can be imported, in date order.
    QList<FillUpRow> rows;
    QList<SkippedRow> skipped;
    // The table row the first one goes to and how many fit below the rows
    // there (the table's own row count is the limit).
    int firstRow = 1;
    int fitting = 0;
};

namespace FillUpImport {

// Exact conversion factors to the vehicle's miles and US gallons.
constexpr double KilometresPerMile = 1.609344;
constexpr double LitresPerUsGallon = 3.785411784;
constexpr double LitresPerImperialGallon = 4.54609;

// Reads `bytes` as a fill-up file. Never fails: a file it cannot use comes
// back with `error` set.
FillUpFile ReadFillUpFile(const QByteArray& bytes);
// Reads the file at `path`; raises a Failure when it cannot be read or is
// larger than CsvReader::MaxFileBytes.
FillUpFile ReadFillUpFile(const QString& path);

// The plan for the fuel rows in state.CategoryData, with the units the file
// shows unless `distances` or `volumes` say otherwise. `tableRows` is the
// number of rows the main table offers.
FillUpPlan PlanImport(const FillUpFile& file, const AppState& state, int tableRows,
                      std::optional<FillUpColumns::Distances> distances = std::nullopt,
                      std::optional<FillUpColumns::Volumes> volumes = std::nullopt);

// Appends the rows that fit after the last used row of the fuel table in
// memory and sets DataChanged; nothing is written to a file. Returns the
// number of rows appended.
int ApplyImport(const FillUpPlan& plan, AppState& state);

// The readings' unit a file shows; where it shows none, the vehicle's own
// (hours for an hour-based vehicle, miles otherwise).
FillUpColumns::Distances fileDistances(const FillUpColumns& columns, const AppState& state);

QString distanceName(FillUpColumns::Distances d);
QString volumeName(FillUpColumns::Volumes v);
// How the file's figures become the vehicle's miles and US gallons, in words.
QString conversionText(FillUpColumns::Distances d, FillUpColumns::Volumes v);

} // namespace FillUpImport

} // namespace mainapp
