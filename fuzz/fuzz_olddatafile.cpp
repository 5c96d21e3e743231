// The reader of the previous generation's data files on any bytes, from
// memory: at most 2000 rows of 6 fields whose field 1 is empty or
// "m/d/yyyy", input past the end as its only failure, the maintenance layout
// moving each field to its place, and the converted rows written as a current
// file loading back the same rows, compacted.
#include "data/CategoryFile.h"
#include "data/CategoryTable.h"
#include "data/Text.h"
#include "fuzz/FuzzSupport.h"
#include "mainapp/import/OldDataFile.h"

#include <vector>

using namespace mainapp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QDate today(2024, 6, 1);
    Fuzz::Session& first = Fuzz::session(0, true);
    CategoryTable& table = first.state.CategoryData;
    // The checks read through this one: a field reached through the other
    // counts as written to.
    const CategoryTable& view = table;
    table(9, CategoryTable::Rows) = FieldValue::text(QStringLiteral("stale"));
    int row = 0;
    bool failed = false;
    try {
        OldDataFile::readRows(bytes, table, today, row);
    } catch (const Failure& f) {
        if (f.number != FailureNumber::InputPastEnd)
            Fuzz::fail("wrong failure", QString::number(f.number));
        failed = true;
    }
    if (row < 0 || row > CategoryTable::Rows + 1)
        Fuzz::fail("row reached", QString::number(row));
    const int lastRead = failed ? row : row - 1;
    // The table holds nothing after the last row ever written to, so the
    // rows past the last one read are checked up to that row: the reader
    // has written to none of the others, the stale last row included.
    const int used = view.usedRows();
    if (!view(9, CategoryTable::Rows).isNothing())
        Fuzz::fail("the stale last row is left");
    for (int r = 1; r <= used; ++r) {
        if (r > lastRead) {
            if (!view.rowEmpty(r, 9))
                Fuzz::fail("a row past the last one read holds something");
            continue;
        }
        const FieldValue& date = view(1, r);
        if (!date.isText() ||
            (!date.textValue().isEmpty() &&
             Text::shortDate(Text::parseDate(date.textValue(), today)) != date.textValue()))
            Fuzz::fail("date field not normalised", Fuzz::describe(date));
        for (int f = OldDataFile::RowFields + 1; f <= CategoryTable::Fields; ++f)
            if (!view(f, r).isNothing())
                Fuzz::fail("a field past the sixth holds something");
    }

    static CategoryTable old;
    Fuzz::copyRows(view, old, used);
    int reached = 0;
    OldDataFile::toMaintenanceLayout(table, reached);
    if (view.usedRows() != used)
        Fuzz::fail("rows past the file's own were rearranged");
    const int to[] = {2, 4, 5, 6, 7, 8};
    for (int r = 1; r <= used; ++r) {
        if (!view(1, r).isNothing() || !view(3, r).isNothing() || !view(9, r).isNothing())
            Fuzz::fail("a maintenance field that stays empty holds something");
        for (int f = 1; f <= OldDataFile::RowFields; ++f)
            if (!(view(to[f - 1], r) == old(f, r)))
                Fuzz::fail("a field moved to the wrong place");
    }

    first.state.settings[22] = QStringLiteral("FUZZ");
    first.state.CurrentCategory = 2;
    std::vector<int> stored;
    for (int r = 1; r <= used; ++r)
        if (!view.rowEmpty(r, 8))
            stored.push_back(r);
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveCategory", SaveCategory(first.state, saved), first.box);
    if (!first.box.texts.isEmpty())
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());
    Fuzz::Session& second = Fuzz::session(1, true);
    second.state.settings[22] = QStringLiteral("FUZZ");
    Fuzz::checkOutcome("LoadCategory", LoadCategory(second.state, 2, back), second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the written file does not load");
    if (second.state.CategoryRowCount != static_cast<int>(stored.size()))
        Fuzz::fail("rows lost or gained");
    const CategoryTable& b = second.state.CategoryData;
    for (size_t i = 0; i < stored.size(); ++i) {
        for (int f = 2; f <= 8; ++f)
            Fuzz::checkSame("field", table(f, stored[i]), b(f, static_cast<int>(i) + 1));
    }
    return 0;
}
