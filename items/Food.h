// A food record: one dish or drink that can be ordered, with its icon and item template.
#pragma once

#include <memory>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/view/Sprite.h"
#include "items/StackItem.h"

class Food : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> icon;
    FoodType foodType = FoodType::Burger;
    engine::TemplateRef prefab;
};
