#include "mainapp/logic/TableCells.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"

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
} // namespace

QString CellValue(const AppState& state, int row, int column)
{
    if (state.FetchStopped)
        return QString();
    const CategoryTable& data = state.CategoryData;
    if (column < 7)
        return data.text(column, row);
    if (state.CurrentCategory == Categories::Maintenance && column <= 8)
        return data.text(column, row);
    if (state.CurrentCategory != Categories::Fuel)
        return QString();
    return FuelColumnValue(state, row, column);
}

QString FuelColumnValue(const AppState& state, int row, int column)
{
    const CategoryTable& data = state.CategoryData;
    const double driven = data.value(3, row) - data.value(2, row);
    if (column == 7)
        return driven != 0 ? Text::numberText(driven) : QString();

    const double gallons = data.value(4, row);
    if (column == 8) {
        if (state.settings.isHour())
            return driven > 0 ? Text::numberText(gallons / driven) : QString();
        if (gallons > 0)
            return Text::numberText(driven / gallons);
        return QString();
    }
    if (column == 9) {
        const double cost = gallons * data.value(5, row);
        return driven > 0 ? Text::numberText(cost / driven) : QString();
    }
    return QString();
}

KeyResult FilterKey(const AppState& state, int row, int column, bool editing, int key)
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
        r.text = state.settings[Slot::HighestReading];
        r.dataChanged = true;
    }

    if (category == Categories::Fuel && column == 2 && row > 1 && isX(key)) {
        r.key = 0;
        r.setText = true;
        r.text = state.CategoryData.text(3, row - 1);
        r.dataChanged = true;
        return r;
    }

    if (Categories::isNumericColumn(category, column)) {
        if ((key >= 32 && key <= 44) || key == 47 || key > 58)
            r.key = 0;
    }
    return r;
}

QString CheckCell(const AppState& state, int column, QString& text)
{
    const int category = state.CurrentCategory;
    if (text.isEmpty())
        return QString();
    if (Categories::isDateColumn(category, column)) {
        const QDate d = Text::parseDate(text, state.today());
        if (!d.isValid()) {
            text.clear();
            return QStringLiteral("Invalid date entry");
        }
        text = Text::shortDate(d);
    } else if (Categories::isNumericColumn(category, column)) {
        if (!Text::isNumeric(text)) {
            text.clear();
            return QStringLiteral("Invalid number format");
        }
    }
    return QString();
}

void StoreCell(AppState& state, int row, int column, const QString& text)
{
    if (state.FetchStopped || isComputedColumn(state, column))
        return;
    state.CategoryData(column, row) = FieldValue::text(text);
}

void DeleteRow(AppState& state, int row)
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
