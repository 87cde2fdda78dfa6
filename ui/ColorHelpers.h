// Colour conversions for decorations: hue in degrees (wrapped), saturation and value in 0..1.
#pragma once

#include "engine/core/Math.h"

namespace ColorHelpers {

// Value at or below 0 gives black; saturation at or below 0 gives the grey of the value.
void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);
// The same as an opaque colour.
engine::Color HsvToColor(float h, float s, float v);

}  // namespace ColorHelpers
