/*
 * Replaces an empty name or out-of-range size in the printer font slots by the defaults, and hands
 * the resulting font to a surface.
 */
#include "components/print/PrinterFont.h"

#include "data/Settings.h"
#include "data/SettingsSlots.h"

namespace PrinterFont {

PrintFont applyPrinterFontFallback(Settings& settings)
{
    if (settings[Slot::PrinterFontName].isEmpty())
        settings[Slot::PrinterFontName] = DefaultName;
    const double size = settings.value(Slot::PrinterFontSize);
    // The limits themselves pass: 4 and 30 stay, 3.5 becomes 10.
    if (size < SmallestSize || size > LargestSize)
        settings[Slot::PrinterFontSize] = DefaultSize;

    PrintFont font;
    font.name = settings[Slot::PrinterFontName];
    font.size = settings.value(Slot::PrinterFontSize);
    return font;
}

double usePrinterFont(PrintSurface& surface, Settings& settings)
{
    const PrintFont font = applyPrinterFontFallback(settings);
    // Bold, italic and underline stay as the surface has them.
    surface.setFontName(font.name);
    surface.setFontSize(font.size);
    return surface.fontSize();
}

} // namespace PrinterFont
