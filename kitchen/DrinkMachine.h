// A drink machine; for now only what the level's station lists need to find it.
#pragma once

#include "engine/core/Component.h"

class DrinkMachine : public engine::Component {};
