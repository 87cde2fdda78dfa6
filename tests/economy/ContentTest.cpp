// Economy components from content: a pile loaded from JSON, and a spawned copy that keeps its coins to itself.
#include "EconomyFixture.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/EconomyTypes.h"
#include "economy/Lock.h"
#include "economy/Lockable.h"
#include "engine/content/Content.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Checks economy components that are wired by content or by fields rather than by the fixture's
// makers. One test loads a coin pile from JSON, spawns it and follows the references between pile
// and coins; the other opens a lock and looks at what it sets off.
class ContentTest : public EconomyTest {};

TEST_F(ContentTest, APileTemplateSpawnsWithItsCoinsPointingAtTheCopy) {
    // The JSON names its components "CoinGroup" and "Coin", so the types are registered before it
    // is loaded.
    RegisterEconomyTypes();
    const char* json = R"({"root": {
        "name": "Pile",
        "components": [{"type": "CoinGroup", "fields": {"coins": ["Pile/A", "Pile/B"], "destroyAfterCollect": true}}],
        "children": [
            {"name": "A", "components": [{"type": "Coin", "fields": {"value": 3, "coinGroup": "Pile"}}]},
            {"name": "B", "components": [{"type": "Coin", "fields": {"value": 4, "coinGroup": "Pile", "addValue": false}}]}
        ]
    }})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "Piles/Pile", json);
    ASSERT_TRUE(r.ok) << r.error;
    engine::SceneObject* original = world->LoadTemplate("Piles/Pile");
    ASSERT_NE(original, nullptr);
    engine::SceneObject* copy = world->Spawn(*original);
    auto* pile = copy->GetComponent<CoinGroup>();
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->coins.size(), 2u);
    EXPECT_TRUE(pile->destroyAfterCollect);
    // Comparing addresses with the copy's own child catches a reference that still points into the
    // template, whose child is also called "A".
    EXPECT_EQ(&pile->coins[0]->sceneObject(), copy->FindChild("A"));
    EXPECT_EQ(pile->coins[1]->value, 4);
    EXPECT_FALSE(pile->coins[1]->addValue);
    EXPECT_EQ(pile->coins[0]->coinGroup.Get(), pile);
}

// Counts its calls, so the test can tell one release from several.
class Door : public Lockable {
public:
    int opened = 0;
    void Unlock() override { ++opened; }
};

TEST_F(ContentTest, OpeningALockReleasesItsLockableAndDropsTheLockLoose) {
    world->BeginBatch();
    auto* door = world->CreateObject("Door")->AddComponent<Door>();
    auto* lock = world->CreateObject("Lock")->AddComponent<Lock>();
    lock->lockable = door;
    lock->addUnlockRigidbody = true;
    world->EndBatch();
    EXPECT_FALSE(lock->IsUnlocked());
    lock->Unlock();
    EXPECT_TRUE(lock->IsUnlocked());
    EXPECT_EQ(door->opened, 1);
    auto* body = lock->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // No constraints means the body may move and turn on every axis, which lets the lock fall.
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::None);
    // The whole list is compared, so a second pulse would fail as well.
    EXPECT_EQ(log->Lines("haptics"), (std::vector<std::string>{"Pulse(Medium)"}));
}

}  // namespace
