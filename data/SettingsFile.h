#pragma once

class AppState;

// "RUVEX3DF.DAT" (50 quoted slots, one per line) and "RUVEX3CW.DAT" (8 lines
// of 9 widths). Each routine reports its own failure; they return 0 on success
// and 1 on a reported failure.
int LoadSettings(AppState& state);
int SaveSettings(AppState& state);
int LoadColumnWidths(AppState& state);
int SaveColumnWidths(AppState& state);

namespace SettingsFiles {
inline constexpr const char* SettingsName = "RUVEX3DF.DAT";
inline constexpr const char* ColumnWidthsName = "RUVEX3CW.DAT";
} // namespace SettingsFiles
