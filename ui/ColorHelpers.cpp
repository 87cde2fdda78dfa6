// HSV to RGB, the standard six-sector conversion.
#include "ui/ColorHelpers.h"

#include <algorithm>
#include <cmath>

namespace ColorHelpers {

// Cleans the inputs, handles black and grey early, then picks the channel order from the hue's
// 60-degree sector.
void HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
    if (!std::isfinite(h)) h = 0;
    s = std::clamp(std::isnan(s) ? 0.0f : s, 0.0f, 1.0f);
    v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    if (v <= 0) {
        r = g = b = 0;
        return;
    }
    if (s <= 0) {
        r = g = b = v;
        return;
    }
    float hue = std::fmod(h, 360.0f);
    if (hue < 0) hue += 360.0f;
    const float sector = hue / 60.0f;
    // A tiny negative hue can round to exactly 360 after the wrap, giving sector 6; the cap keeps
    // it in the last case, with f = 1.
    const int i = std::min(static_cast<int>(std::floor(sector)), 5);
    const float f = sector - static_cast<float>(i);
    // Hue 90 with s = v = 1 gives sector 1.5, i = 1, f = 0.5 and q = 0.5, so the result is (0.5,
    // 1, 0).
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
}

engine::Color HsvToColor(float h, float s, float v) {
    float r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, r, g, b);
    return {r, g, b, 1};
}

}  // namespace ColorHelpers
