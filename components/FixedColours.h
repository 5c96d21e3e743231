#pragma once

#include <QColor>

#include <optional>

// The colours that carry meaning in both programs, and the colour numbers the
// settings keep (red in the low byte: red + 256 * green + 65536 * blue).
namespace FixedColours {

// Maintenance that is due: red with white text.
inline const QColor DueRed(255, 0, 0);
// Maintenance that is approaching: light yellow with black text.
inline const QColor ApproachingYellow(255, 255, 128);
// Category buttons that are not chosen.
inline const QColor LightGrey(192, 192, 192);
inline const QColor DarkGrey(128, 128, 128);

// The colour of a colour number; nothing for a value outside 0 to 0xFFFFFF
// (after rounding), which the old platform refused with an overflow.
std::optional<QColor> fromNumber(double value);
// The colour number of a colour.
int toNumber(const QColor& colour);

} // namespace FixedColours
