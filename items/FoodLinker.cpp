// Resolving an item's food record through the world's template cache.
#include "items/FoodLinker.h"

#include "engine/core/World.h"
#include "items/Food.h"

// Follows template references to a food record, starting from this linker or from an item
// template, and gives null as soon as one step finds nothing.
Food* FoodLinker::GetFood() const {
    engine::SceneObject* root = food.Load(world());
    return root ? root->GetComponent<Food>() : nullptr;
}

Food* FoodLinker::FoodOf(engine::World& world, const engine::TemplateRef& itemTemplate) {
    engine::SceneObject* item = itemTemplate.Load(world);
    if (!item) return nullptr;
    auto* linker = item->GetComponent<FoodLinker>();
    // An empty reference ends the search before the world is asked to load it.
    if (!linker || linker->food.empty()) return nullptr;
    engine::SceneObject* root = linker->food.Load(world);
    return root ? root->GetComponent<Food>() : nullptr;
}
