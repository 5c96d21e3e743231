// The graphing program's start-up and category readers on any file: the input
// is the settings file, the fuel file and a second category file at once. Each
// reader reports at most once, the vehicle checks leave a usable vehicle or
// none, the loaded rows stay within the table with their dates normalised, and
// nothing is written.
#include "data/FileExists.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/VehicleList.h"
#include "fuzz/FuzzSupport.h"
#include "graphs/logic/GraphLoading.h"
#include "graphs/logic/GraphState.h"

using namespace graphs;

namespace {
void checkRows(const GraphState& state, const QDate& today)
{
    if (state.LoadedRowCount < 0 || state.LoadedRowCount > GraphState::MaxRows)
        Fuzz::fail("row count", QString::number(state.LoadedRowCount));
    for (int r = 1; r <= GraphState::MaxRows; ++r) {
        if (r > state.LoadedRowCount) {
            if (!state.LoadedRows.rowEmpty(r, GraphState::FieldCount))
                Fuzz::fail("a row past the count holds", state.loadedRow(r)[1]);
            continue;
        }
        const QString date = state.loadedRow(r)[1];
        if (!date.isEmpty() && Text::shortDate(Text::parseDate(date, today)) != date)
            Fuzz::fail("date not in its written form", date);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::enterWorkDir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::writeInput("RUVEX3DF.DAT", data, size);
    Fuzz::writeInput("TRUCK.DT1", data, size);
    Fuzz::writeInput("TRUCK.DT4", data, size);

    // A fresh state each run (a state cannot be copied).
    static Fuzz::RecordingBox box;
    box.texts.clear();
    GraphState state(box);
    const QDate today(2024, 6, 1);
    state.today = [today] { return today; };

    LoadSettings(state);
    if (box.texts.size() > 1)
        Fuzz::fail("settings reported more than once");
    startupVehicleChecks(state);
    const QString& base = state.settings[Slot::FileBaseName];
    if (!base.isEmpty() && !usableBaseName(base))
        Fuzz::fail("unusable base name kept", base);
    if (!base.isEmpty() && (state.settings[Slot::VehicleName].size() > 50 ||
                            (state.settings[Slot::Unit] != QLatin1String("Mile") &&
                             state.settings[Slot::Unit] != QLatin1String("Hour"))))
        Fuzz::fail("vehicle slots not normalised");
    initialiseRunState(state);

    // The loaders read the vehicle TRUCK whatever the settings named.
    state.settings[Slot::FileBaseName] = QStringLiteral("TRUCK");
    for (const int c : {1, 4, 6}) {
        try {
            LoadCategory(state, c);
        } catch (const Failure& f) {
            if (f.number != FailureNumber::InputPastEnd)
                Fuzz::fail("unexpected failure", f.text);
        }
        checkRows(state, today);
    }
    box.texts.clear();
    loadHighestMile(state);
    if (box.texts.size() > 1)
        Fuzz::fail("highest mile reported more than once");

    const QStringList files = QDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files != QStringList{"RUVEX3DF.DAT", "TRUCK.DT1", "TRUCK.DT4"})
        Fuzz::fail("unexpected files", files.join(QStringLiteral(", ")));
    return 0;
}
