// One alternative building of a town site; a restaurant option also carries an IslandRestaurant.
#pragma once

#include "engine/core/Component.h"

class BuildOption : public engine::Component {
public:
    // Gems to build it; 0 or less is free.
    int cost = 0;
};
