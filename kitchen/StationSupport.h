// Small pieces shared by the stations of this folder: save prefixes, level roots, restoring and emptying stacks.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/TemplateRef.h"
#include "engine/core/Math.h"

class Stack;
class StackItem;

namespace engine {
class Component;
class World;
}  // namespace engine

namespace kitchen {

// "LVL" + level + the name of the Upgradable pad above `station`, or of the station's own object without one.
std::string StationSavePrefix(const engine::Component& station);
// Whether `station` sits under its pad's current level (and so owns the saved contents). A station without a
// pad stands on its own and always does.
bool IsCurrentLevelRoot(const engine::Component& station);
// The StackItem on an item template's root, or none.
StackItem* TemplateItem(engine::World& world, const engine::TemplateRef& itemTemplate);
// Spawns up to `count` copies of the template at `at`, without rotation, and stacks them, stopping once the stack is
// full: a stored count is not trusted, so a huge one costs no more than a full stack. Returns how many of `count`
// did not fit (the caller says so once). A missing template or stack restores nothing (logged when count > 0).
int RestoreItems(engine::World& world, const engine::TemplateRef& itemTemplate, Stack* stack, int count,
                 engine::Vector3 at, std::string_view owner);
// The same, `up` units above the stack's own object.
int RestoreItems(engine::World& world, const engine::TemplateRef& itemTemplate, Stack* stack, int count, float up,
                 std::string_view owner);
// The one line for stored counts cut at a restore: `parts` names each cut count ("raw 12 (holds 10)").
void LogCutRestore(std::string_view owner, std::string_view parts);
// Removes every item, top first, and destroys it.
void DestroyAll(engine::World& world, Stack* stack);
// The position of the child `childName`, or the component's own position when it has none.
engine::Vector3 ChildPosition(const engine::Component& c, std::string_view childName);

}  // namespace kitchen
