// The trash can's throw: an arc up and into the can, then the item is gone.
#include "kitchen/GarbageCan.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "items/StackItem.h"

void GarbageCan::Dump(StackItem& stackItem) {
    stackItem.DisableCollider();
    engine::Transform& item = stackItem.transform();
    const engine::Vector3 can = transform().position();
    engine::Handle<engine::SceneObject> itemObject(&stackItem.sceneObject());
    engine::CreateSequence(world())
        .Append(engine::DoMove(item, can + engine::Vector3(0, 3, 0), 0.15f).SetEase(engine::Ease::InSine))
        .Append(engine::DoMove(item, can, 0.1f).SetEase(engine::Ease::OutSine))
        .OnComplete([itemObject] {
            if (auto* o = itemObject.Get()) o->world().Destroy(o);
        });
}
