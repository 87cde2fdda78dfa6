// Turns UI commands and world labels into batched quads; no GL, so tests can count batches and read geometry.
#pragma once

#include "app/render/DrawList.h"
#include "app/render/FontSystem.h"
#include "app/render/QuadBatcher.h"

namespace render {

// UI commands in window pixels become target pixels through `uiScale` (drawable pixels per window pixel, 1
// except on high-density displays); text is laid out at the scaled size so it stays sharp. z is 0.
void BuildUiQuads(const std::vector<UiCommand>& commands, FontSystem& fonts, float uiScale, QuadBatcher& out);

// Labels become world-space quads. Each is laid out at the pixel size it covers on screen (so glyphs are
// rasterised near their displayed size), then scaled back to world units; labels behind the camera, or smaller
// than 2 pixels, are skipped. `viewportHeight` is in target pixels.
void BuildLabelQuads(const std::vector<Label>& labels, const Camera& camera, float viewportHeight, FontSystem& fonts,
                     QuadBatcher& out);

// Outline of `rect` (y down) showing `amount` of a clockwise sweep from twelve o'clock (counter-clockwise when
// reversed), centre first: the polygon a Radial360 image fills. Empty for amount <= 0.
std::vector<engine::Vector2> RadialFillPolygon(engine::Rect rect, float amount, bool reverse);

}  // namespace render
