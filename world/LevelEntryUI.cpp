// The level panel keeps the entry it was handed and enters its restaurant on play.
#include "world/LevelEntryUI.h"

#include <string>

#include "ui/TextLabel.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"

void LevelEntryUI::SetLevelEntry(LevelEntry* entry) {
    levelEntry = entry;
    if (!entry) return;
    IslandRestaurant* restaurant = entry->islandRestaurant.Get();
    if (TextLabel* label = levelText.Get(); label && restaurant)
        label->SetText("第" + std::to_string(restaurant->GetLevel() + 1) + "关");
}

void LevelEntryUI::PlayLevel() {
    if (LevelEntry* entry = levelEntry.Get())
        if (IslandRestaurant* restaurant = entry->islandRestaurant.Get()) restaurant->EnterRestaurant();
}
