// LoadColumnWidths on any "RUVEX3CW.DAT": every width ends up between 1 and
// 150 (or is the default), and a clean load saved and loaded again gives the
// same widths.
#include "data/ColumnWidths.h"
#include "data/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {
void checkRange(const ColumnWidthTable& widths)
{
    for (int k = 1; k <= 8; ++k) {
        for (int c = 1; c <= 9; ++c) {
            if (widths(k, c) < 1 || widths(k, c) > 150)
                Fuzz::fail("width out of range", QString::number(widths(k, c)));
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);

    Fuzz::Session& first = Fuzz::session(0);
    const int rc = LoadColumnWidths(first.state, input);
    Fuzz::checkOutcome("LoadColumnWidths", rc, first.box);
    checkRange(first.state.ColumnWidths);
    if (rc != 0)
        return 0;
    first.state.CurrentCategory = 1;
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveColumnWidths", SaveColumnWidths(first.state, saved), first.box);
    if (!first.box.texts.isEmpty())
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());

    Fuzz::Session& second = Fuzz::session(1);
    // Start from other widths, so a load that changed nothing shows.
    for (int k = 1; k <= 8; ++k)
        for (int c = 1; c <= 9; ++c)
            second.state.ColumnWidths(k, c) = 151;
    Fuzz::checkOutcome("second LoadColumnWidths", LoadColumnWidths(second.state, back), second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the saved file does not load");
    for (int k = 1; k <= 8; ++k) {
        for (int c = 1; c <= 9; ++c) {
            if (first.state.ColumnWidths(k, c) != second.state.ColumnWidths(k, c))
                Fuzz::fail("width changed");
        }
    }
    return 0;
}
