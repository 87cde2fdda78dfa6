// The restaurant bot: plays a level through the touch joystick, the way a person would, for headless runs.
#pragma once

#include <memory>

#include "app/game/AutoplayBot.h"

namespace app {

// Makes the bot `restaurant-headless --autoplay` uses.
std::unique_ptr<AutoplayBot> MakeRestaurantBot();
// Installs MakeRestaurantBot as the autoplay factory.
void RegisterRestaurantBot();

}  // namespace app
