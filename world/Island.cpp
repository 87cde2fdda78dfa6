// An island opens its restaurants from the stored level when it is created.
#include "world/Island.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "world/IslandRestaurant.h"

// Opens one island's restaurants up to the stored level. OnCreate looks for a boat under the
// island before searching the whole world, then reads the stored level, which must be in place
// before UnlockRestaurants compares each restaurant's number with it.
void Island::OnCreate() {
    if (!boat)
        if (engine::Transform* t = transform().Find("Boat")) boat = &t->sceneObject();
    if (!boat) boat = world().FindObject("Boat", true);
    levelNumber = engine::Prefs::GetInt(SaveKeys::LevelNumber, 0);
    UnlockRestaurants();
}

void Island::UnlockRestaurants() {
    int level = startingLevel;
    for (const auto& h : islandRestaurants) {
        if (IslandRestaurant* restaurant = h.Get()) {
            restaurant->SetLevel(level);
            if (level == levelNumber) {
                restaurant->Unlock(true);
            } else if (level < levelNumber) {
                restaurant->Unlock(false);
                restaurant->SetCompleted();
            }
        }
        // An empty slot uses up a number too, so the others keep theirs: from level 5 with the
        // second slot empty, the third restaurant is still 7.
        ++level;
    }
}

IslandRestaurant* Island::GetCurrRestaurant() const {
    // With startingLevel 5 and three restaurants, stored level 7 gives index 2, while 8 gives 3
    // and so null.
    const int idx = levelNumber - startingLevel;
    if (idx < 0 || idx >= GetRestaurantsCount()) return nullptr;
    return islandRestaurants[static_cast<size_t>(idx)].Get();
}
