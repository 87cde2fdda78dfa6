// The truck's drive cycle, unloading and the saved drop-off count.
#include "kitchen/Truck.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/StationSupport.h"

// Each frame OnUpdate runs one of three states: reverse until local z drops below 3, hand items
// one by one from rawStack to unloadedRawStack, or drive out past local z 35, where the load is
// topped up and reversing starts again. The stack's limit is set before AddRawItems, whose loop
// stops at a full stack. Load sets savePrefix, which the saves during unloading need.
void Truck::OnStart() {
    if (Stack* stack = rawStack.Get()) stack->maxNumItems = capacity;
    state = State::BackingUp;
    AddRawItems();
    Load();
}

void Truck::BackUp() {
    state = State::BackingUp;
    AddRawItems();
}

void Truck::Unload() {
    state = State::Unloading;
    // The first item waits 1 s, longer than the 0.8 s door swing, so the doors have opened by
    // then.
    unloadTimer = 1;
    OpenDoors();
}

void Truck::PullForward() {
    state = State::PullingForward;
    CloseDoors();
}

void Truck::AddRawItems() {
    Stack* stack = rawStack.Get();
    engine::SceneObject* original = rawItemPrefab.Load(world());
    if (!stack || !original) {
        engine::Log::Error("Truck " + name() + ": " + (stack ? "no raw item template" : "no raw stack"));
        return;
    }
    const engine::Vector3 at = transform().position() + engine::Vector3::up() * 2.0f;
    // Items still aboard after a trip cut short by a full drop-off stay in the stack, so this tops
    // up the load instead of replacing it.
    for (int i = 0; i < capacity && !stack->IsFull(); ++i) {
        engine::SceneObject* copy = world().Spawn(*original, at, engine::Quaternion::identity());
        auto* item = copy->GetComponent<StackItem>();
        // A copy that cannot be stacked would be left loose in the world, so it is destroyed, and
        // the loop ends because the next copy comes from the same template.
        if (!item || !stack->AddItem(item)) {
            world().Destroy(copy);
            break;
        }
    }
}

void Truck::Load() {
    savePrefix = SaveKeys::CurrentLevelPrefix(sceneObject().name());
    const int count = engine::Prefs::GetInt(savePrefix + "unloaded", 0);
    const std::string owner = "Truck " + name();
    if (const int cut = kitchen::RestoreItems(world(), rawItemPrefab, unloadedRawStack.Get(), count, 2.0f, owner))
        kitchen::LogCutRestore(owner, "unloaded " + std::to_string(count) + " (" + std::to_string(cut) + " over)");
}

void Truck::OnUpdate() {
    const float dt = world().time().deltaTime;
    engine::Transform& t = transform();
    switch (state) {
        case State::BackingUp:
            // The factor 60 makes moveSpeed a step per frame at 60 fps: 0.1 gives 6 units per
            // second at any frame rate.
            t.Translate(-t.forward() * (moveSpeed * dt * 60.0f));
            if (t.localPosition().z < BayZ) Unload();
            Shake(1);
            break;
        case State::PullingForward:
            t.Translate(t.forward() * (moveSpeed * dt * 60.0f));
            if (t.localPosition().z > ReloadZ) BackUp();
            Shake(1);
            break;
        case State::Unloading:
            // The timer is reset, not accumulated, so a long frame still unloads at most one item.
            if (unloadTimer <= 0) {
                UnloadRawItem();
                unloadTimer = unloadDelay;
            }
            unloadTimer -= dt;
            Shake(0.5f);
            break;
    }
}

void Truck::UnloadRawItem() {
    Stack* dropOff = unloadedRawStack.Get();
    Stack* load = rawStack.Get();
    if (!dropOff || !load) return;
    // Checked before anything is removed, so no item leaves the load without a place to go.
    if (dropOff->IsFull()) {
        PullForward();
        return;
    }
    if (StackItem* item = load->RemoveItemOfType(StackItem::ItemType::Raw)) dropOff->AddItem(item);
    if (load->Count() == 0) PullForward();
    // PullForward only changes the state and starts the doors, so the trip's last item is still
    // counted here.
    engine::Prefs::SetInt(savePrefix + "unloaded", dropOff->Count());
}

void Truck::Shake(float shakeScale) {
    engine::Transform* body = truckBody.Get();
    if (!body) return;
    const float wave = std::cos(static_cast<float>(world().time().time) * 70.0f);
    // The offset is set, not added, so the shake cannot drift: it peaks at 0.02 while driving and
    // 0.01 while unloading.
    body->SetLocalPosition(transform().up() * (shakeScale * shakeAmount * wave));
}

void Truck::OpenDoors() {
    if (engine::Transform* door = leftDoor.Get())
        engine::DoLocalRotate(*door, {0, 145, 0}, 0.8f).SetEase(engine::Ease::OutBounce);
    if (engine::Transform* door = rightDoor.Get())
        engine::DoLocalRotate(*door, {0, -145, 0}, 0.8f).SetEase(engine::Ease::OutBounce);
}

void Truck::CloseDoors() {
    if (engine::Transform* door = leftDoor.Get()) engine::DoLocalRotate(*door, {0, 0, 0}, 0.8f);
    if (engine::Transform* door = rightDoor.Get()) engine::DoLocalRotate(*door, {0, 0, 0}, 0.8f);
}
