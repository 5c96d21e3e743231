#pragma once

#include <QString>

#include <optional>

class Settings;

// The units figures are shown, typed, printed, exported and graphed in. The
// files always hold miles (or hours) and US gallons; a conversion happens only
// at the edge, between a file's value and what the user reads or types. Slot 44
// holds the choice: empty or "US" is miles and US gallons, "Imperial" miles and
// imperial gallons, "Metric" kilometres and litres. An hour-based vehicle keeps
// its hours in every system; only its fuel changes.
namespace Units {

enum class System { Us, Imperial, Metric };

inline constexpr double KmPerMile = 1.609344;
inline constexpr double LitresPerUsGallon = 3.785411784;
inline constexpr double LitresPerImperialGallon = 4.54609;

// The text of slot 44: anything but "Imperial" and "Metric" is US, so a folder
// without the setting reads as it always did.
System systemOf(const QString& slot);
System systemOf(const Settings& settings);
// What the setup writes into slot 44: "US", "Imperial", "Metric".
QString slotText(System system);
// The setup's choice: "US (miles, US gallons)" and the like.
QString choiceText(System system);

// What a figure measures, which decides how it converts.
enum class Quantity {
    Reading,         // an odometer or engine-hour reading, and a distance
    Volume,          // fuel bought
    PricePerVolume,  // $ per gallon
    Economy,         // miles per gallon, or gallons per hour
    CostPerDistance, // $ per mile, or per hour
};

// The conversion for one unit system and one kind of vehicle.
class Conversion {
public:
    Conversion() = default;
    Conversion(System system, bool hour);
    // From slot 44 and slot 25 ("Hour").
    static Conversion of(const Settings& settings);

    System system() const { return system_; }
    bool hour() const { return hour_; }
    // True when nothing converts: US, as the files hold it.
    bool isIdentity() const { return system_ == System::Us; }
    // True when readings and distances are shown in kilometres: a mile-based
    // vehicle in Metric. Miles in Imperial and hours stay as the files hold
    // them.
    bool readingsInKm() const { return system_ == System::Metric && !hour_; }
    // Metric economy is litres per 100 km of a mile-based vehicle: lower is
    // better, so "best" is the smallest figure, and it is not proportional
    // to the file's miles per gallon.
    bool lowerIsBetter() const;

    // A file's value as shown, and a shown value as a file holds it. An
    // economy of 0 or below has no shown value in Metric (no litres per
    // 100 km come from no miles per gallon).
    std::optional<double> shown(Quantity quantity, double stored) const;
    std::optional<double> stored(Quantity quantity, double shown) const;
    // As shown(), with 0 for a value that has none.
    double shownOr0(Quantity quantity, double stored) const;
    // A figure as a report prints or exports it before its mask rounds it:
    // the plain decimal text of the whole converted value. The text itself
    // in US or when it is no number; empty when it has no value here (no
    // litres per 100 km from no miles per gallon, or one past a double).
    QString shownFigure(Quantity quantity, const QString& storedText) const;

    // The text a cell shows for a file field: the file's text itself in US
    // or when it is no number; otherwise the converted value with the fewest
    // decimals (at least `decimals`, those the column shows) that, typed
    // back, gives the same file value. So a value typed in these units comes
    // back as it was typed.
    QString shownText(Quantity quantity, const QString& storedText, int decimals) const;
    // The text a file keeps for a value typed in these units: the typed text
    // itself in US or when it is no number; otherwise the file value with
    // the fewest decimals that shows the typed value again, at the decimals
    // it was typed with and at least `decimals`.
    QString storedText(Quantity quantity, const QString& typedText, int decimals) const;

    // Words for captions, titles and axes.
    // "Miles", "Kilometres" or "Hours".
    QString distanceWord() const;
    // "Mi.", "Km" or "Hr."
    QString distanceShort() const;
    // "Gallons", "Imp. Gallons" or "Litres".
    QString volumeWord() const;
    // "Gal.", "Imp. Gal." or "Litre".
    QString volumeShort() const;
    // "MPG", "MPG (Imp.)", "L/100 km", "GPH", "Imp. GPH" or "L/Hr."
    QString economyWord() const;
    // One unit, spelled out for titles ("Cost Per Kilometre"): "Mile",
    // "Kilometre" or "Hour"; "Gallon", "Imp. Gallon" or "Litre".
    QString distanceOne() const;
    QString volumeOne() const;
    // One unit of distance as the captions of boxes and figures name it
    // ("Start Km:", "Cost Per Km:"), short like the table's "Km": "Mile",
    // "Km" or "Hour".
    QString distanceSingular() const;
    // The economy written out: "Miles Per Gallon", "Miles Per Imp. Gallon",
    // "Litres Per 100 Km", "Gallons Per Hour", "Imp. Gallons Per Hour" or
    // "Litres Per Hour".
    QString economyPhrase() const;

private:
    double volumeFactor() const;

    System system_ = System::Us;
    bool hour_ = false;
};

// The quantity of a stored or computed column of the main table; none for a
// date, a text or a cost column.
std::optional<Quantity> quantityOf(int category, int column);
// A column's caption in these units (the category's own caption in US).
QString caption(int category, int column, const Conversion& conversion);
// The decimals a display mask shows ("#####0.0" 1, "$#####0.00" 2).
int decimalsOf(const QString& mask);

} // namespace Units
