#include "mainapp/csv/FillUpImport.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/Failure.h"
#include "data/Text.h"
#include "mainapp/csv/LastUsedRow.h"

#include <QFile>
#include <QFileInfo>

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

// A number of the file: its value and the text the program stores for it.
struct Figure {
    bool present = false;
    double value = 0;
    QString text;
};

} // namespace

FillUpFile ReadFillUpFile(const QByteArray& bytes)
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
    }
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

FillUpFile ReadFillUpFile(const QString& path)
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
    return ReadFillUpFile(bytes);
}

FillUpPlan PlanImport(const FillUpFile& file, const AppState& state, int tableRows,
                      std::optional<Distances> distances, std::optional<Volumes> volumes)
{
    FillUpPlan plan;
    plan.error = file.error;
    if (!plan.error.isEmpty())
        return plan;
    const FillUpColumns columns(file.header);
    plan.layout = columns.layout();
    plan.distances = distances.value_or(fileDistances(columns, state));
    plan.volumes = volumes.value_or(columns.volumes());
    for (int r = 0; r < FillUpColumns::RoleCount; ++r) {
        const auto role = static_cast<Role>(r);
        if (columns.has(role))
            plan.columnsFound.append(FillUpColumns::roleCaption(role) + QStringLiteral(": ") +
                                     shown(columns.name(role)));
    }

    const bool readings = columns.has(Role::StartReading) || columns.has(Role::EndReading) ||
                          columns.has(Role::Distance);
    const bool hourVehicle = state.settings.isHour();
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
    plan.dateOrder = FillUpValues::dateOrderOf(dates);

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

    for (const CsvRecord& r : file.records) {
        const auto skip = [&](const QString& reason) { plan.skipped.append({r.line, reason}); };
        if (r.unclosedQuote) {
            skip(QStringLiteral("a quote is not closed"));
            continue;
        }
        if (r.tooLong) {
            skip(QStringLiteral("the line is too long"));
            continue;
        }
        if (isEmptyRecord(r))
            continue;
        const QString dateText = field(r, Role::Date).trimmed();
        if (dateText.isEmpty()) {
            skip(QStringLiteral("no date"));
            continue;
        }
        const QDate date = FillUpValues::parseDate(dateText, plan.dateOrder, state.today());
        if (!date.isValid()) {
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

        const Figure start = convert(figures[Role::StartReading], distanceFactor, readingDecimals);
        const Figure end = convert(figures[Role::EndReading], distanceFactor, readingDecimals);
        const Figure distance = convert(figures[Role::Distance], distanceFactor, readingDecimals);
        const Figure gallons = convert(figures[Role::Volume], volumeFactor, 3);
        const Figure unitPrice = convert(figures[Role::UnitPrice], 1 / volumeFactor, 3);
        const Figure& total = figures[Role::TotalCost];
        if (!start.present && !end.present && !distance.present && !gallons.present) {
            skip(QStringLiteral("no readings and no fuel amount"));
            continue;
        }

        FillUpRow row;
        row.line = r.line;
        row.date = date;
        row.fields[0] = Text::shortDate(date);
        row.fields[1] = start.text;
        row.fields[2] = end.text;
        row.fields[3] = gallons.text;
        QStringList notes;
        const QString written = FillUpValues::storableText(field(r, Role::Notes));
        if (!written.isEmpty())
            notes.append(written);
        if (unitPrice.present) {
            row.fields[4] = unitPrice.text;
        } else if (total.present && gallons.present && gallons.value > 0) {
            row.fields[4] = rounded(total.value / gallons.value, 3);
        } else if (total.present) {
            // No gallons to share the cost over: the cost stays in the notes.
            notes.append(QStringLiteral("total ") + total.text);
        }
        const bool partial =
            (columns.has(Role::Partial) && FillUpValues::isYes(field(r, Role::Partial))) ||
            (columns.has(Role::Full) && !field(r, Role::Full).trimmed().isEmpty() &&
             !FillUpValues::isYes(field(r, Role::Full)));
        if (partial)
            notes.append(QStringLiteral("partial"));
        if (columns.has(Role::Missed) && FillUpValues::isYes(field(r, Role::Missed)))
            notes.append(QStringLiteral("missed fill-up"));
        row.fields[5] = notes.join(QStringLiteral("; "));
        // The distance since the fill-up before gives the start reading when
        // the file has none (the chain below fills in the rest).
        if (!start.present && end.present && distance.present)
            row.fields[1] = rounded(end.value - distance.value, readingDecimals);
        if (!end.present && distance.present) {
            if (start.present)
                row.fields[2] = rounded(start.value + distance.value, readingDecimals);
            else
                row.fields[2] = QStringLiteral("+") + distance.text;
        }
        plan.rows.append(row);
    }

    std::stable_sort(plan.rows.begin(), plan.rows.end(),
                     [](const FillUpRow& a, const FillUpRow& b) { return a.date < b.date; });

    // An odometer-only file: each start reading is the end reading of the
    // row before, as the x key copies it; the first one continues the table.
    const int last = LastUsedRow(state.CategoryData);
    QString previousEnd;
    if (last > 0 && Text::isNumeric(state.CategoryData.text(3, last)))
        previousEnd = state.CategoryData.text(3, last).trimmed();
    for (FillUpRow& row : plan.rows) {
        QString& start = row.fields[1];
        QString& end = row.fields[2];
        if (end.startsWith(QLatin1Char('+'))) {
            // Only the distance driven: it counts from the reading before.
            const double driven = Text::value(end.mid(1));
            if (previousEnd.isEmpty()) {
                end.clear();
            } else {
                start = previousEnd;
                end = rounded(Text::value(previousEnd) + driven, readingDecimals);
            }
        } else if (start.isEmpty() && !end.isEmpty()) {
            start = previousEnd;
        }
        if (!end.isEmpty())
            previousEnd = end;
    }

    plan.firstRow = last + 1;
    const int room = std::max(0, std::min(tableRows, CategoryTable::Rows) - last);
    plan.fitting = std::min(static_cast<int>(plan.rows.size()), room);
    return plan;
}

int ApplyImport(const FillUpPlan& plan, AppState& state)
{
    if (!plan.error.isEmpty())
        return 0;
    CategoryTable& data = state.CategoryData;
    // Below the last row in use, whatever happened since the plan was made:
    // no row the user has is ever written over.
    const int first = LastUsedRow(data) + 1;
    const int count = std::min(plan.fitting, CategoryTable::Rows - first + 1);
    for (int i = 0; i < count; ++i) {
        const FillUpRow& row = plan.rows.at(i);
        const int r = first + i;
        for (int f = 1; f <= 6; ++f) {
            const QString& text = row.fields.at(static_cast<size_t>(f - 1));
            if (text.isEmpty())
                data(f, r).clear();
            else
                data(f, r).setText(text);
        }
        data(7, r).clear();
        data(8, r).clear();
    }
    if (count > 0) {
        state.CategoryRowCount = std::max(state.CategoryRowCount, first + count - 1);
        state.DataChanged = 1;
    }
    return count;
}

Distances fileDistances(const FillUpColumns& columns, const AppState& state)
{
    if (!columns.distancesNamed() && state.settings.isHour())
        return Distances::Hours;
    return columns.distances();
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
