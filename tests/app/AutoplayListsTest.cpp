// The bot's kept lists read like a fresh World::FindAll every frame, through everything that changes what a search
// finds, while searching only when the world's index of the type moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/SceneLists.h"
#include "engine/core/World.h"

namespace {

struct Base : engine::Component {};
struct Left : Base {};
struct Right : Base {};

std::vector<std::string> Names(const std::vector<Base*>& found) {
    std::vector<std::string> out;
    for (Base* c : found) out.push_back(c->sceneObject().name());
    return out;
}

TEST(AutoplayLists, AKeptListReadsLikeAFreshSearch) {
    app::CachedFind<Base> kept;
    auto world = std::make_unique<engine::World>();
    engine::World& w = *world;
    engine::SceneObject* a = w.CreateObject("A");
    engine::SceneObject* b = w.CreateObject("B");
    engine::SceneObject* c = w.CreateObject("C");
    a->AddComponent<Left>();
    b->AddComponent<Right>();
    c->AddComponent<Left>();
    engine::SceneObject* child = w.CreateObject("Child", &b->transform());
    child->AddComponent<Left>();

    auto same = [&](const char* when) {
        EXPECT_EQ(Names(kept.Active(w)), Names(w.FindAll<Base>())) << when;
    };
    same("first");
    same("unchanged");
    EXPECT_EQ(kept.searches(), 1);

    b->SetActive(false);  // takes its child along
    same("a parent deactivated");
    b->SetActive(true);
    c->SetActive(false);
    same("reactivated, another deactivated");
    w.Destroy(a);
    same("marked for destruction");
    EXPECT_EQ(kept.searches(), 1);

    w.Step(1.0f / 30);
    same("swept");
    c->SetActive(true);
    w.Spawn(*b);
    // A component added later to an older object takes that object's place in the order.
    c->AddComponent<Right>();
    same("spawned and added");
    EXPECT_EQ(kept.searches(), 3);

    // A new world (a restart) is searched afresh, even with the same number of things in it.
    world = std::make_unique<engine::World>();
    engine::World& fresh = *world;
    fresh.CreateObject("X")->AddComponent<Left>();
    EXPECT_EQ(Names(kept.Active(fresh)), (std::vector<std::string>{"X"}));
}

}  // namespace
