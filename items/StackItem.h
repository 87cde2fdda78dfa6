// One thing a stack can hold: a raw ingredient, a cooked dish or drink, or a coin.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/view/Sprite.h"
#include "items/FoodType.h"

namespace engine {
class Collider;
}

class StackItem : public engine::Component {
public:
    enum class ItemType { Raw = 0, Cooked = 1, Coin = 2 };

    ItemType itemType = ItemType::Raw;
    FoodType foodType = FoodType::Burger;
    std::shared_ptr<const engine::Sprite> icone;
    // The item's own collider, looked up when the object is created.
    engine::Handle<engine::Collider> collider;
    float height = 0.65f;

    StackItem();

    void OnCreate() override;

    void DisableCollider();
    void EnableCollider();
    // The latest request decides: an earlier pending switch-on is dropped, so a collider never comes back while a
    // newer move of the item is still under way.
    void DelayedEnableCollider(float delay);

    // A local move into a stack slot; a slot move still running on this item is killed first.
    void MoveToSlot(engine::Vector3 localTarget, float duration);
    bool IsMovingToSlot() const { return slotMove_.tween.IsActive(); }

private:
    engine::Collider* FindCollider();

    // A copy of the item starts with no move of its own.
    struct SlotMove {
        engine::Tween tween;
        SlotMove() = default;
        SlotMove(const SlotMove&) {}
        SlotMove& operator=(const SlotMove&) { return *this; }
    };
    SlotMove slotMove_;
};
