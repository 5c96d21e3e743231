/*
 * Converts figures between the miles and US gallons of the files and the units the user has
 * chosen, and names those units for captions and phrases. The preference slot becomes a System,
 * and a Conversion combines that with whether the vehicle counts engine hours. A Quantity then
 * selects the formula, with shown() going from file to screen and stored() coming back. The text
 * versions build on these two and search for the shortest decimals that survive the round trip, so
 * viewing or retyping a figure does not make it drift. quantityOf() tells which table columns take
 * part, and caption() renames those same columns.
 */
#include "data/Units.h"

#include "data/Categories.h"
#include "data/Settings.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"

#include <algorithm>
#include <cmath>

namespace Units {

// The comparison is exact and case-sensitive. An empty slot, "US" and an unknown word all give US,
// the units the files are kept in.
System systemOf(const QString& slot)
{
    if (slot == QLatin1String("Imperial"))
        return System::Imperial;
    if (slot == QLatin1String("Metric"))
        return System::Metric;
    return System::Us;
}

System systemOf(const Settings& settings)
{
    return systemOf(settings[Slot::UnitSystem]);
}

// Writes the words systemOf() recognises, so a system survives saving and reading. US is spelled
// out here although an empty slot would mean the same.
QString slotText(System system)
{
    switch (system) {
    case System::Imperial:
        return QStringLiteral("Imperial");
    case System::Metric:
        return QStringLiteral("Metric");
    case System::Us:
        break;
    }
    return QStringLiteral("US");
}

// Wording for display only. Put into the slot, any of these texts would be read back as US, so
// slotText() has to supply the stored form.
QString choiceText(System system)
{
    switch (system) {
    case System::Imperial:
        return QStringLiteral("Imperial (miles, imperial gallons)");
    case System::Metric:
        return QStringLiteral("Metric (kilometres, litres)");
    case System::Us:
        break;
    }
    return QStringLiteral("US (miles, US gallons)");
}

Conversion::Conversion(System system, bool hour) : system_(system), hour_(hour) {}

Conversion Conversion::of(const Settings& settings)
{
    return Conversion(systemOf(settings), settings.isHour());
}

// Once readings are in kilometres, economy is shown as litres per 100 km, where a smaller figure
// means less fuel used. Comparisons of shown economy figures have to turn round with it.
bool Conversion::lowerIsBetter() const
{
    return readingsInKm();
}

// How many of the shown volume units make one stored US gallon: about 0.83 for imperial gallons,
// about 3.79 for litres. Volumes are multiplied by it, and prices per volume are divided by it.
double Conversion::volumeFactor() const
{
    switch (system_) {
    case System::Imperial:
        return LitresPerUsGallon / LitresPerImperialGallon;
    case System::Metric:
        return LitresPerUsGallon;
    case System::Us:
        break;
    }
    return 1;
}

namespace {
// Litres per 100 km from miles per gallon, and back: the same formula both
// ways, since each is the other's reciprocal times this constant.
constexpr double Litres100KmTimesMpg = 100 * LitresPerUsGallon / KmPerMile;
} // namespace

// Returns nullopt only where the figure has no counterpart in the shown unit. Each case here must
// stay the exact inverse of the same case in stored(), since the text conversions check one
// against the other.
std::optional<double> Conversion::shown(Quantity quantity, double stored) const
{
    if (isIdentity())
        return stored;
    const bool metricMiles = readingsInKm();
    switch (quantity) {
    case Quantity::Reading:
        return metricMiles ? stored * KmPerMile : stored;
    case Quantity::Volume:
        return stored * volumeFactor();
    case Quantity::PricePerVolume:
        // The price of a smaller unit is smaller, hence the division: 3.00 per US gallon is about
        // 0.79 per litre.
        return stored / volumeFactor();
    case Quantity::Economy:
        // Per engine hour the fuel is on top of the fraction, so it scales like a volume. Distance
        // per gallon has the fuel below and is divided instead: 30 MPG becomes about 36 per
        // imperial gallon.
        if (hour_)
            return stored * volumeFactor();
        if (metricMiles) {
            // Zero miles per gallon would divide by zero, and a negative figure has no meaning as
            // consumption. Written as a negated test, it also catches NaN. For 30 MPG the line
            // below gives about 7.84 litres per 100 km.
            if (!(stored > 0))
                return std::nullopt;
            return Litres100KmTimesMpg / stored;
        }
        return stored / volumeFactor();
    case Quantity::CostPerDistance:
        return metricMiles ? stored / KmPerMile : stored;
    }
    return stored;
}

// The inverse of shown(), with multiplication and division exchanged. Only the litres per 100 km
// formula is the same in both directions, and it refuses zero and negative input here too.
std::optional<double> Conversion::stored(Quantity quantity, double shown) const
{
    if (isIdentity())
        return shown;
    const bool metricMiles = readingsInKm();
    switch (quantity) {
    case Quantity::Reading:
        return metricMiles ? shown / KmPerMile : shown;
    case Quantity::Volume:
        return shown / volumeFactor();
    case Quantity::PricePerVolume:
        return shown * volumeFactor();
    case Quantity::Economy:
        if (hour_)
            return shown / volumeFactor();
        if (metricMiles) {
            if (!(shown > 0))
                return std::nullopt;
            return Litres100KmTimesMpg / shown;
        }
        return shown * volumeFactor();
    case Quantity::CostPerDistance:
        return metricMiles ? shown * KmPerMile : shown;
    }
    return shown;
}

// For callers that need a plain number: an economy with no counterpart in litres per 100 km
// becomes 0.
double Conversion::shownOr0(Quantity quantity, double stored) const
{
    return shown(quantity, stored).value_or(0);
}

// Converts without rounding to a column, and without shownText()'s promise that the result can be
// typed back. Text that is not numeric passes unchanged, as does everything when no conversion
// applies, so "12.50" keeps its last zero. A figure that cannot be converted or overflows becomes
// empty.
QString Conversion::shownFigure(Quantity quantity, const QString& storedText) const
{
    double value = 0;
    if (isIdentity() || !Text::isNumeric(storedText, value))
        return storedText;
    const std::optional<double> converted = shown(quantity, value);
    return converted && std::isfinite(*converted) ? Text::numberText(*converted) : QString();
}

namespace {
// The most decimals a kept or shown value is given; past them a double no
// longer holds the digits of a six-figure reading.
constexpr int MostDecimals = 9;

// The digits a typed number was given after its point.
int typedDecimals(const QString& text)
{
    // Counting stops at the first character that is no digit, so "1.25e3" counts two decimals, and
    // text without a point counts none.
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    qsizetype end = point + 1;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return static_cast<int>(end - point - 1);
}

QString fixedMask(int decimals)
{
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral("0");
}

// Goes through decimal text so that halves round away from zero on the decimal digits, and the
// result is the double closest to that short decimal. numberText() then prints it without a tail
// of stray digits.
double roundedTo(double value, int decimals)
{
    return Text::value(Text::formatNumber(value, fixedMask(decimals)));
}
} // namespace

// Produces a text that storedText() turns back into the very value in the file, so saving an
// untouched field changes nothing. It starts with the column's decimals and adds one at a time
// until that holds. In kilometres with 0 decimals, a stored 62 shows as "100", but 62.1 shows as
// "99.9" because "100" would come back as 62.
QString Conversion::shownText(Quantity quantity, const QString& storedText, int decimals) const
{
    double value = 0;
    if (isIdentity() || !Text::isNumeric(storedText, value) || !std::isfinite(value))
        return storedText;
    const std::optional<double> converted = shown(quantity, value);
    if (!converted || !std::isfinite(*converted))
        return QString();
    for (int k = std::max(decimals, 0); k <= MostDecimals; ++k) {
        QString text = Text::formatNumber(*converted, fixedMask(k));
        // The parameter storedText hides the method of that name, so the call needs this->.
        const QString back = this->storedText(quantity, text, decimals);
        double backValue = 0;
        if (Text::isNumeric(back, backValue) && backValue == value)
            return text;
    }
    // No text of up to nine decimals came back to the stored value, so the full converted number
    // is shown.
    return Text::numberText(*converted);
}

// Finds the roundest stored value that still displays as what was typed. Typing "100" km with 0
// decimals gives exactly 62.137..., but 62 already shows as 100, so "62" is kept. Text that is not
// numeric, or has no stored counterpart such as 0 litres per 100 km, is returned as typed.
QString Conversion::storedText(Quantity quantity, const QString& typedText, int decimals) const
{
    double typed = 0;
    if (isIdentity() || !Text::isNumeric(typedText, typed) || !std::isfinite(typed))
        return typedText;
    const std::optional<double> exact = stored(quantity, typed);
    if (!exact || !std::isfinite(*exact))
        return typedText;
    // The value must show as typed in the column, and in the editor with the
    // digits it was typed with.
    const int columnDecimals = std::clamp(decimals, 0, MostDecimals);
    // At least as many digits as the column shows and at most nine: "12.5" in a column without
    // decimals is checked to one decimal.
    const int precision = std::clamp(typedDecimals(typedText), columnDecimals, MostDecimals);
    const QString inColumn = Text::formatNumber(typed, fixedMask(columnDecimals));
    const QString asTyped = Text::formatNumber(typed, fixedMask(precision));
    for (int n = 0; n <= MostDecimals; ++n) {
        const double candidate = roundedTo(*exact, n);
        const std::optional<double> again = shown(quantity, candidate);
        // Both tests are needed because rounding twice can differ. With "0.5" typed in a column
        // without decimals, a candidate that converts to 0.46 matches at one decimal, yet the
        // column would show 0 instead of 1.
        if (again && Text::formatNumber(*again, fixedMask(precision)) == asTyped &&
            Text::formatNumber(*again, fixedMask(columnDecimals)) == inColumn)
            return Text::numberText(candidate);
    }
    return Text::numberText(*exact);
}

// Engine hours are tested before the system, here and in the other distance names, because hours
// are the same in every system.
QString Conversion::distanceWord() const
{
    if (hour_)
        return QStringLiteral("Hours");
    return system_ == System::Metric ? QStringLiteral("Kilometres") : QStringLiteral("Miles");
}

QString Conversion::distanceShort() const
{
    if (hour_)
        return QStringLiteral("Hr.");
    return system_ == System::Metric ? QStringLiteral("Km") : QStringLiteral("Mi.");
}

QString Conversion::volumeWord() const
{
    switch (system_) {
    case System::Imperial:
        return QStringLiteral("Imp. Gallons");
    case System::Metric:
        return QStringLiteral("Litres");
    case System::Us:
        break;
    }
    return QStringLiteral("Gallons");
}

QString Conversion::volumeShort() const
{
    switch (system_) {
    case System::Imperial:
        return QStringLiteral("Imp. Gal.");
    case System::Metric:
        return QStringLiteral("Litre");
    case System::Us:
        break;
    }
    return QStringLiteral("Gal.");
}

// Under Metric the order of the fraction depends on the vehicle: fuel per hour for engine hours,
// fuel per 100 km otherwise. These words must agree with the formula shown() picks for Economy.
QString Conversion::economyWord() const
{
    switch (system_) {
    case System::Imperial:
        return hour_ ? QStringLiteral("Imp. GPH") : QStringLiteral("MPG (Imp.)");
    case System::Metric:
        return hour_ ? QStringLiteral("L/Hr.") : QStringLiteral("L/100 km");
    case System::Us:
        break;
    }
    return hour_ ? QStringLiteral("GPH") : QStringLiteral("MPG");
}

QString Conversion::distanceOne() const
{
    if (hour_)
        return QStringLiteral("Hour");
    return system_ == System::Metric ? QStringLiteral("Kilometre") : QStringLiteral("Mile");
}

QString Conversion::distanceSingular() const
{
    if (hour_)
        return QStringLiteral("Hour");
    return system_ == System::Metric ? QStringLiteral("Km") : QStringLiteral("Mile");
}

QString Conversion::volumeOne() const
{
    switch (system_) {
    case System::Imperial:
        return QStringLiteral("Imp. Gallon");
    case System::Metric:
        return QStringLiteral("Litre");
    case System::Us:
        break;
    }
    return QStringLiteral("Gallon");
}

// Yields, for example, "Miles Per Imp. Gallon" or "Litres Per Hour". Metric distance needs its own
// text because there the fuel comes first.
QString Conversion::economyPhrase() const
{
    if (hour_)
        return volumeWord() + QStringLiteral(" Per Hour");
    if (system_ == System::Metric)
        return QStringLiteral("Litres Per 100 Km");
    return distanceWord() + QStringLiteral(" Per ") + volumeOne();
}

// Says which formula a table column needs; nullopt means its text is not to be converted. A column
// added here also needs its caption in caption() below, or converted figures would stand under the
// old unit.
std::optional<Quantity> quantityOf(int category, int column)
{
    switch (category) {
    case Categories::Fuel:
        switch (column) {
        case 2:
        case 3:
        case 7:
            // Column 7, captioned "Km" below, shares the factor of the readings in columns 2 and
            // 3. That works because the conversion only scales, so a difference of two readings
            // converts like a reading.
            return Quantity::Reading;
        case 4:
            return Quantity::Volume;
        case 5:
            return Quantity::PricePerVolume;
        case 8:
            return Quantity::Economy;
        case 9:
            return Quantity::CostPerDistance;
        default:
            return std::nullopt;
        }
    case Categories::Maintenance:
        if (column == 3 || column == 4)
            return Quantity::Reading;
        return std::nullopt;
    case Categories::Repairs:
        if (column == 2)
            return Quantity::Reading;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Starts from the category's own caption and replaces it only where the unit differs. With
// imperial gallons the miles stay, so only the fuel columns for volume, price and economy change.
QString caption(int category, int column, const Conversion& conversion)
{
    const bool hour = conversion.hour();
    QString own = Categories::caption(category, column, hour);
    if (conversion.isIdentity())
        return own;
    const bool km = conversion.readingsInKm();
    if (category == Categories::Fuel) {
        switch (column) {
        case 2:
            return km ? QStringLiteral("Start Km") : own;
        case 3:
            return km ? QStringLiteral("End Km") : own;
        case 4:
            return conversion.system() == System::Metric ? QStringLiteral("Litres")
                                                         : QStringLiteral("Imp. Gal.");
        case 5:
            return QStringLiteral("$/") + conversion.volumeShort();
        case 7:
            return km ? QStringLiteral("Km") : own;
        case 8:
            return conversion.economyWord();
        case 9:
            return km ? QStringLiteral("$/Km") : own;
        default:
            return own;
        }
    }
    // Outside the fuel table only readings are converted, so unless they are in kilometres the
    // original captions still hold.
    if (!km)
        return own;
    if (category == Categories::Maintenance && column == 3)
        return QStringLiteral("Km Sched.");
    if (category == Categories::Maintenance && column == 4)
        return QStringLiteral("Km Done");
    if (category == Categories::Repairs && column == 2)
        return QStringLiteral("Km");
    return own;
}

// Counts both "0" and "#" after the first point, so "#,##0.00" and "0.0#" each give 2. Other
// characters there, such as "%", are passed over, and a mask without a point gives 0.
int decimalsOf(const QString& mask)
{
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < mask.size(); ++i)
        if (mask.at(i) == QLatin1Char('0') || mask.at(i) == QLatin1Char('#'))
            ++n;
    return n;
}

} // namespace Units
