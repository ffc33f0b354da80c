// Colour values as the window's handlers store them: blue, green and red bytes from high
// to low, plus two special values that stand for "no colour" and "the window colour".
#pragma once

#include <QColor>
#include <cstdint>

using TColor = uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
// A system-colour index, as the platform encodes them; shown as the palette's base colour.
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;

// The colour to paint; clNone gives an invalid QColor.
QColor toQColor(TColor color);
