/*
 * Sorts table rows by first computing an order and then moving the rows. For dates and numbers
 * writeKeys must run before keyOrder, which reads whatever the key field holds; textOrder needs no
 * keys. Both return row numbers counted from 1, which applyOrder takes as they are. Direction is
 * handled in the keys or in the text comparison, so applyOrder knows nothing of it.
 */
#include "mainapp/tools/SortKeys.h"

#include "data/Categories.h"
#include "data/CategoryTable.h"
#include "data/Text.h"
#include "data/Units.h"
#include "mainapp/tools/SortOptions.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace mainapp {

namespace SortKeys {

namespace {
const QDate DayZero(1800, 1, 1);

double directed(double key, int direction)
{
    // Negating the key instead of reversing the result leaves equal rows in their old order: 5 and
    // 9 become -5 and -9, and 9 comes first.
    return direction == SortOptions::Descending ? -key : key;
}

std::vector<int> rowNumbers(int rows)
{
    // Gives 1, 2, 3 and so on up to rows, or nothing for a count of zero or less.
    std::vector<int> order(static_cast<size_t>(std::max(rows, 0)));
    std::iota(order.begin(), order.end(), 1);
    return order;
}
} // namespace

double dateKey(const QString& text, int direction, const QDate& today, Notes& notes)
{
    const QDate d = Text::parseDate(text, today);
    if (!d.isValid()) {
        if (!text.isEmpty())
            notes.invalidDate = true;
        // Returned without directed(), which would turn it into minus infinity and put the row
        // first when descending.
        return Invalid;
    }
    // 1/2/1800 gives 1; dates before day zero give negative keys and still sort correctly.
    return directed(static_cast<double>(DayZero.daysTo(d)), direction);
}

double numberKey(const QString& text, int direction, Notes& notes)
{
    if (!Text::isNumeric(text)) {
        if (!text.isEmpty())
            notes.invalidNumber = true;
        return Invalid;
    }
    return directed(Text::value(text), direction);
}

double fuelKey(const CategoryTable& data, int row, int field, int direction,
               const Units::Conversion& units)
{
    const bool hour = units.hour();
    const auto single = [&](int f) { return static_cast<float>(data.value(f, row)); };
    // Zero or negative when the end reading is not above the start. Field 7 keeps such a value as
    // its key, while field 9 treats it as no figure.
    const float driven = single(3) - single(2);
    const float gallons = single(4);
    float figure = 0;
    switch (field) {
    case 7:
        figure = driven;
        break;
    case 8: {
        // Gallons per hour is the figure the hour table shows; miles per
        // gallon the mile table's.
        float e = -1;
        if (hour && driven > 0)
            e = gallons / driven;
        else if (!hour && gallons > 0)
            e = driven / gallons;
        // The starting -1 survives when the divisor is not positive. Written as a negation, the
        // test also rejects NaN, which would upset the sort's comparison.
        if (!(e >= 0))
            return Invalid;
        // Only litres per 100 km change the order (they are the reciprocal),
        // and an economy of 0 has none; the others are in proportion.
        if (units.lowerIsBetter()) {
            // The reciprocal swaps the order: 30 miles per gallon sorts before 20 when ascending.
            const std::optional<double> shown = units.shown(Units::Quantity::Economy, e);
            if (!shown)
                return Invalid;
            return directed(*shown, direction);
        }
        figure = e;
        break;
    }
    case 9:
        if (!(driven > 0))
            return Invalid;
        // 10 gallons at 3.00 over 300 miles cost 0.10 per mile.
        figure = gallons * single(5) / driven;
        break;
    default:
        return Invalid;
    }
    return directed(static_cast<double>(figure), direction);
}

void writeKeys(CategoryTable& data, int rows, int category, int kind, int field, int direction,
               const Units::Conversion& units, const QDate& today, Notes& notes, int& row)
{
    const bool derived = SortOptions::isDerived(category, field);
    // The counter is the caller's variable, so it still names the row at hand if something throws.
    // After a full run it is rows + 1.
    for (row = 1; row <= rows; ++row) {
        double key = Invalid;
        if (kind == SortOptions::DateKind)
            key = dateKey(data.text(field, row), direction, today, notes);
        else if (derived)
            key = fuelKey(data, row, field, direction, units);
        else
            key = numberKey(data.text(field, row), direction, notes);
        // No stored option uses field 9, and fuelKey reads only fields 2 to 5, so the key
        // overwrites nothing the sort still needs.
        data(CategoryTable::Fields, row).setNumber(key);
    }
}

std::vector<int> keyOrder(const CategoryTable& data, int rows)
{
    // Entry 0 stays unused so that row numbers serve directly as indexes.
    std::vector<double> keys(static_cast<size_t>(std::max(rows, 0)) + 1);
    for (int r = 1; r <= rows; ++r)
        keys[static_cast<size_t>(r)] = data(CategoryTable::Fields, r).numberValue();
    std::vector<int> order = rowNumbers(rows);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    return order;
}

std::vector<int> textOrder(const CategoryTable& data, int rows, int field, int direction)
{
    std::vector<QString> texts(static_cast<size_t>(std::max(rows, 0)) + 1);
    for (int r = 1; r <= rows; ++r)
        texts[static_cast<size_t>(r)] = data.text(field, r).toUpper();
    std::vector<int> order = rowNumbers(rows);
    const auto text = [&](int r) -> const QString& { return texts[static_cast<size_t>(r)]; };
    // The operands are swapped rather than the result reversed, so rows with equal texts keep
    // their order here too. Empty texts come last when descending.
    if (direction == SortOptions::Descending)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return text(b) < text(a); });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return text(a) < text(b); });
    return order;
}

void applyOrder(CategoryTable& data, const std::vector<int>& order)
{
    using Row = std::array<FieldValue, CategoryTable::Fields>;
    // Rows go through a second buffer because writing in place would destroy rows still to be
    // moved. The order {3, 1, 2} puts old row 3 first, then 1, then 2. It must name each row once,
    // as a row's values are moved out when it is read.
    std::vector<Row> moved(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        FieldValue* from = data.row(order[k]);
        for (size_t f = 0; f < moved[k].size(); ++f)
            moved[k][f] = std::move(from[f]);
    }
    for (size_t k = 0; k < order.size(); ++k) {
        FieldValue* to = data.row(static_cast<int>(k) + 1);
        for (size_t f = 0; f < moved[k].size(); ++f)
            to[f] = std::move(moved[k][f]);
    }
}

} // namespace SortKeys

} // namespace mainapp
