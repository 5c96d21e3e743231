#pragma once

#include "data/Failure.h"
#include "data/Units.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

class Settings;

namespace mainapp {

// What the Setup and Advanced Setup windows read from and write into the
// settings, apart from their controls.
namespace SetupRules {

// The start-up category option (1 to 8, 9 the last saved one, 10 "None")
// slot 2 selects.
int defaultCategoryOption(const Settings& settings);
// The start-up vehicle option (0 "None", 1 "Last Selected", 2 "Show Vehicle
// List") slot 1 selects.
int defaultVehicleOption(const Settings& settings);
// The switches of slots 30 to 33 are off at "1" (a number of 1, " 1" too).
bool switchedOff(const Settings& settings, int slot);
// "1" for off, "0" for on.
QString switchText(bool off);

// The early-warning distance of slot 28 (miles) as its box shows it: whole
// kilometres in Metric, the slot itself otherwise.
QString shownMargin(Units::System system, const QString& miles);
// What slot 28 keeps for the text of the box: the slot as it is while the
// box still shows it, otherwise the typed kilometres as miles, with the
// decimals that show them again as typed.
QString keptMargin(Units::System system, const QString& typed, const QString& miles);
// The box's label: "Km:" in Metric, "Miles:" otherwise.
QString marginCaption(Units::System system);

// Key filters: the code to put in the box, 0 to discard the key. Control keys
// (below 32) always pass.
// Titles: a double quote becomes an apostrophe, codes above 127 go.
int filterTitleKey(int code);
// Digits only.
int filterDigitKey(int code);

// The colour swatches of Setup: black, maroon, navy, dark green.
inline const std::array<QColor, 4> SwatchColours{QColor(0, 0, 0), QColor(128, 0, 0),
                                                 QColor(0, 0, 128), QColor(0, 64, 0)};
// The red of a due maintenance warning, which a new table colour never covers.
inline const QColor DueRed(255, 0, 0);
// red + 256 * green + 65536 * blue.
int colourNumber(const QColor& colour);
// The number as slot 8 holds it, with one leading blank (" 8388608").
QString colourText(const QColor& colour);

// The printer font as the printouts use it and the Advanced Setup shows it:
// slot 12, or "Arial" when empty; slot 13 when its value is 4 to 30,
// otherwise "10".
QString printerFontName(const Settings& settings);
QString printerFontSize(const Settings& settings);
// "Yes" when the table is drawn bold (slot 4 empty leaves the table's own
// boldness, which the label must not contradict).
QString boldText(const QFont& tableFont);
// A font size in points as the slots hold it ("9.6", "12").
QString fontSizeText(double points);

enum class RowsCheck { TooFew, TooMany, Accepted };
struct RowsAnswer {
    RowsCheck check = RowsCheck::TooFew;
    int rows = 0; // the whole number, when accepted
};
// The value of the new rows text rounded to a whole number, held to
// MinTableRows and 2000.
RowsAnswer checkRows(const QString& text);
QString minimumRowsMessage();
QString maximumRowsMessage();

// The plain box of the Advanced Setup's own handlers: the operation's text,
// the failure's text, " (Error #", number, "-", location, ")", both numbers
// with one leading blank.
QString plainFailureText(const QString& text, const Failure& failure, int location);

} // namespace SetupRules

} // namespace mainapp
