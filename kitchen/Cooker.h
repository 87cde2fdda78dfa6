// A conveyor cooker; for now only what the level's station lists need to find it.
#pragma once

#include "engine/core/Component.h"

class Cooker : public engine::Component {};
