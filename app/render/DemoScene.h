// A fixed test scene for the render demo and its screenshot test: every kind of draw-list entry, nothing dynamic.
#pragma once

#include "app/render/DrawList.h"

namespace render {

namespace DemoScene {
inline constexpr int Width = 540, Height = 960;
// The "广告" button; its colour fills the rect except where the centred text covers it.
inline constexpr engine::Rect ButtonRect{150, 800, 240, 96};
inline constexpr engine::Color ButtonColor{0.16f, 0.72f, 0.35f, 1.0f};

// `extraInstances` adds that many small boxes in rings around the scene, to measure frame cost with a crowd;
// `adOverlay` covers the screen with the placeholder panel an ad shows while it plays.
DrawList Build(int extraInstances = 0, bool adOverlay = false);
}  // namespace DemoScene

// The desktop ad placeholder as UI commands: dimmed screen, a panel labelled "广告", a countdown and a close
// button whose rect is returned through `closeButton` for hit testing.
void AddAdPlaceholder(DrawList& list, float width, float height, int secondsLeft, engine::Rect* closeButton = nullptr);

}  // namespace render
