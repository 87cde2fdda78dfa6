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

// A flat test card of the styles text and images take (render-demo --styles): regular, bold and coloured text
// runs, the three sprite shapes, and a world label half under a UI panel. Everything sits on the clear colour.
namespace StyleScene {
inline constexpr engine::Color Background{0.1f, 0.1f, 0.12f, 1.0f};
inline constexpr float TextSize = 56;
inline constexpr const char* Words = "升级人物速度";
// The same words, white, regular and then in <b>; then "<color=#FF3030>升级人物</color>速度".
inline constexpr engine::Rect RegularText{20, 30, 500, 80};
inline constexpr engine::Rect BoldText{20, 130, 500, 80};
inline constexpr engine::Rect ColorText{20, 230, 500, 80};
inline constexpr engine::Color RunColor{1.0f, 48 / 255.0f, 48 / 255.0f, 1.0f};
// White shapes: a circle, a ring and a rounded rect of CornerRadius.
inline constexpr engine::Rect Circle{30, 350, 150, 150};
inline constexpr engine::Rect Ring{200, 350, 150, 150};
inline constexpr float RingWidth = 16;
inline constexpr engine::Rect Rounded{370, 350, 150, 150};
inline constexpr float CornerRadius = 40;
// A yellow world label drawn about LabelRect, below the shapes; the panel covers its left half.
inline constexpr engine::Color LabelColor{1.0f, 0.9f, 0.1f, 1.0f};
inline constexpr engine::Rect LabelRect{137, 646, 266, 66};
inline constexpr engine::Rect Panel{0, 620, 270, 120};
inline constexpr engine::Color PanelColor{0.2f, 0.45f, 0.85f, 1.0f};
DrawList Build();
}  // namespace StyleScene

// The desktop ad placeholder as UI commands: dimmed screen, a panel labelled "广告", a countdown and a close
// button whose rect is returned through `closeButton` for hit testing.
void AddAdPlaceholder(DrawList& list, float width, float height, int secondsLeft, engine::Rect* closeButton = nullptr);

}  // namespace render
