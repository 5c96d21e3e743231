#include "mainapp/logic/TableCells.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/FuelEconomy.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"

#include <cmath>

namespace mainapp {

namespace TableCells {

namespace {
constexpr int Quote = 34;
constexpr int Apostrophe = 39;
constexpr int Blank = 32;

bool isX(int key)
{
    return key == 'x' || key == 'X';
}

bool isComputedColumn(const AppState& state, int column)
{
    return state.CurrentCategory == Categories::Fuel && column >= 7;
}

// The decimals the column's mask shows, which a typed value must keep.
int columnDecimals(const AppState& state, int column)
{
    return Units::decimalsOf(
        Categories::mask(state.CurrentCategory, column, state.settings.isHour()));
}

// A stored field in the units the user reads and types; the file's own text
// for a column that measures nothing.
QString shownField(const AppState& state, int row, int column)
{
    QString text = state.CategoryData.text(column, row);
    const Units::Conversion units = Units::Conversion::of(state.settings);
    const std::optional<Units::Quantity> quantity =
        Units::quantityOf(state.CurrentCategory, column);
    if (!quantity || units.isIdentity())
        return text;
    return units.shownText(*quantity, text, columnDecimals(state, column));
}

// The spans of the fuel rows, worked out once for all of them and kept until
// a field of the table changes: a screen of cells asks for each row's MPG,
// and every span needs every row.
struct SpanCache {
    quint64 identity = 0;
    quint64 changes = 0;
    QDate today;
    bool marked = false;
    std::vector<std::optional<FuelEconomy::Span>> spans;
};

const SpanCache& spansOf(const AppState& state)
{
    thread_local SpanCache cache;
    const CategoryTable& data = state.CategoryData;
    const QDate today = state.today();
    if (cache.identity != data.identity() || cache.changes != data.changes() ||
        cache.today != today) {
        const std::vector<FuelEconomy::FillUp> fillUps =
            FuelEconomy::fillUpsOf(data, data.usedRows(), today);
        cache.marked = FuelEconomy::anyMarked(fillUps);
        cache.spans = cache.marked ? FuelEconomy::spans(fillUps)
                                   : std::vector<std::optional<FuelEconomy::Span>>();
        cache.identity = data.identity();
        cache.changes = data.changes();
        cache.today = today;
    }
    return cache;
}
} // namespace

QString markCaption(FuelEconomy::Mark mark)
{
    switch (mark) {
    case FuelEconomy::Mark::Partial:
        return QStringLiteral("Partial");
    case FuelEconomy::Mark::AfterMissed:
        return QStringLiteral("Missed");
    case FuelEconomy::Mark::Full:
        break;
    }
    return QString();
}

FuelEconomy::Mark fillUpMark(const AppState& state, int row)
{
    if (state.CurrentCategory != Categories::Fuel || row < 1 || row > CategoryTable::Rows)
        return FuelEconomy::Mark::Full;
    return FuelEconomy::markOf(state.CategoryData.text(7, row));
}

bool holdsFillUp(const AppState& state, int row)
{
    return state.CurrentCategory == Categories::Fuel && row >= 1 && row <= CategoryTable::Rows &&
           !state.CategoryData.rowEmpty(row, 6);
}

bool setFillUpMark(AppState& state, int row, FuelEconomy::Mark mark)
{
    if (!holdsFillUp(state, row) || fillUpMark(state, row) == mark)
        return false;
    // A full fill-up holds nothing there, as every file before the marks.
    const QString text = FuelEconomy::textOf(mark);
    state.CategoryData(7, row) = text.isEmpty() ? FieldValue() : FieldValue::text(text);
    state.DataChanged = 1;
    return true;
}

QString cellValue(const AppState& state, int row, int column)
{
    if (state.FetchStopped)
        return QString();
    if (column < 7)
        return shownField(state, row, column);
    if (state.CurrentCategory == Categories::Maintenance && column <= 8)
        return shownField(state, row, column);
    if (state.CurrentCategory != Categories::Fuel)
        return QString();
    // A marked row says so where its economy would stand, which it has none.
    if (column == 8) {
        if (const FuelEconomy::Mark mark = fillUpMark(state, row); mark != FuelEconomy::Mark::Full)
            return markCaption(mark);
    }
    // Worked out in the file's units, then shown: Metric has no litres per
    // 100 km for an economy of 0 or below.
    const std::optional<Units::Quantity> quantity = Units::quantityOf(Categories::Fuel, column);
    const QString figure = fuelColumnValue(state, row, column);
    return quantity ? Units::Conversion::of(state.settings).shownFigure(*quantity, figure) : figure;
}

namespace {
// A figure too large for a double (readings of 1e308 and -1e308, say) is
// shown as nothing, and counts as nothing in the figures after it.
QString figureText(double figure)
{
    return std::isfinite(figure) ? Text::numberText(figure) : QString();
}
} // namespace

QString fuelColumnValue(const AppState& state, int row, int column)
{
    const CategoryTable& data = state.CategoryData;
    // Without both readings the row has no distance: never one made from
    // the whole odometer, nor an economy or a cost per mile from that.
    const std::optional<double> distance = FuelEconomy::distanceOf(data, row);
    if (!distance)
        return QString();
    double driven = *distance;
    if (!std::isfinite(driven))
        driven = 0;
    if (column == 7)
        return driven != 0 ? figureText(driven) : QString();

    double gallons = data.value(4, row);
    if (column == 8) {
        // The economy is worked out over the fill-up's span; without marks
        // in the table that is the row's own miles and gallons.
        if (const SpanCache& cache = spansOf(state); cache.marked) {
            const auto& span = cache.spans[static_cast<size_t>(row - 1)];
            if (!span)
                return QString();
            driven = span->miles;
            gallons = span->gallons;
        }
        if (state.settings.isHour())
            return driven > 0 ? figureText(gallons / driven) : QString();
        if (gallons > 0)
            return figureText(driven / gallons);
        return QString();
    }
    if (column == 9) {
        const double cost = gallons * data.value(5, row);
        return driven > 0 ? figureText(cost / driven) : QString();
    }
    return QString();
}

KeyResult filterKey(const AppState& state, int row, int column, bool editing, int key)
{
    KeyResult r;
    if (isComputedColumn(state, column) && key >= 32)
        return r;
    if (key == Quote)
        key = Apostrophe;
    r.key = key;

    // A key on its own changes nothing: Tab, Return or a character that is
    // typed and then escaped leave the rows as they are, and the edit a
    // character opens marks the table once it stores another text.
    if (!editing && key == Blank) {
        r.key = 0;
        r.startEdit = true;
        return r;
    }

    const int category = state.CurrentCategory;
    if (Categories::isDateColumn(category, column)) {
        if (isX(key)) {
            r.key = 0;
            r.setText = true;
            r.text = Text::shortDate(state.today());
            r.dataChanged = true;
            return r;
        }
        if ((key >= 32 && key <= 44) || key == 46 || key > 57)
            r.key = 0;
        return r;
    }

    const bool readingColumn =
        (category == Categories::Maintenance && (column == 3 || column == 4)) ||
        (category == Categories::Repairs && column == 2);
    if (readingColumn && isX(key) && state.settings.value(Slot::HighestReading) > 0) {
        r.setText = true;
        r.text = Units::Conversion::of(state.settings)
                     .shownText(Units::Quantity::Reading, state.settings[Slot::HighestReading],
                                columnDecimals(state, column));
        r.dataChanged = true;
    }

    if (category == Categories::Fuel && column == 2 && row > 1 && isX(key)) {
        r.key = 0;
        r.setText = true;
        r.text = shownField(state, row - 1, 3);
        r.dataChanged = true;
        return r;
    }

    if (Categories::isNumericColumn(category, column)) {
        if ((key >= 32 && key <= 44) || key == 47 || key > 58)
            r.key = 0;
    }
    return r;
}

QString checkCell(const AppState& state, int row, int column, QString& text)
{
    const int category = state.CurrentCategory;
    if (text.isEmpty())
        return QString();
    // A refused entry gives the cell back what it held before the edit, so a
    // slip of the finger never blanks a field that was filled.
    if (Categories::isDateColumn(category, column)) {
        const QDate d = Text::parseDate(text, state.today());
        if (!d.isValid()) {
            text = shownField(state, row, column);
            return QStringLiteral("Invalid date entry");
        }
        text = Text::shortDate(d);
    } else if (Categories::isNumericColumn(category, column)) {
        if (!Text::isNumeric(text)) {
            text = shownField(state, row, column);
            return QStringLiteral("Invalid number format");
        }
    }
    return QString();
}

void storeCell(AppState& state, int row, int column, const QString& text)
{
    if (state.FetchStopped || isComputedColumn(state, column))
        return;
    // An edit that comes back to the cell's own text keeps the field as it
    // was read (a number stays unquoted, nothing stays nothing).
    if (shownField(state, row, column) == text)
        return;
    // Typed in the units shown, kept in the file's.
    QString kept = text;
    if (const std::optional<Units::Quantity> quantity =
            Units::quantityOf(state.CurrentCategory, column))
        kept = Units::Conversion::of(state.settings)
                   .storedText(*quantity, text, columnDecimals(state, column));
    FieldValue& field = state.CategoryData(column, row);
    if (field.toText() == kept)
        return;
    field = FieldValue::text(kept);
}

void deleteRow(AppState& state, int row)
{
    CategoryTable& data = state.CategoryData;
    for (int k = row; k < CategoryTable::Rows; ++k)
        for (int f = 1; f <= 8; ++f)
            data(f, k) = data(f, k + 1);
    for (int f = 1; f <= 8; ++f)
        data(f, CategoryTable::Rows) = FieldValue();
    state.CategoryRowCount = std::max(0, state.CategoryRowCount - 1);
    state.DataChanged = 1;
}

} // namespace TableCells

} // namespace mainapp
