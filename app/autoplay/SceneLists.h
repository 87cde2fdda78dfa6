// What the bot looks at every frame, kept between frames instead of searched for each time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace app {

// World::FindAll<T>() without the search: every T of the world, active or not, found again only when the world's
// index of T changed (one was attached or removed). Active() then leaves out what FindAll<T>() leaves out
// (inactive objects and those being destroyed), so it lists the same components in the same order, and whatever
// the bot chooses from it stays the same.
template <class T>
class CachedFind {
public:
    const std::vector<T*>& Active(const engine::World& world) {
        // Stamps are unique across worlds too, so a new world (a restart) is searched afresh.
        const uint64_t stamp = world.IndexStamp<T>();
        if (stamp != stamp_ || !searched_) {
            all_ = world.FindAll<T>(true);
            ++searches_;
            stamp_ = stamp;
            searched_ = true;
        }
        active_.clear();
        for (T* c : all_) {
            const engine::SceneObject& o = c->sceneObject();
            if (o.activeInHierarchy() && !o.IsDestroying()) active_.push_back(c);
        }
        return active_;
    }
    // How many times the world was searched: for tests of the cache itself.
    int searches() const { return searches_; }

private:
    std::vector<T*> all_, active_;
    uint64_t stamp_ = 0;
    bool searched_ = false;
    int searches_ = 0;
};

}  // namespace app
