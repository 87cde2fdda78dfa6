// Counting the carried items by kind.
#include "items/ItemsCount.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flags/ABTestManager.h"
#include "items/ItemCount.h"
#include "items/Stack.h"

// Counts what a stack holds and brings the panel's counters in line with it. UpdateItemsCount
// tallies raw items as one number and cooked items by their trimmed object name, then passes the
// totals to SetRawCount and SetItemCount, which update, spawn, hide or destroy counters. The
// itemCounts map carries the shown kinds from one update to the next, and a name made only of
// trimmed characters, such as "(12)", becomes the empty name.
std::string ItemsCount::ItemName(std::string_view objectName) {
    const size_t end = objectName.find_last_not_of("0123456789() ");
    return end == std::string_view::npos ? std::string() : std::string(objectName.substr(0, end + 1));
}

void ItemsCount::OnStart() {
    if (engine::SceneObject* gems = gemCount.Get()) gems->SetActive(ABTestManager::TestingGemsUI);
}

void ItemsCount::UpdateItemsCount(const Stack* stack) {
    if (!stack) return;
    struct Tally {
        std::string name;
        int count = 0;
        engine::SceneObject* sample = nullptr;
    };
    // Names that have a counter start at 0 so a kind no longer carried ends at 0; new names follow in the order
    // they are met, bottom up.
    std::vector<Tally> tally;
    // With counters for Burger and Fries and a stack of two burgers, the tally ends as Burger 2,
    // Fries 0, and the 0 is what removes the Fries counter.
    for (const auto& [name, counter] : itemCounts) tally.push_back({name, 0, nullptr});
    int raw = 0;
    // Coins match neither branch, so they appear in no counter.
    for (StackItem* item : stack->Items()) {
        if (item->itemType == StackItem::ItemType::Raw) {
            ++raw;
        } else if (item->itemType == StackItem::ItemType::Cooked) {
            const std::string name = ItemName(item->sceneObject().name());
            auto it = std::find_if(tally.begin(), tally.end(), [&](const Tally& t) { return t.name == name; });
            if (it == tally.end()) {
                tally.push_back({name, 0, nullptr});
                it = tally.end() - 1;
            }
            ++it->count;
            // The lowest item of a kind supplies the icon; a kind with count 0 keeps a null
            // sample, which SetItemCount does not use at 0.
            if (!it->sample) it->sample = &item->sceneObject();
        }
    }
    SetRawCount(raw);
    // Walks the tally and not itemCounts, because SetItemCount inserts into and erases from that
    // map.
    for (const Tally& t : tally) SetItemCount(t.name, t.count, t.sample);
}

void ItemsCount::SetRawCount(int count) {
    ItemCount* counter = rawCount.Get();
    if (!counter) return;
    counter->sceneObject().SetActive(count != 0);
    if (count != 0) counter->SetCount(count);
}

void ItemsCount::SetItemCount(const std::string& itemName, int count, engine::SceneObject* itemGo) {
    auto found = itemCounts.find(itemName);
    if (found != itemCounts.end()) {
        if (ItemCount* counter = found->second.Get()) {
            if (count != 0) {
                counter->SetCount(count);
            } else {
                world().Destroy(&counter->sceneObject());
                // Dropping the entry makes the kind new again, so its next appearance spawns a
                // fresh counter.
                itemCounts.erase(found);
            }
            return;
        }
        // Its object was destroyed elsewhere: treat the kind as new.
        itemCounts.erase(found);
    }
    if (count <= 0) return;
    engine::SceneObject* prefab = itemCountPrefab.Load(world());
    if (!prefab) {
        engine::Log::Error("ItemsCount on '" + name() + "': no counter template at \"" + itemCountPrefab.path + "\"");
        return;
    }
    engine::SceneObject* copy = world().Spawn(*prefab, &transform());
    ItemCount* counter = copy ? copy->GetComponent<ItemCount>() : nullptr;
    if (!counter) {
        engine::Log::Error("ItemsCount on '" + name() + "': the counter template \"" + itemCountPrefab.path +
                           "\" has no ItemCount");
        // The useless copy would otherwise stay on the panel; as nothing is stored, the next
        // update with this kind tries again.
        if (copy) world().Destroy(copy);
        return;
    }
    counter->SetCount(count);
    counter->SetUI3DRendererGO(itemGo);
    itemCounts[itemName] = counter;
}
