// The size of the screen in pixels; the front-end sets it from its window, tests set it directly.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// Screen points everywhere in the engine are pixels with the origin at the bottom-left corner, x right, y up.
namespace Screen {
inline constexpr int DefaultWidth = 1080;
inline constexpr int DefaultHeight = 1920;

int width();
int height();
Vector2 size();
// Sizes below 1 are refused with a log line (the previous size stays).
void SetSize(int width, int height);
// Back to 1080 x 1920 (tests).
void Reset();
}  // namespace Screen

}  // namespace engine
