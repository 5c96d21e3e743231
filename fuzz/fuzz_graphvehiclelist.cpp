// The graphing program's vehicle list readers on any file (as the list and as
// its column widths): each reports at most once, the widths stay within the
// limits the grid takes, every row can be selected or refused without harm,
// and nothing is written.
#include "data/FileExists.h"
#include "data/SettingsSlots.h"
#include "fuzz/FuzzSupport.h"
#include "graphs/logic/GraphState.h"
#include "graphs/vehicles/GraphVehicleList.h"

using namespace graphs;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::enterWorkDir(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::writeInput(VehicleListFiles::ListName, data, size);
    Fuzz::writeInput(VehicleListFiles::WidthsName, data, size);

    // A fresh state each run (a state cannot be copied).
    static Fuzz::RecordingBox box;
    box.texts.clear();
    GraphState state(box);
    state.today = [] { return QDate(2024, 6, 1); };

    ListColumnWidths widths = VehicleListFiles::DesignWidths;
    GraphVehicleList::loadWidths(state, widths);
    if (box.texts.size() > 1)
        Fuzz::fail("widths reported more than once");
    if (widths[0] < 4 || widths[0] > 38)
        Fuzz::fail("first width", QString::number(widths[0]));
    for (size_t c = 1; c < widths.size(); ++c) {
        if (widths.at(c) < 3 || widths.at(c) > 15)
            Fuzz::fail("width", QString::number(widths.at(c)));
    }

    box.texts.clear();
    VehicleTable table;
    GraphVehicleList::loadTable(state, table);
    if (box.texts.size() > 1)
        Fuzz::fail("list reported more than once");
    for (int row = 0; row <= VehicleTable::Rows + 1; ++row) {
        const QString before = state.settings[Slot::FileBaseName];
        if (GraphVehicleList::select(state, table, row)) {
            if (!usableBaseName(state.settings[Slot::FileBaseName]))
                Fuzz::fail("unusable base name selected", state.settings[Slot::FileBaseName]);
        } else if (state.settings[Slot::FileBaseName] != before) {
            Fuzz::fail("a refused row changed the vehicle");
        }
    }

    const QStringList files = QDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.size() != 2)
        Fuzz::fail("unexpected files", files.join(QStringLiteral(", ")));
    return 0;
}
