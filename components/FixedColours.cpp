/*
 * Converts between colour numbers and QColor by splitting and joining bytes.
 */
#include "components/FixedColours.h"

#include <cmath>

namespace FixedColours {

std::optional<QColor> fromNumber(double value)
{
    const double v = std::round(value);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(v >= 0 && v <= 0xFFFFFF))
        return std::nullopt;
    const auto n = static_cast<long>(v);
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                  static_cast<int>((n >> 16) & 0xFF));
}

int toNumber(const QColor& colour)
{
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

} // namespace FixedColours
