#pragma once
// Windows keep their designed layout in twips, 15 to a pixel at 96 dpi.
#include <QRect>
#include <QSize>
#include <cmath>

namespace Twips {
constexpr int PerPixel = 15;

// The nearest pixel; whole twips never fall on half a pixel.
inline int Pixel(double twips) { return static_cast<int>(std::lround(twips / PerPixel)); }

inline QRect Rettangolo(double left, double top, double width, double height)
{
    return QRect(Pixel(left), Pixel(top), Pixel(width), Pixel(height));
}

inline QSize Dimensioni(double width, double height) { return QSize(Pixel(width), Pixel(height)); }
} // namespace Twips
