/*
 * Words the captions and converts the range values between the unit shown to the user and the unit
 * of the files. Each function takes a Units::Conversion, which of() makes from the settings. A
 * kept reading goes through boxText into a box and back through keptText, while fileRange turns a
 * validated pair of boxes into the bounds for testing file rows.
 */
#include "graphs/logic/GraphUnits.h"

#include "data/Settings.h"
#include "data/Text.h"
#include "graphs/logic/GraphRange.h"

namespace graphs {

namespace GraphUnits {

namespace {
using Units::Quantity;

constexpr int BoxDecimals = 1;

// 17 significant digits bring a double back unchanged when the text is parsed again, so the
// widened bounds of fileRange do not shift on their way through GraphRange's strings.
QString fullText(double value)
{
    return QString::number(value, 'g', 17);
}
} // namespace

Units::Conversion of(const Settings& settings)
{
    return Units::Conversion::of(settings);
}

// Hours are tested before lowerIsBetter, so an hour-based vehicle gets "Per Hour" even where fuel
// use would read per 100 km. Kind 4 and every number not listed fall through to the "Per Year"
// caption.
QString kindCaption(const Units::Conversion& units, int kind)
{
    switch (kind) {
    case 0:
        if (units.hour())
            return units.volumeWord() + QStringLiteral(" Per Hour");
        if (units.lowerIsBetter())
            return units.volumeWord() + QStringLiteral(" Per 100 ") + units.distanceShort();
        return units.distanceWord() + QStringLiteral(" Per ") + units.volumeOne();
    case 1:
        return QStringLiteral("Cost Per ") + units.distanceOne();
    case 2:
        return QStringLiteral("Cost per ") + units.volumeOne();
    case 3:
        return QStringLiteral("Total Expenses Pie");
    default:
        break;
    }
    return units.distanceWord() + QStringLiteral(" Per Year");
}

QString economyAxis(const Units::Conversion& units)
{
    if (units.hour())
        return units.volumeWord() + QStringLiteral(" per hour");
    if (units.lowerIsBetter())
        return units.volumeWord() + QStringLiteral(" per 100 ") + units.distanceShort().toLower();
    return units.distanceWord() + QStringLiteral(" per ") + units.volumeOne().toLower();
}

QString distanceInText(const Units::Conversion& units)
{
    return units.distanceWord().toLower();
}

QString startLabel(const Units::Conversion& units)
{
    if (units.hour())
        return QStringLiteral("S&tart Hour");
    return units.readingsInKm() ? QStringLiteral("S&tart Km:") : QStringLiteral("S&tart Mile:");
}

QString endLabel(const Units::Conversion& units)
{
    if (units.hour())
        return QStringLiteral("E&nd Hour");
    return units.readingsInKm() ? QStringLiteral("E&nd Km:") : QStringLiteral("E&nd Mile:");
}

QString boxText(const Units::Conversion& units, const QString& fileValue)
{
    double value = 0;
    if (!Text::isNumeric(fileValue, value))
        return QString();
    return Text::formatNumber(units.shownOr0(Quantity::Reading, value), QStringLiteral("#####0.0"));
}

QString keptText(const Units::Conversion& units, const QString& boxValue)
{
    return units.storedText(Quantity::Reading, boxValue, BoxDecimals);
}

// Boxes that are not in kilometres, or that hold no number, are returned as they are.
GraphRange fileRange(const Units::Conversion& units, const GraphRange& boxes)
{
    GraphRange range = boxes;
    double start = 0;
    double end = 0;
    if (!units.readingsInKm() || !Text::isNumeric(boxes.startValue, start) ||
        !Text::isNumeric(boxes.endValue, end))
        return range;
    const double half = 0.5;
    const double step = 0.1;
    // Example: 100 miles is 160.9344 km and shows as 160.9. With 160.9 in the end box the bound
    // becomes 160.95 km, so that row stays in; a bound of exactly 160.9 would drop it.
    range.startValue = fullText(*units.stored(Quantity::Reading, start - half * step));
    range.endValue = fullText(*units.stored(Quantity::Reading, end + half * step));
    return range;
}

} // namespace GraphUnits

} // namespace graphs
