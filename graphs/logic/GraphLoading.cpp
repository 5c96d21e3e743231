#include "graphs/logic/GraphLoading.h"

#include "data/Categories.h"
#include "data/CategoryFile.h"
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
constexpr int MaxNameLength = 50;

// Both programs give an empty name slot the same name, so one folder never
// shows two names for one category.
void applyDefaultNames(Settings& settings)
{
    for (int c = 1; c <= Categories::Count; ++c) {
        QString& name = settings[Slot::categoryTitle(c)];
        if (name.isEmpty())
            name = Categories::defaultName(c);
    }
}
} // namespace

void LoadSettings(GraphState& state)
{
    const QString name = QString::fromLatin1(SettingsFiles::SettingsName);
    int slot = 0;
    bool exists = false;
    try {
        exists = FileExists(name);
        if (!exists) {
            // The captions, legends and titles that name categories need a
            // name even before the main program has written the file.
            applyDefaultNames(state.settings);
            return;
        }
        FieldReader reader(readWholeFile(name));
        readSettingsSlots(reader, state.settings, slot);
        applyDefaultNames(state.settings);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading Ruvex defaults for graphing module"),
                          failure, 2, slot, exists ? -1 : 0);
        // A half-read file cannot be trusted to name the vehicle's files.
        state.settings[Slot::FileBaseName].clear();
        applyDefaultNames(state.settings);
    }
}

QString startupVehicleChecks(GraphState& state)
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
        if (!usableBaseName(s[Slot::FileBaseName]))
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

void initialiseRunState(GraphState& state)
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
    state.unreadableDates = 0;
    state.rowsBeyond = 0;
    state.readStopped.clear();
    const QString name = categoryFileName(state, c);
    CategoryTable& rows = state.LoadedRows;
    if (name.isEmpty() || !FileExists(name)) {
        rows.clear();
        state.LoadedRowCount = 0;
        return;
    }
    BusyPointer busy(state.ui);
    // Emptied before anything is read, so a file that cannot be read leaves
    // no rows of the previous category behind.
    rows.clear();
    state.LoadedRowCount = 0;
    FieldReader reader(readWholeFile(name));
    CategoryRowsRead read;
    bool header = true;
    try {
        readCategoryHeader(reader);
        header = false;
        readCategoryRows(reader, rows, GraphState::MaxRows, state.today(), true, read);
    } catch (const Failure&) {
        state.readStopped =
            header ? QStringLiteral("Reading stopped in the first line of %1.").arg(name)
                   : QStringLiteral("Reading stopped in %1 at row %2 (line %3).")
                         .arg(name)
                         .arg(read.row)
                         .arg(read.row + 1);
        if (header)
            throw;
        // The row cut short is dropped; the whole rows before it stay, and
        // the builder that asked for them reports the failure.
        rows.clearFrom(read.row, 1);
        state.LoadedRowCount = read.row - 1;
        state.LoadedCategory = c;
        throw;
    }
    state.LoadedRowCount = read.row - 1;
    state.LoadedCategory = c;
    state.unreadableDates = read.unreadableDates;
    if (c == Categories::Maintenance) {
        // its field 1 is a description; its date is field 2, kept as read
        state.unreadableDates = 0;
        const QDate today = state.today();
        for (int r = 1; r <= state.LoadedRowCount; ++r) {
            const QString date = rows.text(2, r);
            if (!date.isEmpty() && !Text::parseDate(date, today).isValid())
                ++state.unreadableDates;
        }
    }
    state.rowsBeyond = read.rowsBeyond;
}

void loadHighestMile(GraphState& state)
{
    QString& highest = state.settings[Slot::HighestReading];
    try {
        const QString name = categoryFileName(state, Categories::Fuel);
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
