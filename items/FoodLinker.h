// Ties an item template to the food record it stands for, so a carried dish can be matched against an order.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

class Food;

namespace engine {
class SceneObject;
}

class FoodLinker : public engine::Component {
public:
    // The food record, a template of its own ("Foods/Burger"): every item of one food shares the one record the
    // world caches for that path, so records compare by identity.
    engine::TemplateRef food;

    // None when no record is named or the template holds no Food (logged once by the world).
    Food* GetFood() const;

    // The food of an item template: its FoodLinker's record, or none.
    static Food* FoodOf(engine::World& world, const engine::TemplateRef& itemTemplate);
};
