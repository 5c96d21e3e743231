// LoadSettings on any "RUVEX3DF.DAT": a report or a clean load, and a clean
// load saved and loaded again gives the same 50 slots.
#include "data/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

// Settings that load without a report are saved to memory and read into a second session, then
// compared slot by slot. A reported load ends the run at once, with no demand on what the slots
// then hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);

    Fuzz::Session& first = Fuzz::session(0);
    const int rc = LoadSettings(first.state, input);
    Fuzz::checkOutcome("LoadSettings", rc, first.box);
    if (rc != 0)
        return 0;
    // These slots are checked here because the round trip cannot judge them: a load that empties
    // them does so on both sides, whatever was saved.
    for (int slot = 40; slot <= 43; ++slot) {
        if (!first.state.settings[slot].isEmpty())
            Fuzz::fail("slots 40 to 43 not emptied");
    }
    Fuzz::Output saved;
    Fuzz::checkOutcome("SaveSettings", SaveSettings(first.state, saved), first.box);
    if (!first.box.texts.isEmpty())
        Fuzz::fail("the save failed");
    Fuzz::Input back(saved.data());

    Fuzz::Session& second = Fuzz::session(1);
    Fuzz::checkOutcome("second LoadSettings", LoadSettings(second.state, back), second.box);
    if (!second.box.texts.isEmpty())
        Fuzz::fail("the saved file does not load");
    // Slots count from 1, and each is wrapped as a text field so that checkSame can compare it.
    for (int slot = 1; slot <= Settings::SlotCount; ++slot)
        Fuzz::checkSame("slot", FieldValue::text(first.state.settings[slot]),
                        FieldValue::text(second.state.settings[slot]));
    return 0;
}
