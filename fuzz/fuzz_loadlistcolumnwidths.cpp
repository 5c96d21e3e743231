// LoadListColumnWidths on any "RUVEX3CC.DAT": a report that leaves the widths,
// or widths in range (4 to 38, then 3 to 15); a clean load saved and loaded
// again gives the same widths.
#include "data/VehicleList.h"
#include "fuzz/FuzzSupport.h"

// Feeds the input through a load, a save and a second load, using one session for the first two
// steps and another for the last, so nothing kept in the first state can help the second load. A
// non-zero return ends the run early, once the widths are known to be untouched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);

    // Five different values, each within its column's range, so a failed load that overwrote or
    // swapped even one of them shows.
    const ListColumnWidths before = {21, 11, 12, 13, 14};
    Fuzz::Session& first = Fuzz::session(0);
    ListColumnWidths a = before;
    const int rc = LoadListColumnWidths(first.state, a, input);
    Fuzz::checkOutcome("LoadListColumnWidths", rc, first.box);
    if (rc != 0) {
        if (a != before)
            Fuzz::fail("a failed load changed the widths");
        return 0;
    }
    if (!(a[0] >= 4 && a[0] <= 38))
        Fuzz::fail("column 1 out of range", QString::number(a[0]));
    for (size_t c = 1; c < a.size(); ++c) {
        if (!(a[c] >= 3 && a[c] <= 15))
            Fuzz::fail("column out of range", QString::number(a[c]));
    }
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveListColumnWidths", SaveListColumnWidths(first.state, a, saved),
                       first.box);
    if (!first.box.texts.isEmpty())
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());

    Fuzz::Session& second = Fuzz::session(1);
    // Zero lies outside both ranges, so a second load that left any width unset cannot match the
    // range-checked ones.
    ListColumnWidths b = {0, 0, 0, 0, 0};
    Fuzz::checkOutcome("second LoadListColumnWidths", LoadListColumnWidths(second.state, b, back),
                       second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the saved file does not load");
    if (a != b)
        Fuzz::fail("widths changed");
    return 0;
}
