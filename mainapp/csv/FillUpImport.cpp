/*
 * Brings the fill-ups of another program's file into the fuel table in three steps. readFillUpFile
 * turns bytes into a header and records, planImport turns those into rows in the table's units
 * with remarks and counts, and applyImport copies the included rows into the table. The first two
 * leave the application's data alone, so a plan can be made again with other choices before
 * anything is written. A problem with the file's content travels in the error field, and
 * applyImport then writes nothing. Planning and applying both treat state.CategoryData as the fuel
 * table, so that category must be the one loaded.
 */
#include "mainapp/csv/FillUpImport.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/Failure.h"
#include "data/Text.h"
#include "data/Units.h"
#include "mainapp/csv/CsvExport.h"
#include "mainapp/csv/LastUsedRow.h"
#include "mainapp/logic/TableCells.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace mainapp {

namespace FillUpImport {

namespace {

using Role = FillUpColumns::Role;
using Distances = FillUpColumns::Distances;
using Volumes = FillUpColumns::Volumes;

constexpr int ShownLength = 30;
constexpr int HeaderSearch = 10;

// A marker is a record whose first field starts with "##" and whose other fields are blank. The
// second test accepts a marker line padded with delimiters, while a data record whose first field
// happens to begin with "##" stays data.
bool isSectionMarker(const CsvRecord& r)
{
    if (r.fields.isEmpty() || !r.fields.first().trimmed().startsWith(QLatin1String("##")))
        return false;
    for (qsizetype i = 1; i < r.fields.size(); ++i)
        if (!r.fields.at(i).trimmed().isEmpty())
            return false;
    return true;
}

QString sectionName(const CsvRecord& r)
{
    return r.fields.first().trimmed().mid(2).trimmed().toLower();
}

bool isEmptyRecord(const CsvRecord& r)
{
    for (const QString& f : r.fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

// A text of the file as the preview quotes it.
QString shown(const QString& text)
{
    QString t = FillUpValues::storableText(text);
    if (t.size() > ShownLength)
        t = t.left(ShownLength) + QStringLiteral("...");
    return t;
}

QString rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    if (r == 0)
        r = 0; // no "-0"
    return Text::numberText(r);
}

// Fuelio's "## Vehicle" table gives the units by code: DistUnit 0
// kilometres, 1 miles; FuelUnit 0 litres, 1 US gallons, 2 imperial gallons.
// A code it does not know leaves the unit to the column names.
void readVehicleUnits(const QList<CsvRecord>& records, FillUpFile& file)
{
    // A marker needs two records after it, the names and the values, so the loop stops two short
    // of the end. The first vehicle table decides and ends the search.
    for (qsizetype i = 0; i + 2 < records.size(); ++i) {
        if (!isSectionMarker(records.at(i)) ||
            sectionName(records.at(i)) != QLatin1String("vehicle"))
            continue;
        const QStringList& names = records.at(i + 1).fields;
        const QStringList& values = records.at(i + 2).fields;
        const auto code = [&](const char* name) {
            for (qsizetype c = 0; c < names.size() && c < values.size(); ++c)
                if (FillUpColumns::normalised(names.at(c)) == QLatin1String(name))
                    return values.at(c).trimmed();
            return QString();
        };
        const QString where = QStringLiteral(" in the \"## Vehicle\" table");
        const QString dist = code("distunit");
        if (dist == QLatin1String("0") || dist == QLatin1String("1")) {
            file.statedDistances = dist == QLatin1String("0") ? FillUpColumns::Distances::Kilometres
                                                              : FillUpColumns::Distances::Miles;
            file.distancesStatedBy = QStringLiteral("DistUnit ") + dist + where;
        }
        const QString fuel = code("fuelunit");
        if (fuel == QLatin1String("0") || fuel == QLatin1String("1") ||
            fuel == QLatin1String("2")) {
            file.statedVolumes = fuel == QLatin1String("0") ? FillUpColumns::Volumes::Litres
                                 : fuel == QLatin1String("1")
                                     ? FillUpColumns::Volumes::UsGallons
                                     : FillUpColumns::Volumes::ImperialGallons;
            file.volumesStatedBy = QStringLiteral("FuelUnit ") + fuel + where;
        }
        return;
    }
}

QString lines(int n)
{
    return n == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(n);
}

// A reading as the preview quotes it: the stored text, in the vehicle's unit.
QString readingAt(const QString& text, const QString& where)
{
    return text + QStringLiteral(" (") + where + QLatin1Char(')');
}

// Keys of the rows in the table, to know a row imported before: the date
// with the end reading, and the date with gallons and price.
struct TableKeys {
    QHash<QString, int> byReading;
    QHash<QString, int> byFuel;

    static QString number(const QString& text)
    {
        return QString::number(std::round(Text::value(text) * 1000));
    }
    static QString readingKey(const QDate& d, const QString& end)
    {
        return d.toString(Qt::ISODate) + QLatin1Char('|') + number(end);
    }
    static QString fuelKey(const QDate& d, const QString& gallons, const QString& price)
    {
        return d.toString(Qt::ISODate) + QLatin1Char('|') + number(gallons) + QLatin1Char('|') +
               number(price);
    }
    // The table row a row equals, 0 when none.
    int find(const FillUpRow& row) const
    {
        const QString& end = row.fields[2];
        // "+300" is a distance still to be counted from the reading before.
        if (!end.startsWith(QLatin1Char('+')) && Text::isNumeric(end)) {
            // A reading without a match does not settle the question: date, gallons and price are
            // still compared, which catches a row whose reading is missing from the table.
            const int r = byReading.value(readingKey(row.date, end));
            if (r > 0)
                return r;
        }
        if (!row.fields[3].isEmpty() && !row.fields[4].isEmpty())
            return byFuel.value(fuelKey(row.date, row.fields[3], row.fields[4]));
        return 0;
    }
};

// Indexes rows 1 to last once, so that looking for duplicates does not walk the table again for
// each imported row. Rows without a valid date get no key and can match nothing; where two rows
// share a key, insert keeps the later one.
TableKeys tableKeys(const AppState& state, int last)
{
    TableKeys keys;
    const CategoryTable& data = state.CategoryData;
    for (int r = 1; r <= last; ++r) {
        const QDate d = Text::parseDate(data.text(1, r), state.today());
        if (!d.isValid())
            continue;
        if (Text::isNumeric(data.text(3, r)))
            keys.byReading.insert(TableKeys::readingKey(d, data.text(3, r)), r);
        if (!data(4, r).isEmpty() && !data(5, r).isEmpty())
            keys.byFuel.insert(TableKeys::fuelKey(d, data.text(4, r), data.text(5, r)), r);
    }
    return keys;
}

// The order where no date settles it: the one whose fill-ups lie closer
// together, in the file's order (a week apart rather than months).
FillUpValues::DateOrder guessDateOrder(const QStringList& dates, const QDate& today)
{
    // Adds up the days between neighbouring valid dates. For 03/04/2024 and 10/04/2024, day first
    // gives 3 and 10 April, 7 days apart; month first gives 4 March and 4 October, 214 days apart,
    // so day first wins. Equal sums leave month first.
    const auto spread = [&](FillUpValues::DateOrder order) {
        qint64 total = 0;
        QDate before;
        for (const QString& text : dates) {
            const QDate d = FillUpValues::parseDate(text, order, today);
            if (!d.isValid())
                continue;
            if (before.isValid())
                total += std::abs(before.daysTo(d));
            before = d;
        }
        return total;
    };
    return spread(FillUpValues::DateOrder::DayFirst) < spread(FillUpValues::DateOrder::MonthFirst)
               ? FillUpValues::DateOrder::DayFirst
               : FillUpValues::DateOrder::MonthFirst;
}

// The first dates of the file as one order reads them.
QString datesIn(const QStringList& dates, FillUpValues::DateOrder order, const QDate& today)
{
    constexpr int Shown = 3;
    QStringList out;
    for (const QString& text : dates) {
        const QDate d = FillUpValues::parseDate(text, order, today);
        if (!d.isValid())
            continue;
        out.append(QLocale::c().toString(d, QStringLiteral("d MMM yyyy")));
        if (out.size() == Shown)
            break;
    }
    return out.join(QStringLiteral(", "));
}

// A number of the file: its value and the text the program stores for it.
struct Figure {
    bool present = false;
    double value = 0;
    QString text;
};

// The units of the program's own export in Imperial or Metric; none for
// US and for a mix of units no setting writes.
std::optional<Units::Conversion> ownExportUnits(Distances distances, Volumes volumes)
{
    const bool hour = distances == Distances::Hours;
    if (volumes == Volumes::Litres && distances != Distances::Miles)
        return Units::Conversion(Units::System::Metric, hour);
    if (volumes == Volumes::ImperialGallons && distances != Distances::Kilometres)
        return Units::Conversion(Units::System::Imperial, hour);
    return std::nullopt;
}

} // namespace

// Parses the file and finds its header. On failure error is set and header and records are not
// filled in; encoding and delimiter are known either way, and truncated tells that the reading
// stopped at the reader's limit.
FillUpFile readFillUpFile(const QByteArray& bytes)
{
    FillUpFile file;
    const CsvText decoded = CsvReader::decode(bytes);
    file.encoding = decoded.encoding;
    file.delimiter = CsvReader::guessDelimiter(decoded.text);
    QList<CsvRecord> records = CsvReader::parse(decoded.text, file.delimiter, &file.truncated);

    // A file of several tables ("## Vehicle", "## Log", "## Costs") keeps its
    // fill-ups in the "## Log" table.
    qsizetype begin = 0;
    qsizetype end = records.size();
    const bool sections = std::any_of(records.cbegin(), records.cend(), isSectionMarker);
    if (sections) {
        begin = -1;
        // begin stays -1 until the "## Log" marker is passed. The next marker after it, whatever
        // its name, closes the table, so records of a later table are not taken for fill-ups.
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (!isSectionMarker(records.at(i)))
                continue;
            if (begin >= 0) {
                end = i;
                break;
            }
            if (sectionName(records.at(i)) == QLatin1String("log"))
                begin = i + 1;
        }
        if (begin < 0) {
            file.error = QStringLiteral("The file has no \"## Log\" table of fill-ups.");
            return file;
        }
        readVehicleUnits(records, file);
    }
    // The header need not be the first record: titles above it are passed over until a record with
    // a date column turns up, within the first HeaderSearch records of the range. The records kept
    // start right below it and end before the next section.
    for (qsizetype i = begin; i < end && i < begin + HeaderSearch; ++i) {
        const FillUpColumns columns(records.at(i).fields);
        if (columns.has(FillUpColumns::Date)) {
            file.headerLine = records.at(i).line;
            file.header = records.at(i).fields;
            file.records = records.mid(i + 1, end - i - 1);
            return file;
        }
    }
    file.error = QStringLiteral("No column of dates was found in the file's header.");
    return file;
}

// A file that is missing or cannot be read raises a Failure, while one that is too large comes
// back with error set. The size is checked before reading, so a huge file is not loaded into
// memory first.
FillUpFile readFillUpFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        raiseFailure(QFileInfo::exists(path) ? FailureNumber::PathAccess
                                             : FailureNumber::FileNotFound);
    if (f.size() > CsvReader::MaxFileBytes) {
        FillUpFile file;
        file.error = QStringLiteral("The file is larger than %1 MB: it is no list of fill-ups.")
                         .arg(CsvReader::MaxFileBytes / (1024 * 1024));
        return file;
    }
    const QByteArray bytes = f.read(CsvReader::MaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        raiseFailure(FailureNumber::DeviceIO);
    return readFillUpFile(bytes);
}

// Builds the whole import without touching the table. The order is fixed: units and date order for
// the file, then each record on its own, then the sort by date, then a pass that finds duplicates
// and links each row to the reading before it. Records that cannot be used go to skipped with
// their line and reason; a problem with the whole file ends the plan early with error set.
FillUpPlan planImport(const FillUpFile& file, const AppState& state, int tableRows,
                      const ImportChoices& choices)
{
    FillUpPlan plan;
    plan.error = file.error;
    if (!plan.error.isEmpty())
        return plan;
    const FillUpColumns columns(file.header);
    plan.layout = columns.layout();
    // The user's choice comes before what the file says. The sources below still describe the
    // file, so they do not tell that a choice replaced its unit.
    plan.distances = choices.distances.value_or(fileDistances(file, state));
    plan.volumes = choices.volumes.value_or(fileVolumes(file));
    plan.distanceSource = distanceSource(file);
    plan.volumeSource = volumeSource(file);
    for (int r = 0; r < FillUpColumns::RoleCount; ++r) {
        const auto role = static_cast<Role>(r);
        if (columns.has(role))
            plan.columnsFound.append(FillUpColumns::roleCaption(role) + QStringLiteral(": ") +
                                     shown(columns.name(role)));
    }

    const bool readings = columns.has(Role::StartReading) || columns.has(Role::EndReading) ||
                          columns.has(Role::Distance);
    const bool hourVehicle = state.settings.isHour();
    // A mismatch matters just when the file has readings or distances; a file of dates, fuel and
    // prices is accepted for either sort of vehicle.
    if (readings && hourVehicle != (plan.distances == Distances::Hours)) {
        plan.error = hourVehicle ? QStringLiteral("This vehicle is measured in hours: the file's "
                                                  "readings must be hours as well.")
                                 : QStringLiteral("This vehicle is measured in miles: readings "
                                                  "in hours cannot be taken.");
        return plan;
    }

    const auto field = [&](const CsvRecord& r, Role role) {
        const int c = columns.column(role);
        return c >= 0 && c < r.fields.size() ? r.fields.at(c) : QString();
    };
    QStringList dates;
    for (const CsvRecord& r : file.records)
        dates.append(field(r, Role::Date));
    bool settled = false;
    plan.dateOrder = FillUpValues::dateOrderOf(dates, &settled);
    // choices.dateOrder counts in this case alone: an order the dates settle is not overruled. The
    // choice wins over the guess, and samples in both orders are kept so that the two can be
    // compared.
    if (plan.dateOrder == FillUpValues::DateOrder::MonthFirst && !settled) {
        plan.dateOrderAssumed = true;
        plan.dateOrder = choices.dateOrder.value_or(guessDateOrder(dates, state.today()));
        plan.monthFirstDates = datesIn(dates, FillUpValues::DateOrder::MonthFirst, state.today());
        plan.dayFirstDates = datesIn(dates, FillUpValues::DateOrder::DayFirst, state.today());
    }

    // A file whose readings rise from above 0 has no reading 0: such a field
    // is a reading left out.
    bool readingsAboveZero = false;
    for (const CsvRecord& r : file.records)
        for (Role role : {Role::StartReading, Role::EndReading})
            if (!readingsAboveZero && columns.has(role))
                readingsAboveZero =
                    FillUpValues::parseNumber(field(r, role), file.delimiter).value_or(0) > 0;

    // The factors turn a figure of the file into the table's unit by multiplication: 100 km times
    // 1 / 1.609344 is 62.1 miles, and 10 imperial gallons are 12.009 US gallons. Figures already
    // in the table's unit keep the factor 1.0, which convert compares exactly to leave their text
    // alone.
    const double distanceFactor =
        plan.distances == Distances::Kilometres ? 1 / KilometresPerMile : 1.0;
    double volumeFactor = 1.0;
    if (plan.volumes == Volumes::Litres)
        volumeFactor = 1 / LitresPerUsGallon;
    else if (plan.volumes == Volumes::ImperialGallons)
        volumeFactor = LitresPerImperialGallon / LitresPerUsGallon;
    const int readingDecimals = plan.distances == Distances::Hours ? 2 : 1;

    // A figure in the vehicle's units: the file's own text when no
    // conversion is needed, rounded to the table's decimals otherwise.
    const auto convert = [](const Figure& f, double factor, int decimals) {
        Figure out = f;
        if (f.present && factor != 1.0) {
            out.value = f.value * factor;
            out.text = rounded(out.value, decimals);
        }
        return out;
    };
    // The program's own export in other units writes each figure with the
    // digits that give the file's value back: it is taken back as a value
    // typed in those units is kept, so an export read again is the table
    // it came from, not one rounded to three decimals.
    const std::optional<Units::Conversion> own = plan.layout == QLatin1String("Ruvex")
                                                     ? ownExportUnits(plan.distances, plan.volumes)
                                                     : std::nullopt;
    const auto convertOwn = [&](const Figure& f, Units::Quantity quantity, double factor,
                                int decimals, int columnDecimals) {
        if (!own || !f.present)
            return convert(f, factor, decimals);
        // The value is read back from the stored text, so later sums work with the number the
        // table will hold.
        Figure out = f;
        out.text = own->storedText(quantity, f.text, columnDecimals);
        out.value = Text::value(out.text);
        return out;
    };
    const auto columnDecimals = [&](int column) {
        return Units::decimalsOf(Categories::mask(Categories::Fuel, column, hourVehicle));
    };

    // Each record ends as a row, as an entry in skipped or, when blank, as nothing. An unclosed
    // quote is reported first, since such a record swallowed the rest of the file and its field
    // count means nothing.
    for (const CsvRecord& r : file.records) {
        const auto skip = [&](const QString& reason) { plan.skipped.append({r.line, reason}); };
        if (r.unclosedQuote) {
            skip(QStringLiteral("the quote opened on line %1 is not closed: the %2 from line "
                                "%3 to the end of the file were not read")
                     .arg(r.quoteLine)
                     .arg(lines(r.lastLine - r.line + 1))
                     .arg(r.line));
            continue;
        }
        if (r.tooLong) {
            skip(QStringLiteral("the line is too long"));
            continue;
        }
        if (isEmptyRecord(r))
            continue;
        // No layout known here says how to read a record of another length:
        // its fields would land under the wrong columns.
        if (r.fields.size() != file.header.size()) {
            skip(QStringLiteral("%1 fields where the header has %2")
                     .arg(r.fields.size())
                     .arg(file.header.size()));
            continue;
        }
        const QString dateText = field(r, Role::Date).trimmed();
        if (dateText.isEmpty()) {
            skip(QStringLiteral("no date"));
            continue;
        }
        const QDate date = FillUpValues::parseDate(dateText, plan.dateOrder, state.today());
        if (!date.isValid()) {
            // Tells a date that would be valid in one of the two orders from a text that is no
            // date at all, so that the reason given fits.
            const bool orderOnly =
                plan.dateOrder == FillUpValues::DateOrder::Unclear &&
                (FillUpValues::parseDate(dateText, FillUpValues::DateOrder::MonthFirst,
                                         state.today())
                     .isValid() ||
                 FillUpValues::parseDate(dateText, FillUpValues::DateOrder::DayFirst, state.today())
                     .isValid());
            skip((orderOnly ? QStringLiteral("day and month order unclear: ")
                            : QStringLiteral("date not understood: ")) +
                 shown(dateText));
            continue;
        }

        std::array<Figure, FillUpColumns::RoleCount> figures{};
        bool refused = false;
        // One bad number drops the whole record rather than the one figure. The flag is needed
        // because a continue inside this inner loop would go on with the next role, not the next
        // record.
        for (Role role : {Role::StartReading, Role::EndReading, Role::Distance, Role::Volume,
                          Role::UnitPrice, Role::TotalCost}) {
            const QString text = field(r, role).trimmed();
            if (text.isEmpty())
                continue;
            Figure& f = figures[role];
            const std::optional<double> v =
                FillUpValues::parseNumber(text, file.delimiter, &f.text);
            if (!v) {
                skip(shown(columns.name(role)) + QStringLiteral(" is not a number: ") +
                     shown(text));
                refused = true;
                break;
            }
            f.present = true;
            f.value = *v;
        }
        if (refused)
            continue;
        QStringList remarks;
        for (Role role : {Role::StartReading, Role::EndReading}) {
            // Resetting the whole figure clears present as well, so the reading counts as missing
            // below and can be filled from the distance or from the row before.
            Figure& f = figures[role];
            if (f.present && f.value == 0 && readingsAboveZero) {
                f = Figure();
                remarks.append(shown(columns.name(role)) +
                               QStringLiteral(" 0 taken as no reading"));
            }
        }

        const Figure start = convertOwn(figures[Role::StartReading], Units::Quantity::Reading,
                                        distanceFactor, readingDecimals, columnDecimals(2));
        const Figure end = convertOwn(figures[Role::EndReading], Units::Quantity::Reading,
                                      distanceFactor, readingDecimals, columnDecimals(3));
        const Figure distance = convert(figures[Role::Distance], distanceFactor, readingDecimals);
        const Figure gallons = convertOwn(figures[Role::Volume], Units::Quantity::Volume,
                                          volumeFactor, 3, columnDecimals(4));
        // A price per volume moves the other way, hence the inverse factor: 1.50 per litre becomes
        // 1.50 times 3.785411784, or 5.678 per US gallon.
        const Figure unitPrice =
            convertOwn(figures[Role::UnitPrice], Units::Quantity::PricePerVolume, 1 / volumeFactor,
                       3, columnDecimals(5));
        const Figure& total = figures[Role::TotalCost];
        if (!start.present && !end.present && !distance.present && !gallons.present) {
            skip(QStringLiteral("no readings and no fuel amount"));
            continue;
        }

        FillUpRow row;
        row.line = r.line;
        row.date = date;
        // fields holds the table's columns 1 to 6, each at an index one lower: date, start, end,
        // gallons, price, notes. applyImport and TableKeys rely on these positions.
        row.fields[0] = Text::shortDate(date);
        row.fields[1] = start.text;
        row.fields[2] = end.text;
        row.fields[3] = gallons.text;
        QStringList notes;
        QString written = FillUpValues::storableText(field(r, Role::Notes));
        // Ruvex's own export puts an apostrophe before a text a spreadsheet
        // would run as a formula; the table holds the text without it.
        if (plan.layout == QLatin1String("Ruvex") && written.size() > 1 &&
            written.front() == QLatin1Char('\'') &&
            CsvExport::spreadsheetText(written.mid(1)) == written)
            written.remove(0, 1);
        if (!written.isEmpty())
            notes.append(written);
        if (unitPrice.present) {
            row.fields[4] = unitPrice.text;
        } else if (total.present && gallons.present && gallons.value > 0) {
            // Uses the gallons as stored, not the unrounded value, because the price has to give
            // the total back with the number the table holds.
            row.fields[4] = priceForTotal(total.value, Text::value(gallons.text));
        } else if (total.present) {
            // No gallons to share the cost over: the cost stays in the notes.
            notes.append(QStringLiteral("total ") + total.text);
        }
        // The two columns say opposite things. An empty field in the Full column says nothing and
        // does not make the fill-up partial; a filled one that is not a yes does.
        const bool partial =
            (columns.has(Role::Partial) && FillUpValues::isYes(field(r, Role::Partial))) ||
            (columns.has(Role::Full) && !field(r, Role::Full).trimmed().isEmpty() &&
             !FillUpValues::isYes(field(r, Role::Full)));
        if (partial)
            notes.append(QStringLiteral("partial"));
        const bool missed =
            columns.has(Role::Missed) && FillUpValues::isYes(field(r, Role::Missed));
        if (missed)
            notes.append(QStringLiteral("missed fill-up"));
        // A partial fill-up after a missed one has no known span either way:
        // the missed one decides. Ruvex's own column says it in a word.
        if (partial)
            row.mark = FuelEconomy::Mark::Partial;
        if (missed)
            row.mark = FuelEconomy::Mark::AfterMissed;
        if (columns.has(Role::Mark)) {
            const QString word = field(r, Role::Mark).trimmed();
            for (const auto mark : {FuelEconomy::Mark::Partial, FuelEconomy::Mark::AfterMissed})
                if (word.compare(TableCells::markCaption(mark), Qt::CaseInsensitive) == 0)
                    row.mark = mark;
        }
        row.fields[5] = notes.join(QStringLiteral("; "));
        // The distance since the fill-up before gives the start reading when
        // the file has none (the chain below fills in the rest).
        if (!start.present && end.present && distance.present)
            row.fields[1] = rounded(end.value - distance.value, readingDecimals);
        // A missing end is start plus distance, such as 12000 and 300 giving 12300. With no start
        // either, "+300" is left as a message to the linking pass below, which replaces or clears
        // it before the row can reach the table.
        if (!end.present && distance.present) {
            if (start.present)
                row.fields[2] = rounded(start.value + distance.value, readingDecimals);
            else
                row.fields[2] = QStringLiteral("+") + distance.text;
        }
        row.remark = remarks.join(QStringLiteral("; "));
        plan.rows.append(row);
    }

    // The pass below compares each row with the one before it in time, so the sort has to come
    // first. Rows of one date keep the file's order.
    std::stable_sort(plan.rows.begin(), plan.rows.end(),
                     [](const FillUpRow& a, const FillUpRow& b) { return a.date < b.date; });

    // An odometer-only file: each start reading is the end reading of the
    // row before, as the x key copies it; the first one continues the table.
    // A reading below the one before is never chained: it is flagged, and
    // the row's start left empty or the row skipped, as the user chooses.
    const int last = lastUsedRow(state.CategoryData);
    // Built from the table alone, before the rows are looked at, so two equal rows within the file
    // are not marked as duplicates of each other.
    const TableKeys keys = tableKeys(state, last);
    QString previousEnd;
    QString previousWhere;
    // Walks up from the bottom to the last numeric end reading, passing over rows without one. If
    // there is none, previousEnd stays empty and the first imported row gets no start from the
    // table.
    for (int r = last; r >= 1 && previousEnd.isEmpty(); --r) {
        if (Text::isNumeric(state.CategoryData.text(3, r))) {
            previousEnd = state.CategoryData.text(3, r).trimmed();
            previousWhere = QStringLiteral("table row %1").arg(r);
        }
    }
    const bool skipBackwards = choices.backwards == ImportChoices::Backwards::Skip;
    // start and end are references, so changes here go straight into the row. previousEnd carries
    // the last usable reading from row to row: with 12000 in the table, end readings 12300 and
    // 12550 get the starts 12000 and 12300.
    for (FillUpRow& row : plan.rows) {
        QString& start = row.fields[1];
        QString& end = row.fields[2];
        QStringList remarks;
        if (!row.remark.isEmpty())
            remarks.append(row.remark);
        const auto note = [&](const QString& text) { remarks.append(text); };
        // This comes before the linking, while a distance still to be counted can be told by its
        // "+". A kept duplicate goes on through the checks below like a new row.
        if (const int twin = keys.find(row); twin > 0) {
            row.duplicate = true;
            row.included = choices.keepDuplicates;
            note(QStringLiteral("the same as table row %1: ").arg(twin) +
                 (row.included ? QStringLiteral("kept") : QStringLiteral("left out")));
        }
        if (!row.included) {
            // Its reading is in the table already: the next row counts from it.
            if (!end.startsWith(QLatin1Char('+')) && Text::isNumeric(end)) {
                previousEnd = end;
                previousWhere = QStringLiteral("line %1").arg(row.line);
            }
            row.remark = remarks.join(QStringLiteral("; "));
            continue;
        }
        QString backwards;
        if (end.startsWith(QLatin1Char('+'))) {
            // Only the distance driven: it counts from the reading before.
            const double driven = Text::value(end.mid(1));
            if (previousEnd.isEmpty()) {
                // With nothing to count from, a distance cannot become a reading: the end is
                // cleared, and the row is noted below as having no readings.
                end.clear();
            } else {
                start = previousEnd;
                end = rounded(Text::value(previousEnd) + driven, readingDecimals);
            }
        } else if (!end.isEmpty() && !start.isEmpty() && Text::value(end) < Text::value(start)) {
            // The order of these tests matters: a row's own two readings are compared first, then
            // its start with the reading before, and a missing start is filled in last, once
            // nothing contradicts it. A start above the reading before is accepted as it is, gap
            // included.
            backwards = QStringLiteral("the reading %1 is below its start %2").arg(end, start);
        } else if (!start.isEmpty() && !previousEnd.isEmpty() &&
                   Text::value(start) < Text::value(previousEnd)) {
            backwards = QStringLiteral("the start %1 is below the reading %2")
                            .arg(start, readingAt(previousEnd, previousWhere));
        } else if (start.isEmpty() && !end.isEmpty() && !previousEnd.isEmpty()) {
            if (Text::value(end) < Text::value(previousEnd))
                backwards = QStringLiteral("the reading %1 is below the reading %2")
                                .arg(end, readingAt(previousEnd, previousWhere));
            else
                start = previousEnd;
        }
        // Take 50000 in the table and end readings of 120 and 430. Leaving the start empty makes
        // 120 the reading to count from, so 430 gets the start 120. Skipping leaves 50000 in
        // place, so 430 is below it as well and is skipped too.
        if (!backwards.isEmpty()) {
            row.backwards = true;
            ++plan.backwards;
            if (skipBackwards) {
                row.included = false;
                note(backwards + QStringLiteral(": skipped"));
            } else {
                start.clear();
                note(backwards + QStringLiteral(": start left empty"));
            }
        }
        if (row.included && (start.isEmpty() || end.isEmpty())) {
            ++plan.withoutDistance;
            note((start.isEmpty() && end.isEmpty() ? QStringLiteral("no readings")
                  : start.isEmpty()                ? QStringLiteral("no start reading")
                                                   : QStringLiteral("no end reading")) +
                 QStringLiteral(": no distance, economy or cost per mile"));
        }
        if (!end.isEmpty() && row.included) {
            previousEnd = end;
            previousWhere = QStringLiteral("line %1").arg(row.line);
        }
        row.remark = remarks.join(QStringLiteral("; "));
    }
    for (const FillUpRow& row : plan.rows)
        if (row.duplicate)
            ++plan.duplicates;

    plan.firstRow = last + 1;
    // With a limit of 100 rows, 95 in use and 8 rows included, room and fitting are both 5, and
    // the earliest five by date go in. The outer max gives 0 rather than a negative number when
    // the table is past the limit.
    const int room = std::max(0, std::min(tableRows, CategoryTable::Rows) - last);
    const auto included = static_cast<int>(std::count_if(
        plan.rows.cbegin(), plan.rows.cend(), [](const FillUpRow& row) { return row.included; }));
    plan.fitting = std::min(included, room);
    return plan;
}

// Returns the number of rows written, which can be below the plan's fitting when the table has
// grown since. 0 means that neither the table nor its change flag was touched.
int applyImport(const FillUpPlan& plan, AppState& state)
{
    if (!plan.error.isEmpty())
        return 0;
    CategoryTable& data = state.CategoryData;
    // Below the last row in use, whatever happened since the plan was made:
    // no row the user has is ever written over.
    const int first = lastUsedRow(data) + 1;
    const int count = std::min(plan.fitting, CategoryTable::Rows - first + 1);
    qsizetype next = 0;
    for (int i = 0; i < count; ++i) {
        // Rows left out stand between the others and are stepped over. The loop needs no end
        // check, as count is at most fitting and fitting at most the number of included rows.
        while (!plan.rows.at(next).included)
            ++next;
        const FillUpRow& row = plan.rows.at(next++);
        const int r = first + i;
        // Table columns count from 1, fields from 0. An empty field clears its cell, so nothing
        // left behind in that row shows through.
        for (int f = 1; f <= 6; ++f) {
            const QString& text = row.fields.at(static_cast<size_t>(f - 1));
            if (text.isEmpty())
                data(f, r).clear();
            else
                data(f, r).setText(text);
        }
        if (row.mark == FuelEconomy::Mark::Full)
            data(7, r).clear();
        else
            data(7, r).setText(FuelEconomy::textOf(row.mark));
        data(8, r).clear();
    }
    if (count > 0) {
        // Takes the larger of the two, so a table that shows more rows than are filled does not
        // shrink.
        state.CategoryRowCount = std::max(state.CategoryRowCount, first + count - 1);
        state.DataChanged = 1;
    }
    return count;
}

// Tries the sources in turn: a stated unit, a unit in the reading names, hours for a vehicle
// measured in hours, and last the guess or default of the names. A bare "odometer" column is
// therefore read as hours for such a vehicle and as miles for another, unless other columns hint
// at kilometres.
Distances fileDistances(const FillUpFile& file, const AppState& state)
{
    if (file.statedDistances)
        return *file.statedDistances;
    const FillUpColumns columns(file.header);
    if (!columns.distancesNamed() && state.settings.isHour())
        return Distances::Hours;
    return columns.distances();
}

Volumes fileVolumes(const FillUpFile& file)
{
    return file.statedVolumes.value_or(FillUpColumns(file.header).volumes());
}

// Follows the same order as fileDistances, so the label fits the unit; a default and a guess from
// other columns both count as Assumed.
UnitSource distanceSource(const FillUpFile& file)
{
    if (file.statedDistances)
        return UnitSource::Stated;
    return FillUpColumns(file.header).distancesNamed() ? UnitSource::Named : UnitSource::Assumed;
}

UnitSource volumeSource(const FillUpFile& file)
{
    if (file.statedVolumes)
        return UnitSource::Stated;
    return FillUpColumns(file.header).volumesNamed() ? UnitSource::Named : UnitSource::Assumed;
}

// Finds the price with the fewest decimals, from three up, that gives the total back to the cent.
// For 100.00 over 30 gallons, 3.333 gives 99.99, so a fourth decimal is tried, and 3.3333 gives
// 99.999, which rounds to 100.00. If eight decimals do not do it either, that last price is
// returned. gallons must not be 0, as the total is divided by it.
QString priceForTotal(double total, double gallons)
{
    constexpr int MostDecimals = 8;
    const double cents = std::round(total * 100);
    QString price;
    for (int decimals = 3; decimals <= MostDecimals; ++decimals) {
        price = rounded(total / gallons, decimals);
        if (std::round(gallons * Text::value(price) * 100) == cents)
            break;
    }
    return price;
}

QString distanceName(Distances d)
{
    switch (d) {
    case Distances::Kilometres:
        return QStringLiteral("Kilometres");
    case Distances::Hours:
        return QStringLiteral("Hours");
    case Distances::Miles:
        break;
    }
    return QStringLiteral("Miles");
}

QString volumeName(Volumes v)
{
    switch (v) {
    case Volumes::ImperialGallons:
        return QStringLiteral("Imperial gallons");
    case Volumes::Litres:
        return QStringLiteral("Litres");
    case Volumes::UsGallons:
        break;
    }
    return QStringLiteral("US gallons");
}

// Hours, miles and US gallons add no part, so a file in those units gets the fixed sentence. The
// factors here are written out as text and have to agree with the constants planImport uses.
QString conversionText(Distances d, Volumes v)
{
    QStringList parts;
    if (d == Distances::Kilometres)
        parts.append(QStringLiteral("readings: km \u00F7 1.609344 = miles"));
    if (v == Volumes::Litres)
        parts.append(QStringLiteral("fuel: litres \u00F7 3.785411784 = US gallons; price per "
                                    "litre \u00D7 3.785411784 = price per US gallon"));
    else if (v == Volumes::ImperialGallons)
        parts.append(QStringLiteral("fuel: imperial gallons \u00D7 4.54609 \u00F7 3.785411784 = "
                                    "US gallons; the price per gallon the other way round"));
    if (parts.isEmpty())
        return QStringLiteral("No conversion: the file's figures are stored as they are.");
    return QStringLiteral("Converted: ") + parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace FillUpImport

} // namespace mainapp
