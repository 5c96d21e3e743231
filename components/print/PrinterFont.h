#pragma once

#include "components/print/PrintSurface.h"

class Settings;

// The printer font every printout starts from: slot 12 names it and slot 13
// gives its size in points. An empty name becomes "Arial" and a size whose
// value is below 4 or above 30 becomes "10"; both are written back into the
// slots, so the next Save keeps them.
namespace PrinterFont {

inline const QString DefaultName = QStringLiteral("Arial");
inline const QString DefaultSize = QStringLiteral("10");
constexpr double SmallestSize = 4;
constexpr double LargestSize = 30;

// Puts the fallbacks into the slots where they are needed and returns the
// font they name (not bold, not italic, not underlined).
PrintFont applyPrinterFontFallback(Settings& settings);

// Sets the surface to that font (after the fallbacks); a face the printer
// does not know is left to its substitution. Returns the size the printer
// took.
double usePrinterFont(PrintSurface& surface, Settings& settings);

} // namespace PrinterFont
