// The reader of the previous generation's vehicle list on any bytes, from
// memory: it stops quietly at the end of the data, the rearranged rows hold a
// unit word and a file base name as texts, and the current list written from
// them loads back to the same 100 rows.
#include "data/VehicleList.h"
#include "fuzz/FuzzSupport.h"
#include "mainapp/import/OldVehicleList.h"

using namespace mainapp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    VehicleTable old;
    old.setText(100, 5, QStringLiteral("stale"));
    int row = 0;
    try {
        OldVehicleList::read(bytes, old, row);
    } catch (const Failure& f) {
        Fuzz::fail("the old list reader failed", f.text);
    }
    if (row < 1 || row > VehicleTable::Rows + 1)
        Fuzz::fail("row reached", QString::number(row));
    // Every row after the one the data ran out in holds nothing.
    for (int r = row + 1; r <= VehicleTable::Rows; ++r)
        for (int f = 1; f <= VehicleTable::Fields; ++f)
            if (!old(r, f).isNothing())
                Fuzz::fail("a row past the end holds something");

    VehicleTable table = old;
    int reached = 0;
    OldVehicleList::rearrange(table, reached);
    OldVehicleList::setUnitWords(table, reached);
    for (int r = 1; r <= VehicleTable::Rows; ++r) {
        const QString unit = table.text(r, 4);
        if (!table(r, 4).isText() || !table(r, 5).isText() ||
            (!unit.isEmpty() && unit != QLatin1String("Mile") && unit != QLatin1String("Hour")))
            Fuzz::fail("unit or file base name", Fuzz::describe(table(r, 4)));
        if (!(old(r, 1) == table(r, 1)) || !(old(r, 3) == table(r, 2)) ||
            !(old(r, 4) == table(r, 3)) || table.text(r, 5) != old.text(r, 2))
            Fuzz::fail("a field moved to the wrong place");
    }

    Fuzz::Session& first = Fuzz::session(0);
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveVehicleList", SaveVehicleList(first.state, table, saved), first.box);
    if (!first.box.texts.isEmpty())
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());
    Fuzz::Session& second = Fuzz::session(1);
    VehicleTable loaded;
    Fuzz::checkOutcome("LoadVehicleList", LoadVehicleList(second.state, loaded, back), second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the written list does not load");
    for (int r = 1; r <= VehicleTable::Rows; ++r)
        for (int f = 1; f <= VehicleTable::Fields; ++f)
            Fuzz::checkSame("field", table(r, f), loaded(r, f));
    return 0;
}
