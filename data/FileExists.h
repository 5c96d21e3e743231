#pragma once

#include <QString>

// True when a file of that name exists; false otherwise, also when the test
// itself fails (an invalid name).
bool FileExists(const QString& path);

// A base name that will name files in the working directory must not reach
// outside it: no path separator, no control character, not only dots.
bool isSafeBaseName(const QString& name);

// A base name that can name the vehicle's files: 1 to 8 characters, safe as
// above. Anything else in slot 22 means no vehicle.
bool usableBaseName(const QString& name);
