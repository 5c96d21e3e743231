// LoadCategory on any vehicle data file: a report or a clean load of at most
// 2000 rows whose date field is "m/d/yyyy" or no date; loading over a table
// full of other rows gives what loading into an empty one gives (none of them
// is left, also after a report); a clean load saved
// and loaded again gives the same rows, compacted (empty rows are not stored).
#include "data/CategoryFile.h"
#include "data/CategoryTable.h"
#include "data/Text.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int OtherRows[] = {1, 2, 3, 7, 50, 1999, 2000};

// Rows of all kinds, so the load has old texts to write over and to empty.
FieldValue otherField(int r, int f)
{
    switch ((r + f) % 4) {
    case 0:
        return FieldValue::text(QString(r * f % 97, u'x'));
    case 1:
        return FieldValue::number(r * 1.5 + f);
    case 2:
        return FieldValue::text(QStringLiteral("1/5/1995"));
    default:
        return FieldValue::text(QString(5000, u'y'));
    }
}

// The fields are built once and shared by every run's table, so filling it
// allocates no text.
void fillWithOtherRows(CategoryTable& table)
{
    static const std::vector<FieldValue> fields = [] {
        std::vector<FieldValue> all;
        for (int r : OtherRows)
            for (int f = 1; f <= CategoryTable::Fields; ++f)
                all.push_back(otherField(r, f));
        return all;
    }();
    size_t i = 0;
    for (int r : OtherRows)
        for (int f = 1; f <= CategoryTable::Fields; ++f)
            table(f, r) = fields[i++];
}

// The rows a load of `count` rows may have left anything in: those it read,
// the one after them and the rows filled before it. No other row held
// anything before the load, and a load writes no row past the one it stops in.
std::vector<int> rowsToCheck(int count)
{
    std::vector<int> rows;
    for (int r = 1; r <= std::min(count + 1, CategoryTable::Rows); ++r)
        rows.push_back(r);
    for (int r : OtherRows)
        if (r > count + 1)
            rows.push_back(r);
    return rows;
}

bool sameTable(const CategoryTable& a, const CategoryTable& b, const std::vector<int>& rows)
{
    for (int r : rows) {
        for (int f = 1; f <= CategoryTable::Fields; ++f) {
            if (!(a(f, r) == b(f, r)))
                return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);

    Fuzz::Session& first = Fuzz::session(0, true);
    first.state.settings[22] = QStringLiteral("FUZZ");
    fillWithOtherRows(first.state.CategoryData);
    const int rc = LoadCategory(first.state, 1, input);
    // A file of more rows than the table loads the first 2000 and says so.
    const bool limited = rc == 0 && first.box.texts.size() == 1 &&
                         first.box.texts.constFirst().contains(QStringLiteral(" are shown; "));
    if (!limited)
        Fuzz::checkOutcome("LoadCategory", rc, first.box);

    Fuzz::Session& empty = Fuzz::session(1, true);
    empty.state.settings[22] = QStringLiteral("FUZZ");
    Fuzz::Input again(data, size);
    const int emptyRc = LoadCategory(empty.state, 1, again);
    if (emptyRc != rc || empty.box.texts != first.box.texts ||
        empty.state.CategoryRowCount != first.state.CategoryRowCount)
        Fuzz::fail("loading over other rows ends differently");
    // Whatever the file, none of the rows held before is left.
    const std::vector<int> rows =
        rowsToCheck(std::max(first.state.CategoryRowCount, empty.state.CategoryRowCount));
    if (!sameTable(first.state.CategoryData, empty.state.CategoryData, rows))
        Fuzz::fail("loading over other rows gives other rows");
    if (rc != 0)
        return 0;
    first.box.texts.clear();
    const CategoryTable& a = first.state.CategoryData;
    if (first.state.CurrentCategory != 1 || first.state.CategoryRowCount < 0 ||
        first.state.CategoryRowCount > CategoryTable::Rows)
        Fuzz::fail("row count or category");
    std::vector<int> stored;
    for (int r : rows) {
        const FieldValue& date = a(1, r);
        if (r <= first.state.CategoryRowCount) {
            // A date is "m/d/yyyy"; what is no date stays as the file held it.
            const QDate d = Text::parseDate(date.toText(), QDate(2024, 6, 1));
            if (d.isValid() && date.toText() != Text::shortDate(d))
                Fuzz::fail("date field not normalised", Fuzz::describe(date));
        } else if (!a.rowEmpty(r, 9)) {
            Fuzz::fail("a row past the row count holds something");
        }
        if (!a.rowEmpty(r, 8))
            stored.push_back(r);
    }

    first.state.DataChanged = 1;
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveCategory", SaveCategory(first.state, saved), first.box);
    if (!first.box.texts.isEmpty() || first.state.DataChanged != 0)
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());

    Fuzz::Session& second = Fuzz::session(2, true);
    second.state.settings[22] = QStringLiteral("FUZZ");
    Fuzz::checkOutcome("second LoadCategory", LoadCategory(second.state, 1, back), second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the saved file does not load");
    const CategoryTable& b = second.state.CategoryData;
    if (second.state.CategoryRowCount != static_cast<int>(stored.size()))
        Fuzz::fail("rows lost or gained", QString::number(stored.size()) + QStringLiteral(" -> ") +
                                              QString::number(second.state.CategoryRowCount));
    for (size_t i = 0; i < stored.size(); ++i) {
        for (int f = 1; f <= 8; ++f)
            Fuzz::checkSame("field", a(f, stored[i]), b(f, static_cast<int>(i) + 1));
    }
    return 0;
}
