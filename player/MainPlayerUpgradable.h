// The first player-upgrade pad; its switch is fixed off, so the main player only hides it.
#pragma once

#include "engine/core/Component.h"

class MainPlayerUpgradable : public engine::Component {};
