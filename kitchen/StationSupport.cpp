// Helpers shared by cookers, drink machines and trucks.
#include "kitchen/StationSupport.h"

#include "economy/Upgradable.h"
#include "economy/UpgradeLevel.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "items/StackItem.h"

namespace kitchen {

// The pad's name wins over the station's, so stations under different levels of one pad share a
// prefix and the saved contents carry over when the pad changes level. Renaming the pad's object
// changes the prefix, and values stored under the old one are no longer found.
std::string StationSavePrefix(const engine::Component& station) {
    const Upgradable* pad = station.GetComponentInParent<Upgradable>();
    const std::string& name = pad ? pad->sceneObject().name() : station.sceneObject().name();
    return SaveKeys::CurrentLevelPrefix(name);
}

bool IsCurrentLevelRoot(const engine::Component& station) {
    Upgradable* pad = station.GetComponentInParent<Upgradable>();
    if (!pad) return true;
    UpgradeLevel* current = pad->GetCurrent();
    if (!current) return false;
    // A station with its own UpgradeLevel above it is decided by that alone; the hierarchy test
    // below serves stations without one.
    if (UpgradeLevel* own = station.GetComponentInParent<UpgradeLevel>()) return own == current;
    engine::SceneObject* root = current->root.Get();
    return root && station.transform().IsChildOf(root->transform());
}

StackItem* TemplateItem(engine::World& world, const engine::TemplateRef& itemTemplate) {
    engine::SceneObject* root = itemTemplate.Load(world);
    return root ? root->GetComponent<StackItem>() : nullptr;
}

// With count 12 and an empty stack that holds 10, ten copies are stacked and 2 is returned. A
// return of 0 means there is no cut to report, not that everything was restored: the failure paths
// return it too.
int RestoreItems(engine::World& world, const engine::TemplateRef& itemTemplate, Stack* stack, int count,
                 engine::Vector3 at, std::string_view owner) {
    if (count <= 0) return 0;
    engine::SceneObject* original = itemTemplate.Load(world);
    if (!original || !stack) {
        engine::Log::Error(std::string(owner) + ": cannot restore " + std::to_string(count) + " items (" +
                           (stack ? "no item template" : "no stack") + ")");
        return 0;
    }
    int restored = 0;
    // Fullness is tested before spawning, so no copy is made just to be thrown away.
    while (restored < count && !stack->IsFull()) {
        engine::SceneObject* copy = world.Spawn(*original, at, engine::Quaternion::identity());
        auto* item = copy->GetComponent<StackItem>();
        if (!item || !stack->AddItem(item)) {
            // Every further copy would be refused the same way.
            world.Destroy(copy);
            if (!item) engine::Log::Error(std::string(owner) + ": the item template has no StackItem");
            return 0;
        }
        ++restored;
    }
    return count - restored;
}

int RestoreItems(engine::World& world, const engine::TemplateRef& itemTemplate, Stack* stack, int count, float up,
                 std::string_view owner) {
    // Without a stack the position is a mere placeholder: the overload called next logs the
    // problem and returns before it spawns anything.
    const engine::Vector3 at =
        stack ? stack->transform().position() + engine::Vector3::up() * up : engine::Vector3{};
    return RestoreItems(world, itemTemplate, stack, count, at, owner);
}

// RestoreItems only returns the cut, which lets a caller with several stacks gather the counts
// into one warning.
void LogCutRestore(std::string_view owner, std::string_view parts) {
    engine::Log::Warning(std::string(owner) + ": stored " + std::string(parts) +
                         " is more than the stack holds; the rest was not restored");
}

// Each item leaves the stack before its object is destroyed, so the stack does not keep a
// destroyed item. The loop ends when RemoveTopItem returns null.
void DestroyAll(engine::World& world, Stack* stack) {
    if (!stack) return;
    while (StackItem* item = stack->RemoveTopItem()) world.Destroy(&item->sceneObject());
}

// The fallback is not logged, so a renamed child shows up only as a shifted position.
engine::Vector3 ChildPosition(const engine::Component& c, std::string_view childName) {
    if (engine::Transform* child = c.transform().Find(childName)) return child->position();
    return c.transform().position();
}

}  // namespace kitchen
