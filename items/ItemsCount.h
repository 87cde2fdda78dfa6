// The carried-items panel: a raw-item counter and one counter per kind of cooked item.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

class ItemCount;
class Stack;

class ItemsCount : public engine::Component {
public:
    engine::Handle<ItemCount> rawCount;
    // One cooked-item counter, spawned as a child of the panel when a new kind is carried.
    engine::TemplateRef itemCountPrefab;
    // By item name (see ItemName).
    std::map<std::string, engine::Handle<ItemCount>> itemCounts;
    engine::Handle<engine::SceneObject> gemCount;

    void OnStart() override;

    // Rebuilds the counters from what `stack` holds; kinds no longer carried lose their counter.
    void UpdateItemsCount(const Stack* stack);
    // Hidden at 0.
    void SetRawCount(int count);
    void SetItemCount(const std::string& itemName, int count, engine::SceneObject* itemGo);

    // The object name without its trailing digits, brackets and spaces, so "Burger (2)" counts as "Burger".
    static std::string ItemName(std::string_view objectName);
};
