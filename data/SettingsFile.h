#pragma once

class AppState;
class FieldReader;
class ProgramState;
class QIODevice;
class Settings;

// "RUVEX3DF.DAT" (50 quoted slots, one per line) and "RUVEX3CW.DAT" (8 lines
// of 9 widths). Each routine reports its own failure; they return 0 on success
// and 1 on a reported failure. The forms with a device read the file's bytes
// from it, or write them into it instead of the file (the device is open).
int LoadSettings(ProgramState& state);
int LoadSettings(ProgramState& state, QIODevice& device);
int SaveSettings(ProgramState& state);
int SaveSettings(ProgramState& state, QIODevice& device);
int LoadColumnWidths(AppState& state);
int LoadColumnWidths(AppState& state, QIODevice& device);
int SaveColumnWidths(AppState& state);
int SaveColumnWidths(AppState& state, QIODevice& device);

// The 50 slots in order, the one reading of the settings file both programs'
// loaders wrap; `slot` follows the slot being read, for the report.
void readSettingsSlots(FieldReader& reader, Settings& settings, int& slot);

namespace SettingsFiles {
inline constexpr const char* SettingsName = "RUVEX3DF.DAT";
inline constexpr const char* ColumnWidthsName = "RUVEX3CW.DAT";
} // namespace SettingsFiles
