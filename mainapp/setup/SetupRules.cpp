/*
 * Turns settings text into the options, captions and figures the two setup windows show, and turns
 * typed text back into what the slots keep. The functions hold no state and only read the settings
 * they are given, so a caller has to store a result itself. Key filters work on one key at a time,
 * while checkRows judges the finished text and hands back a verdict for the caller to act on.
 */
#include "mainapp/setup/SetupRules.h"

#include "components/print/PrinterFont.h"
#include "data/Settings.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"

#include <cmath>

namespace mainapp {

namespace SetupRules {

namespace {
constexpr int Quote = 34;
constexpr int Apostrophe = 39;
constexpr int Blank = 32;
constexpr int HighestTitleCode = 127;
// maximumRowsMessage spells this number out, so the two have to change together.
constexpr int MaxRows = 2000;
} // namespace

int defaultCategoryOption(const Settings& settings)
{
    const double v = settings.value(Slot::StartupCategory);
    // A fraction picks the option it rounds to (halves to the even one), as
    // the old option arrays took their index.
    if (v >= 1 && v <= 10)
        return static_cast<int>(std::nearbyint(v));
    // The range is tested before rounding, so 0.9 ends here and does not become 1.
    return 10;
}

int defaultVehicleOption(const Settings& settings)
{
    const double v = settings.value(Slot::StartupVehicle);
    // Compared exactly, unlike the category option: 1.4 gives 0, not 1.
    if (v == 1)
        return 1;
    if (v == 2)
        return 2;
    return 0;
}

bool switchedOff(const Settings& settings, int slot)
{
    return settings.value(slot) == 1;
}

QString switchText(bool off)
{
    return off ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {
// The miles box is about miles whatever the current vehicle measures.
Units::Conversion marginUnits(Units::System system)
{
    return Units::Conversion(system, false);
}
} // namespace

QString shownMargin(Units::System system, const QString& miles)
{
    return marginUnits(system).shownText(Units::Quantity::Reading, miles, 0);
}

QString keptMargin(Units::System system, const QString& typed, const QString& miles)
{
    // Whole kilometres lose the fraction: 100 and 100.3 miles both show as 161, so converting an
    // untouched box back could alter the slot.
    if (typed == shownMargin(system, miles))
        return miles;
    return marginUnits(system).storedText(Units::Quantity::Reading, typed, 0);
}

QString marginCaption(Units::System system)
{
    return system == Units::System::Metric ? QStringLiteral("Km:") : QStringLiteral("Miles:");
}

int filterTitleKey(int code)
{
    if (code < Blank)
        return code;
    if (code == Quote)
        return Apostrophe;
    if (code > HighestTitleCode)
        return 0;
    return code;
}

int filterDigitKey(int code)
{
    if (code < Blank || (code >= '0' && code <= '9'))
        return code;
    return 0;
}

int colourNumber(const QColor& colour)
{
    // Red is the lowest byte: the swatch (0, 64, 0) gives 256 * 64 = 16384.
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

QString colourText(const QColor& colour)
{
    return Text::numberTextWithBlank(colourNumber(colour));
}

QString printerFontName(const Settings& settings)
{
    const QString& name = settings[Slot::PrinterFontName];
    return name.isEmpty() ? QStringLiteral("Arial") : name;
}

QString printerFontSize(const Settings& settings)
{
    // The size the printouts take: outside 4 to 30 points they print at 10.
    const double v = settings.value(Slot::PrinterFontSize);
    // Both limits count as inside, and the slot's own text is returned, not the number read from
    // it.
    return v >= PrinterFont::SmallestSize && v <= PrinterFont::LargestSize
               ? settings[Slot::PrinterFontSize]
               : PrinterFont::DefaultSize;
}

QString boldText(const QFont& tableFont)
{
    return tableFont.bold() ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString fontSizeText(double points)
{
    return Text::numberText(points);
}

RowsAnswer checkRows(const QString& text)
{
    // Compared before it becomes an int, so no length of digits overflows.
    const double n = std::round(Text::value(text));
    // Negated so that a NaN, which fails every comparison, is refused here as well.
    if (!(n >= MinTableRows))
        return {RowsCheck::TooFew, 0};
    // Works on the rounded value: 2000.4 passes as 2000, 2000.5 becomes 2001 and is refused.
    if (n > MaxRows)
        return {RowsCheck::TooMany, 0};
    return {RowsCheck::Accepted, static_cast<int>(n)};
}

QString minimumRowsMessage()
{
    return QStringLiteral("The minimum number of rows is ") +
           Text::numberTextWithBlank(MinTableRows) + QStringLiteral(".");
}

QString maximumRowsMessage()
{
    return QStringLiteral("The maximum number of rows is 2000");
}

QString plainFailureText(const QString& text, const Failure& failure, int location)
{
    // Nothing separates the two texts, so the first must bring its own ending. Number 13 at
    // location 4 ends in " (Error # 13- 4)".
    return text + failure.text + QStringLiteral(" (Error #") +
           Text::numberTextWithBlank(failure.number) + QLatin1Char('-') +
           Text::numberTextWithBlank(location) + QLatin1Char(')');
}

} // namespace SetupRules

} // namespace mainapp
