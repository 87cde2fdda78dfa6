// Upgrade groups: objects revealed by unlocks, rebuilt by the unlocked areas after a restart.
#include "EconomyFixture.h"
#include "economy/UpgradeGroup.h"
#include "engine/prefs/Prefs.h"

namespace {

// Unlocking areas moves an UpgradeGroup forward one object at a time, and the test restarts to see
// the same reveal again. Build makes the group before the areas that feed it, the tests advance it
// through AddCoins or directly through Next, and Shown reads back which objects are active. The
// index stored in Prefs is checked alongside.
class UpgradeGroupTest : public EconomyTest {
protected:
    struct Scene {
        UpgradeGroup* group;
        std::vector<engine::SceneObject*> objects;
        std::vector<AreaParts> areas;
    };
    // A group of three tables; two areas, built after the group, each reveal the next one.
    Scene Build() {
        Scene s;
        world->BeginBatch();
        auto* o = world->CreateObject("TableGroup");
        s.group = o->AddComponent<UpgradeGroup>();
        for (int i = 0; i < 3; ++i) {
            s.objects.push_back(world->CreateObject("Table" + std::to_string(i), &o->transform()));
            s.group->upgradeGOs.emplace_back(s.objects.back());
        }
        world->EndBatch();
        for (int i = 0; i < 2; ++i) {
            s.areas.push_back(MakeArea("TableArea" + std::to_string(i), Station::None, 5));
            s.areas.back().area->upgradeGroup = s.group;
        }
        return s;
    }
    static std::vector<bool> Shown(const Scene& s) {
        std::vector<bool> v;
        for (auto* o : s.objects) v.push_back(o->activeSelf());
        return v;
    }
};

TEST_F(UpgradeGroupTest, UnlocksRevealObjectsOneByOneAndARestartRebuildsTheSameReveal) {
    SetLevelNumber(1);
    Scene s = Build();
    Frame();
    // Index 0 already shows the first table, so two unlocks are enough to show three.
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, false, false}));
    s.areas[0].area->AddCoins(5);
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, true, false}));
    s.areas[1].area->AddCoins(5);
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(engine::Prefs::GetInt("LVL1TableGroupcurrIdx"), 2);

    Restart();
    s = Build();
    Frame();
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, true, true}));
    // Still 2, not 4: the unlocks rebuilt after the restart must not be added on top of the stored
    // index.
    EXPECT_EQ(s.group->CurrentIndex(), 2);
}

TEST_F(UpgradeGroupTest, NextPastTheEndRevealsNothingMore) {
    Scene s = Build();
    Frame();
    for (int i = 0; i < 4; ++i) s.group->Next();
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, true, true}));
    // The index is not clamped: four calls store 4 although the last table is at 2.
    EXPECT_EQ(engine::Prefs::GetInt("LVL0TableGroupcurrIdx"), 4);
}

}  // namespace
