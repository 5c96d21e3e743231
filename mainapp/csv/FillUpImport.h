#pragma once

#include "data/FuelEconomy.h"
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
    // The units a table of the vehicle states by code (Fuelio's "## Vehicle"
    // table: DistUnit and FuelUnit), and the words that say where.
    std::optional<FillUpColumns::Distances> statedDistances;
    std::optional<FillUpColumns::Volumes> statedVolumes;
    QString distancesStatedBy;
    QString volumesStatedBy;
};

// Where the preview's unit comes from: a code of the file, the name of the
// column, or a guess the user is asked to check.
enum class UnitSource { Stated, Named, Assumed };

// What the user can change in the preview.
struct ImportChoices {
    enum class Backwards { LeaveStartEmpty, Skip };
    std::optional<FillUpColumns::Distances> distances;
    std::optional<FillUpColumns::Volumes> volumes;
    // Only used where no date of the file settles the order.
    std::optional<FillUpValues::DateOrder> dateOrder;
    // A reading below the one before it.
    Backwards backwards = Backwards::LeaveStartEmpty;
    // Rows equal to a row already in the table.
    bool keepDuplicates = false;
};

// One fill-up as it will be stored: fields 1 to 6 of a fuel row and its mark
// (field 7).
struct FillUpRow {
    int line = 0;
    QDate date;
    std::array<QString, 6> fields;
    FuelEconomy::Mark mark = FuelEconomy::Mark::Full;
    // Why the row is flagged in the preview (a reading that goes backwards,
    // a duplicate, no distance), empty when it is not.
    QString remark;
    bool backwards = false;
    bool duplicate = false;
    // Taken by Import: false for a duplicate not kept and a backwards row
    // the user skips.
    bool included = true;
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
    UnitSource distanceSource = UnitSource::Assumed;
    UnitSource volumeSource = UnitSource::Assumed;
    FillUpValues::DateOrder dateOrder = FillUpValues::DateOrder::MonthFirst;
    // No date of the file settles the order: it is a guess from the days
    // between fill-ups, and the dates each order gives are shown.
    bool dateOrderAssumed = false;
    QString monthFirstDates;
    QString dayFirstDates;
    // "Date: fuelup_date" for each column found.
    QStringList columnsFound;
    // Every row that can be imported, in date order, those left out by the
    // choices included (they show why).
    QList<FillUpRow> rows;
    QList<SkippedRow> skipped;
    int backwards = 0;
    int duplicates = 0;
    int withoutDistance = 0;
    // The table row the first included one goes to and how many included
    // rows fit below the rows there (the table's own row count is the limit).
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
FillUpFile readFillUpFile(const QByteArray& bytes);
// Reads the file at `path`; raises a Failure when it cannot be read or is
// larger than CsvReader::MaxFileBytes.
FillUpFile readFillUpFile(const QString& path);

// The plan for the fuel rows in state.CategoryData, with the units the file
// shows unless `distances` or `volumes` say otherwise. `tableRows` is the
// number of rows the main table offers.
FillUpPlan planImport(const FillUpFile& file, const AppState& state, int tableRows,
                      const ImportChoices& choices = {});

// Appends the included rows that fit after the last used row of the fuel
// table in memory and sets DataChanged; nothing is written to a file.
// Returns the number of rows appended.
int applyImport(const FillUpPlan& plan, AppState& state);

// The readings' unit a file states or shows; where it does neither, the
// vehicle's own (hours for an hour-based vehicle, miles otherwise).
FillUpColumns::Distances fileDistances(const FillUpFile& file, const AppState& state);
FillUpColumns::Volumes fileVolumes(const FillUpFile& file);
UnitSource distanceSource(const FillUpFile& file);
UnitSource volumeSource(const FillUpFile& file);

// The price per gallon, with as few decimals from 3 on as make `gallons`
// times it the file's total to the cent.
QString priceForTotal(double total, double gallons);

QString distanceName(FillUpColumns::Distances d);
QString volumeName(FillUpColumns::Volumes v);
// How the file's figures become the vehicle's miles and US gallons, in words.
QString conversionText(FillUpColumns::Distances d, FillUpColumns::Volumes v);

} // namespace FillUpImport

} // namespace mainapp
