// LoadVehicleList on any "RUVEX3VS.DAT": a report or a clean load, and a clean
// load saved and loaded again gives the same 100 rows.
#include "data/VehicleList.h"
#include "fuzz/FuzzSupport.h"

// Reads the input into one table, writes that table to memory and reads the result into another,
// then compares every field. Separate sessions keep the reports of the two loads apart, and a
// first load that reports ends the run before anything is saved.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);

    Fuzz::Session& first = Fuzz::session(0);
    VehicleTable a;
    const int rc = LoadVehicleList(first.state, a, input);
    Fuzz::checkOutcome("LoadVehicleList", rc, first.box);
    if (rc != 0)
        return 0;
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveVehicleList", SaveVehicleList(first.state, a, saved), first.box);
    if (!first.box.texts.isEmpty())
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());

    Fuzz::Session& second = Fuzz::session(1);
    VehicleTable b;
    // Text left in row 100 before the load shows whether the loader replaces the whole table: if
    // it skipped that row, the old text would differ from what the first table holds there.
    b.setText(100, 5, QStringLiteral("stale"));
    Fuzz::checkOutcome("second LoadVehicleList", LoadVehicleList(second.state, b, back),
                       second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the saved file does not load");
    for (int r = 1; r <= VehicleTable::Rows; ++r)
        for (int f = 1; f <= VehicleTable::Fields; ++f)
            Fuzz::checkSame("field", a(r, f), b(r, f));
    return 0;
}
