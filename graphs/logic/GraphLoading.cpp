#include "graphs/logic/GraphLoading.h"

#include "data/Categories.h"
#include "data/FieldReader.h"
#include "data/FileExists.h"
#include "data/OutputFile.h"
#include "data/SettingsFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/VehicleList.h"
#include "graphs/logic/GraphState.h"

#include <algorithm>

namespace graphs {

namespace {
constexpr int HeaderFields = 3;
constexpr int RowFields = 8;
constexpr int MaxNameLength = 50;

// The graphing program names its categories in full where the main program
// abbreviates ("Maintenance", not "Maint.").
const char* const defaultNames[Categories::Count] = {
    "Fuel", "Maintenance", "Repairs", "Insurance", "License", "Depreciation", "Washes", "Other"};

void applyDefaultNames(Settings& settings)
{
    for (int c = 1; c <= Categories::Count; ++c) {
        QString& name = settings[Slot::categoryTitle(c)];
        if (name.isEmpty())
            name = QString::fromLatin1(defaultNames[c - 1]);
    }
}

// The file of category c of the current vehicle, or nothing when slot 22
// cannot name a file in this folder.
QString categoryFile(const Settings& settings, int c)
{
    const QString& base = settings[Slot::FileBaseName];
    if (!UsableBaseName(base))
        return QString();
    return base + QStringLiteral(".DT") + QString::number(c);
}

// Rows `from` to `to`. No row after the loaded ones holds anything (a load
// empties the rows it does not keep), so emptying up to the loaded count
// costs the rows of the last file, not all 2000.
void emptyRows(GraphState& state, int from, int to)
{
    for (int r = from; r <= std::min(to, GraphState::MaxRows); ++r) {
        for (QString& field : state.LoadedRows[static_cast<size_t>(r)])
            field.clear();
    }
}
} // namespace

QString GraphDefaultCategoryName(int category)
{
    if (category < 1 || category > Categories::Count)
        return QString();
    return QString::fromLatin1(defaultNames[category - 1]);
}

void LoadSettings(GraphState& state)
{
    const QString name = QString::fromLatin1(SettingsFiles::SettingsName);
    int slot = 0;
    bool exists = false;
    try {
        exists = FileExists(name);
        if (!exists)
            return;
        FieldReader reader(readWholeFile(name));
        for (slot = 1; slot <= Settings::SlotCount; ++slot)
            state.settings[slot] = reader.readText();
        applyDefaultNames(state.settings);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading Ruvex defaults for graphing module"),
                          failure, 2, slot, exists ? -1 : 0);
        // A half-read file cannot be trusted to name the vehicle's files.
        state.settings[Slot::FileBaseName].clear();
        applyDefaultNames(state.settings);
    }
}

QString StartupVehicleChecks(GraphState& state)
{
    Settings& s = state.settings;
    const auto toNoVehicle = [&] {
        s[Slot::VehicleName].clear();
        s[Slot::FileBaseName].clear();
        return QStringLiteral("Ruvex Graphs");
    };
    try {
        // A name that cannot name a file of this folder (a path, a control
        // character) is no vehicle either, whatever its length.
        if (!UsableBaseName(s[Slot::FileBaseName]))
            return toNoVehicle();
        s[Slot::VehicleName].truncate(MaxNameLength);
        if (!Text::isDate(s[Slot::StartDate], state.today()))
            s[Slot::StartDate].clear();
        if (!Text::isNumeric(s[Slot::StartReading]))
            s[Slot::StartReading].clear();
        if (s[Slot::Unit] != QLatin1String("Hour"))
            s[Slot::Unit] = QStringLiteral("Mile");
        return QStringLiteral("Ruvex Graphs: ") + s[Slot::VehicleName];
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error setting graph startup defaults"), failure, 3, 0, 0);
        return toNoVehicle();
    }
}

void InitialiseRunState(GraphState& state)
{
    std::array<int, 22>& o = state.GraphOptions;
    o.fill(0);
    o[GraphOption::ThickLines] = 1;
    o[GraphOption::YOriginZero] = 1;
    o[GraphOption::StackedBars] = 1;

    const Settings& s = state.settings;
    const QDate today = state.today();
    const QDate start = Text::parseDate(s[Slot::StartDate], today);
    const QString reading = QStringLiteral("#####0.0");
    state.LastRange[0] =
        start.isValid() ? Text::formatDate(start, QStringLiteral("mm/dd/yyyy")) : QString();
    state.LastRange[1] = Text::formatDate(today, QStringLiteral("mm/dd/yyyy"));
    state.LastRange[2] = Text::isNumeric(s[Slot::StartReading])
                             ? Text::formatNumber(Text::value(s[Slot::StartReading]), reading)
                             : QString();
    state.LastRange[3] = Text::isNumeric(s[Slot::HighestReading])
                             ? Text::formatNumber(Text::value(s[Slot::HighestReading]), reading)
                             : QString();
}

void LoadCategory(GraphState& state, int c)
{
    if (c < 1 || c > Categories::Count)
        return;
    const QString name = categoryFile(state.settings, c);
    if (name.isEmpty() || !FileExists(name)) {
        emptyRows(state, 1, state.LoadedRowCount);
        state.LoadedRowCount = 0;
        return;
    }
    BusyPointer busy(state.ui);
    // Emptied before anything is read, so a file that cannot be read leaves
    // no rows of the previous category behind.
    emptyRows(state, 1, state.LoadedRowCount);
    state.LoadedRowCount = 0;
    FieldReader reader(readWholeFile(name));
    for (int f = 1; f <= HeaderFields; ++f)
        reader.read();
    const QDate today = state.today();
    int r = 1;
    try {
        while (!reader.atEnd() && r <= GraphState::MaxRows) {
            GraphState::Row& row = state.LoadedRows[static_cast<size_t>(r)];
            for (int f = 1; f <= RowFields; ++f)
                row[static_cast<size_t>(f)] = reader.readText();
            const QDate date = Text::parseDate(row[1], today);
            row[1] = date.isValid() ? Text::shortDate(date) : QString();
            ++r;
        }
    } catch (const Failure&) {
        // The row cut short is dropped; the whole rows before it stay, and
        // the builder that asked for them reports the failure.
        emptyRows(state, r, r);
        state.LoadedRowCount = r - 1;
        state.LoadedCategory = c;
        throw;
    }
    state.LoadedRowCount = r - 1;
    state.LoadedCategory = c;
}

void LoadHighestMile(GraphState& state)
{
    QString& highest = state.settings[Slot::HighestReading];
    try {
        const QString name = categoryFile(state.settings, Categories::Fuel);
        if (name.isEmpty() || !FileExists(name)) {
            highest.clear();
            return;
        }
        FieldReader reader(readWholeFile(name));
        highest = reader.readText();
    } catch (const Failure& failure) {
        highest.clear();
        state.ReportError(QStringLiteral("Error loading high mile"), failure, 1, 0, 0);
    }
}

} // namespace graphs
