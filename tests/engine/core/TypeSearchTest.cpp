// The world's type searches answer from its type index: the same components, in the same order, as a walk over
// every object would give, through adds, removals, templates, deactivation and base-class or interface queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

struct Tagged {
    virtual ~Tagged() = default;
};
struct Base : engine::Component {};
struct Left : Base {};
struct Right : Base, Tagged {};
struct Other : engine::Component {};

template <class T>
std::vector<std::string> Names(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (T* c : found) out.push_back(dynamic_cast<engine::Component*>(c)->sceneObject().name());
    return out;
}

TEST(TypeSearch, FindsInObjectOrderThroughEveryChange) {
    engine::World w;
    engine::SceneObject* a = w.CreateObject("A");
    engine::SceneObject* b = w.CreateObject("B");
    engine::SceneObject* c = w.CreateObject("C");
    b->AddComponent<Left>();
    c->AddComponent<Right>();
    a->AddComponent<Other>();
    // Added last, but A comes first: a walk over the objects would find it first.
    a->AddComponent<Right>();
    w.Step(1.0f / 30);

    EXPECT_EQ(Names(w.FindAll<Base>()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Names(w.FindAll<Right>()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Names(w.FindAll<Tagged>()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(w.FindFirst<Left>()->sceneObject().name(), "B");
    EXPECT_EQ(w.FindFirst<Base>()->sceneObject().name(), "A");

    b->SetActive(false);
    EXPECT_EQ(Names(w.FindAll<Base>()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Names(w.FindAll<Base>(true)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(w.FindFirst<Left>(), nullptr);
    EXPECT_EQ(w.FindFirst<Left>(true)->sceneObject().name(), "B");

    w.Destroy(a->GetComponent<Right>());
    w.Destroy(c);
    // An object being destroyed is not found, even before the sweep frees it.
    EXPECT_EQ(Names(w.FindAll<Base>()), (std::vector<std::string>{"A"}));
    w.Step(1.0f / 30);
    EXPECT_TRUE(w.FindAll<Right>().empty());
    EXPECT_TRUE(w.FindAll<Tagged>().empty());
    EXPECT_EQ(Names(w.FindAll<Other>()), (std::vector<std::string>{"A"}));

    // A type first seen after the query learned the others still joins it.
    engine::SceneObject* d = w.CreateObject("D");
    d->AddComponent<Right>();
    EXPECT_EQ(Names(w.FindAll<Tagged>()), (std::vector<std::string>{"D"}));
    EXPECT_EQ(Names(w.FindAll<Base>(true)), (std::vector<std::string>{"B", "D"}));

    // A copy is a new object, so it comes after every older one.
    w.Spawn(*b)->SetActive(true);
    EXPECT_EQ(Names(w.FindAll<Base>(true)), (std::vector<std::string>{"B", "D", "B(Clone)"}));
}

TEST(TypeSearch, TemplatesAreNeverFound) {
    engine::World w;
    w.RegisterTemplate("T/Thing", [](engine::World&, engine::SceneObject& root) {
        root.AddComponent<Left>();
        return engine::LoadResult{};
    });
    engine::SceneObject* t = w.LoadTemplate("T/Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(w.FindAll<Left>(true).empty());
    EXPECT_EQ(w.FindFirst<Base>(true), nullptr);
    engine::SceneObject* copy = w.Spawn(*t);
    EXPECT_EQ(&w.FindFirst<Left>(true)->sceneObject(), copy);
}

// A caller keeping FindAll<T>(true) between frames searches again when the stamp moves: it must move with every
// add or removal of a T (its own type, a base or an interface), and never come back to a value a cache could hold.
TEST(TypeSearch, TheIndexStampMovesWithEveryAddOrRemovalOfTheType) {
    engine::World w;
    EXPECT_EQ(w.IndexStamp<Base>(), 0u);
    engine::SceneObject* a = w.CreateObject("A");
    a->AddComponent<Left>();
    const uint64_t afterLeft = w.IndexStamp<Base>();
    EXPECT_NE(afterLeft, 0u);
    EXPECT_EQ(w.IndexStamp<Tagged>(), 0u);

    // Other types, activation and destroy marks leave it.
    a->AddComponent<Other>();
    EXPECT_EQ(w.IndexStamp<Base>(), afterLeft);
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(w.IndexStamp<Base>(), afterLeft);

    // A new concrete type of the family, then a removal, each give a value not seen before.
    engine::SceneObject* b = w.CreateObject("B");
    b->AddComponent<Right>();
    const uint64_t afterRight = w.IndexStamp<Base>();
    EXPECT_NE(afterRight, afterLeft);
    EXPECT_EQ(w.IndexStamp<Tagged>(), afterRight);
    w.Destroy(b);
    EXPECT_EQ(w.IndexStamp<Base>(), afterRight);  // marked, not yet swept
    w.Step(1.0f / 30);
    const uint64_t afterSweep = w.IndexStamp<Base>();
    EXPECT_NE(afterSweep, afterRight);
    EXPECT_NE(afterSweep, afterLeft);

    // Another world holding the same things never answers with this world's stamp.
    engine::World other;
    other.CreateObject("A")->AddComponent<Left>();
    EXPECT_NE(other.IndexStamp<Base>(), 0u);
    EXPECT_NE(other.IndexStamp<Base>(), afterSweep);
}

}  // namespace
