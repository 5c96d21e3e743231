#pragma once

#include <QString>

class AppState;

// The vehicle data files: slot 22 + ".DT" + category digit, a header of 3
// fields and up to 2000 rows of 8 fields.

// The file name of a category of the current vehicle; empty when slot 22 is
// empty or not a safe base name (no vehicle).
QString CategoryFileName(const AppState& state, int category);

// Fills CategoryData from the category's file. Returns 0 on success (also for
// a missing file), 1 after a reported failure.
int LoadCategory(AppState& state, int category);
// Writes CategoryData to the file of CurrentCategory and clears DataChanged.
// Returns 0 on success, 1 after a reported failure (the old file is kept).
int SaveCategory(AppState& state);
