#pragma once

#include "data/Text.h"

#include <charconv>
#include <cmath>

namespace mainapp {

// Figures the statistics keep in single precision are shown as the shortest
// decimal that reads back as the same single (12.345 rather than the
// 12.3450002670288 its binary value widens to), so they round the way they
// read.
namespace SingleFigure {

inline double shown(float v)
{
    if (!std::isfinite(v))
        return v;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

inline QString format(float v, const QString& mask)
{
    return Text::formatNumber(shown(v), mask);
}

} // namespace SingleFigure

} // namespace mainapp
