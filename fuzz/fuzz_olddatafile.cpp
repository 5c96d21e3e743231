// The reader of the previous generation's data files on any bytes, from
// memory: at most 2000 rows of 6 fields whose field 1 is empty or
// "m/d/yyyy", input past the end as its only failure, the maintenance layout
// moving each field to its place, and the converted rows written as a current
// file loading back the same rows, compacted.
#include "CategoryFile.h"
#include "CategoryTable.h"
#include "FuzzSupport.h"
#include "OldDataFile.h"
#include "Text.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QDate today(2024, 6, 1);
    Fuzz::Session& first = Fuzz::session(0, true);
    CategoryTable& table = first.state.CategoryData;
    table(9, 2000) = FieldValue::text(QStringLiteral("stale"));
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
    for (int r = 1; r <= CategoryTable::Rows; ++r) {
        if (r > lastRead) {
            if (!table.rowEmpty(r, 9))
                Fuzz::fail("a row past the last one read holds something");
            continue;
        }
        const FieldValue& date = table(1, r);
        if (!date.isText() ||
            (!date.textValue().isEmpty() &&
             Text::shortDate(Text::parseDate(date.textValue(), today)) != date.textValue()))
            Fuzz::fail("date field not normalised", Fuzz::describe(date));
        for (int f = OldDataFile::RowFields + 1; f <= CategoryTable::Fields; ++f)
            if (!table(f, r).isNothing())
                Fuzz::fail("a field past the sixth holds something");
    }

    const CategoryTable old = table;
    int reached = 0;
    OldDataFile::toMaintenanceLayout(table, reached);
    const int to[] = {2, 4, 5, 6, 7, 8};
    for (int r = 1; r <= CategoryTable::Rows; ++r) {
        if (!table(1, r).isNothing() || !table(3, r).isNothing() || !table(9, r).isNothing())
            Fuzz::fail("a maintenance field that stays empty holds something");
        for (int f = 1; f <= OldDataFile::RowFields; ++f)
            if (!(table(to[f - 1], r) == old(f, r)))
                Fuzz::fail("a field moved to the wrong place");
    }

    first.state.settings[22] = QStringLiteral("FUZZ");
    first.state.CurrentCategory = 2;
    std::vector<int> stored;
    for (int r = 1; r <= CategoryTable::Rows; ++r)
        if (!table.rowEmpty(r, 8))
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
