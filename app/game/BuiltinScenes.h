// Scenes built in code, so the window shows a real restaurant before (or without) any authored content.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app::BuiltinScenes {

// A small restaurant: floor, counter, cookers with steam, tables with guests, a truck, the cook (WASD, arrows or a
// drag steer it), a world label over an unlock pad, and a canvas with the level title "第1关", a coin counter, a
// progress bar and a start button.
inline constexpr const char* Demo = "Demo";
// The same with many more tables and guests, for frame-cost measurements.
inline constexpr const char* DemoBusy = "DemoBusy";

// The start button: an Image of this colour on the object of this name, with a short white text in its middle.
inline constexpr const char* ButtonName = "StartButton";
inline constexpr engine::Color ButtonColor{0.16f, 0.72f, 0.35f, 1.0f};
inline constexpr const char* CoinTextName = "CoinText";

// Registers both scenes with the world.
void Register(engine::World& world);

}  // namespace app::BuiltinScenes
