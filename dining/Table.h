// A dining table; for now only what the level's table list needs.
#pragma once

#include "engine/core/Component.h"

class Table : public engine::Component {};
