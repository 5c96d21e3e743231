/*
 * Reads pixels back from a drawn image so that tests can count separate stretches of a colour
 * along a row, or matching or dark pixels in a rectangle.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

// Looks for colours in a drawn chart.
namespace ImageProbe {

inline bool near(QRgb pixel, const QColor& colour, int tolerance = 8)
{
    // Each channel is compared by itself, limits included: with tolerance 8, a red of 100 accepts
    // 92 to 108. Alpha is ignored.
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Runs of `colour` along row y between x0 and x1.
inline int runsInRow(const QImage& image, int y, const QColor& colour, int x0, int x1,
                     int tolerance = 8)
{
    int runs = 0;
    bool inside = false;
    for (int x = x0; x <= x1; ++x) {
        const bool hit = near(image.pixel(x, y), colour, tolerance);
        // Counts a run at its first matching pixel, so touching shapes of one colour count once.
        if (hit && !inside)
            ++runs;
        inside = hit;
    }
    return runs;
}

inline int countIn(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 8)
{
    int count = 0;
    // Clipping keeps pixel() within the image; an area wholly outside counts 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (near(image.pixel(x, y), colour, tolerance))
                ++count;
    return count;
}

inline int darkIn(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110)
                ++count;
    return count;
}

} // namespace ImageProbe
