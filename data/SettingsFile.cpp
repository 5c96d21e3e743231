/*
 * Loads and saves the settings slots and the column widths. Each public function hands over to one
 * of four internal routines, where a null device means the named file. These keep a step number,
 * and all but the widths loader a position, so that the catch block can report how far the work
 * came and return 1. Loading when the file doesn't exist counts as success.
 */
#include "data/SettingsFile.h"

#include "data/AppState.h"
#include "data/FieldReader.h"
#include "data/FieldWriter.h"
#include "data/FileExists.h"
#include "data/OutputFile.h"
#include "data/Text.h"

#include <QFile>

#include <cmath>

namespace {
const QString SettingsName = QString::fromLatin1(SettingsFiles::SettingsName);
const QString WidthsName = QString::fromLatin1(SettingsFiles::ColumnWidthsName);
} // namespace

namespace {
int loadSettings(ProgramState& state, QIODevice* device)
{
    int step = 1;
    int i = 0;
    try {
        // Declared outside the branch below because `device` may point to it, and the reader uses
        // it until the end of the block.
        QFile file(SettingsName);
        if (!device) {
            // Without a file the settings stay as they are and nothing is reported.
            if (!FileExists(SettingsName))
                return 0;
            step = 2;
            openForReading(file);
            device = &file;
        }
        // A given device skips the branch above, so the step is set here for that case.
        step = 2;
        FieldReader reader(*device);
        step = 3;
        // Fills the live settings directly: a failure at slot 20 leaves slots 1 to 19 replaced,
        // and `i` holds 20 for the report.
        readSettingsSlots(reader, state.settings, i);
        step = 4;
        // Recomputed from the data files, never trusted from disk.
        for (int slot = 40; slot <= 43; ++slot)
            state.settings[slot].clear();
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading default setup preferences"), failure, step,
                          i, 0);
        return 1;
    }
    return 0;
}

int saveSettings(ProgramState& state, QIODevice* device)
{
    int step = 1;
    int i = 0;
    try {
        // writeRecords() counts its records from 1, so the record number is the slot number. It
        // moves `step` and `i` on by reference; if opening fails, `i` is 0.
        writeRecords(
            SettingsName, device, Settings::SlotCount,
            [&](int slot, FieldWriter& line) { line.text(state.settings[slot]); }, step, i);
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error saving default setup preferences to disk"), failure,
                          step, i, 0);
        return 1;
    }
    return 0;
}

int loadColumnWidths(AppState& state, QIODevice* device)
{
    int step = 1;
    try {
        QFile file(WidthsName);
        if (!device) {
            if (!FileExists(WidthsName)) {
                state.ColumnWidths.setDefaults();
                return 0;
            }
            step = 2;
            openForReading(file);
            device = &file;
        }
        step = 2;
        FieldReader reader(*device);
        step = 3;
        // Filled apart from the state, which changes in one assignment after all 72 widths have
        // been read.
        ColumnWidthTable widths;
        for (int k = 1; k <= 8; ++k) {
            for (int c = 1; c <= 9; ++c) {
                const double v = reader.read().numericValue();
                // The range is tested before rounding: 12.5 becomes 13, but 0.6 and 150.4 both
                // become 10. The test also keeps lround() and the cast within small numbers.
                widths(k, c) = (v >= 1 && v <= 150) ? static_cast<int>(std::lround(v)) : 10;
            }
        }
        state.ColumnWidths = widths;
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading column widths"), failure, step, 0, 0, 0,
                          QStringLiteral("Will use default settings instead."));
        // Some widths must be in place even after a failure, as the message just shown promises
        // the defaults.
        state.ColumnWidths.setDefaults();
        return 1;
    }
    return 0;
}

int saveColumnWidths(AppState& state, QIODevice* device)
{
    int step = 1;
    int k = 0;
    try {
        writeRecords(
            WidthsName, device, 8,
            [&](int category, FieldWriter& line) {
                // The nine widths of one category share a line, because writeRecords() ends the
                // record only after this function returns.
                for (int c = 1; c <= 9; ++c)
                    line.number(state.ColumnWidths(category, c));
            },
            step, k);
    } catch (const Failure& failure) {
        // The file is closed (the new one dropped) before the report.
        state.ReportError(QStringLiteral("Error saving column widths to disk"), failure, step, k,
                          state.CurrentCategory);
        return 1;
    }
    return 0;
}
} // namespace

void readSettingsSlots(FieldReader& reader, Settings& settings, int& slot)
{
    // `slot` is the caller's variable, so it still names the slot being read when readText()
    // throws. After a full read it is 51.
    for (slot = 1; slot <= Settings::SlotCount; ++slot)
        settings[slot] = reader.readText();
}

int LoadSettings(ProgramState& state)
{
    return loadSettings(state, nullptr);
}

int LoadSettings(ProgramState& state, QIODevice& device)
{
    return loadSettings(state, &device);
}

int SaveSettings(ProgramState& state)
{
    return saveSettings(state, nullptr);
}

int SaveSettings(ProgramState& state, QIODevice& device)
{
    return saveSettings(state, &device);
}

int LoadColumnWidths(AppState& state)
{
    return loadColumnWidths(state, nullptr);
}

int LoadColumnWidths(AppState& state, QIODevice& device)
{
    return loadColumnWidths(state, &device);
}

int SaveColumnWidths(AppState& state)
{
    return saveColumnWidths(state, nullptr);
}

int SaveColumnWidths(AppState& state, QIODevice& device)
{
    // With a device there is no temporary copy and commit() renames nothing, so bytes it took
    // before a failure are not taken back.
    return saveColumnWidths(state, &device);
}
