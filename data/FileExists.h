#pragma once

#include <QString>

// True when a file of that name exists; false otherwise, also when the test
// itself fails (an invalid name).
bool FileExists(const QString& path);

// A base name that will name files in the working directory must not reach
// outside it: no path separator and no control character.
bool IsSafeBaseName(const QString& name);
