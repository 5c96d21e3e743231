/*
 * Reads the vehicle list and its column widths from files, and turns a chosen row into the current
 * vehicle. Both loaders catch a Failure themselves and pass it to GraphState, so callers carry on
 * with whatever was left in place. A selection is written into the settings slots, from which the
 * highest reading, the next range to offer and the window caption are then taken.
 */
#include "graphs/vehicles/GraphVehicleList.h"

#include "data/FieldReader.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/OutputFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "graphs/logic/GraphLoading.h"
#include "graphs/logic/GraphState.h"

namespace graphs {

namespace GraphVehicleList {

namespace {
constexpr int NameColumn = 1;
constexpr int FileColumn = 5;

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}
} // namespace

void loadWidths(GraphState& state, ListColumnWidths& widths)
{
    const QString name = QString::fromLatin1(VehicleListFiles::WidthsName);
    // Declared outside the try so that the handler can still report the column at which reading
    // stopped.
    int column = 0;
    try {
        if (!FileExists(name))
            return;
        FieldReader reader(readWholeFile(name));
        // The main program's reader refuses widths below 4 and 3; this list
        // keeps its columns narrower than that program's upper limits.
        const ListColumnWidths read = readListColumnWidths(reader, 28, 11, column);
        // Assigned only once the whole read has succeeded, so a failure halfway cannot leave the
        // caller with a mix of old and new widths.
        widths = read;
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading column widths for graphs vehicle list"),
                          failure, 2, column, 0);
    }
}

void loadTable(GraphState& state, VehicleTable& table)
{
    const QString name = QString::fromLatin1(VehicleListFiles::ListName);
    int row = 0;
    try {
        // Cleared before the file is looked for, so a missing file gives an empty list and not the
        // rows of an earlier load.
        table.clear();
        if (!FileExists(name))
            return;
        FieldReader reader(readWholeFile(name));
        readVehicleRecords(reader, table, row);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading graphs vehicle list"), failure, 5, row, 0,
                          MessageBox::OkExclamation);
    }
}

bool select(GraphState& state, const VehicleTable& table, int row)
{
    if (row < 1 || row > VehicleTable::Rows)
        return false;
    const QString base = table.text(row, FileColumn);
    // A file name that cannot name a file of this folder is no vehicle, the
    // same as an empty one.
    if (table.text(row, NameColumn).isEmpty() || !usableBaseName(base))
        return false;
    // Nothing is written before both checks have passed, so a refused row leaves the previous
    // vehicle complete.
    Settings& s = state.settings;
    s[Slot::VehicleName] = table.text(row, NameColumn);
    s[Slot::StartDate] = table.text(row, 2);
    s[Slot::StartReading] = table.text(row, 3);
    s[Slot::Unit] = table.text(row, 4);
    s[Slot::FileBaseName] = base;
    s[Slot::HighestReading].clear();
    s[Slot::LowestOpenReading].clear();
    s[Slot::EarliestOpenDate].clear();
    // Needs the new FileBaseName in place, and must run before LastRange[3] copies HighestReading
    // below.
    loadHighestMile(state);
    // The range runs from the start date to today and from the start reading to the highest one.
    state.LastRange[0] = s[Slot::StartDate];
    state.LastRange[1] = Text::formatDate(state.today(), QStringLiteral("mm/dd/yyyy"));
    state.LastRange[2] = withoutLeadingBlanks(s[Slot::StartReading]);
    state.LastRange[3] = withoutLeadingBlanks(s[Slot::HighestReading]);
    return true;
}

QString refusal(const VehicleTable& table, int row)
{
    // An empty result does not prove that select would succeed: a row out of range or without a
    // name gives one too.
    if (row < 1 || row > VehicleTable::Rows || table.text(row, NameColumn).isEmpty())
        return QString();
    const QString base = table.text(row, FileColumn);
    if (usableBaseName(base))
        return QString();
    const QString name = table.text(row, NameColumn);
    if (base.isEmpty())
        return name + QStringLiteral(" has no file name, so it has no data files to graph.  "
                                     "Give it one in the main program's vehicle list.");
    return name + QStringLiteral(" cannot be graphed: its file name \"") + base +
           QStringLiteral("\" cannot name a file in this folder (it takes 1 to 8 characters "
                          "and no path).  Correct it in the main program's vehicle list.");
}

QString caption(const Settings& settings)
{
    // The file base name, not the vehicle name, decides whether there is a current vehicle.
    if (settings[Slot::FileBaseName].isEmpty())
        return QStringLiteral("Ruvex Graphs");
    return QStringLiteral("Ruvex Graphs: ") + settings[Slot::VehicleName];
}

} // namespace GraphVehicleList

} // namespace graphs
