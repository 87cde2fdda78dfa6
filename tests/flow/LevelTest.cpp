// Level set-up: station lists, the VIP area and the one-time starting coins.
#include "FlowFixture.h"
#include "dining/Table.h"
#include "economy/CoinGroup.h"
#include "economy/Upgradable.h"
#include "kitchen/Cooker.h"

namespace {

class LevelTest : public FlowTest {
protected:
    // Authors the layout as the sole level and loads it at once. The result is null when no
    // manager or no level came out of the load, so callers assert on it before use.
    Level* Load(const LevelLayout& layout) {
        AuthorLevel(world, "L", layout);
        LevelManager* lm = LoadRestaurant([](LevelManager& m) { m.levelPrefabs3 = {"L"}; });
        return lm && lm->currLevel ? lm->currLevel.Get() : nullptr;
    }
    // False both when the level has no start coins and when they are hidden; the table test reads
    // startCoins directly as well.
    bool StartCoinsShown(Level& level) { return level.startCoins && level.startCoins->activeSelf(); }
};

// Two active cookers and one inactive make three. The parent check shows that the list refers to
// the built copy and not to the template it came from.
TEST_F(LevelTest, SetupCollectsEveryCookerOfTheCopyIncludingInactiveOnes) {
    Level* level = Load({.cookers = 2, .inactiveCookers = 1, .tables = 2});
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetCookers().size(), 3u);
    for (const auto& c : level->GetCookers()) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->transform().IsChildOf(level->transform()));
    }
    EXPECT_EQ(level->GetNumActiveTables(), 2);
    // The count of active tables is worked out on request, so switching a table off lowers it at
    // once with no new set-up.
    level->tables[0]->sceneObject().SetActive(false);
    EXPECT_EQ(level->GetNumActiveTables(), 1);
    // Order takers and pick-up points keep every station, open or not, in level order.
    EXPECT_EQ(level->GetITables().size(), 2u);
    // The list holds interface pointers, so the table is cast to the same base before the two
    // addresses are compared.
    EXPECT_EQ(level->GetITables()[0], static_cast<ITable*>(level->tables[0].Get()));
    auto pickups = level->GetWaiterPickups();
    ASSERT_EQ(pickups.size(), 3u);
    EXPECT_EQ(pickups[0].Get(), static_cast<WaiterPickup*>(level->GetCookers()[0].Get()));
}

// The pad is inactive and lies outside the level's own objects, yet it must be found. The
// difference is tested, not a total, because the level may bring upgradables of its own.
TEST_F(LevelTest, UpgradablesAreSearchedOnEveryCall) {
    Level* level = Load({.cookers = 1, .tables = 1});
    ASSERT_NE(level, nullptr);
    size_t before = level->GetUpgradables().size();
    auto* pad = world.CreateObject("Pad");
    pad->SetActive(false);
    pad->AddComponent<Upgradable>();
    EXPECT_EQ(level->GetUpgradables().size(), before + 1);
}

// The coins are meant for a level that cannot serve yet: they appear when no table or no active
// cooker is there, unless the stored mark says they were collected. The second row has a cooker,
// but an inactive one, which does not count.
TEST_F(LevelTest, StartCoinsTable) {
    struct Case {
        const char* what;
        LevelLayout layout;
        int collectedBefore;  // stored "InitialCoions_0"
        bool shown;
    };
    const Case cases[] = {
        {"one cooker, no table", {.cookers = 1, .tables = 0, .startCoins = true}, 0, true},
        {"tables but no active cooker", {.cookers = 0, .inactiveCookers = 1, .tables = 1, .startCoins = true}, 0, true},
        {"a cooker and a table", {.cookers = 1, .tables = 1, .startCoins = true}, 0, false},
        {"already collected once", {.cookers = 1, .tables = 0, .startCoins = true}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one world and one store, so statics are reset and the collected mark is
        // rewritten on each pass.
        ResetGameStatics();
        engine::Prefs::SetInt("InitialCoions_0", c.collectedBefore);
        // The row's text is part of the template name, so each row authors and loads a template of
        // its own.
        AuthorLevel(world, std::string("L") + c.what, c.layout);
        LevelManager* lm = LoadRestaurant([&](LevelManager& m) { m.levelPrefabs3 = {std::string("L") + c.what}; });
        ASSERT_TRUE(lm->currLevel);
        Level& level = *lm->currLevel;
        EXPECT_FALSE(StartCoinsShown(level));  // hidden by the set-up
        Frame(2);
        EXPECT_FALSE(StartCoinsShown(level));  // the check waits two frames
        Frame();
        EXPECT_EQ(StartCoinsShown(level), c.shown);
        // The coin group is flagged as the initial one only in the rows where it is shown.
        EXPECT_EQ(level.startCoins->GetComponent<CoinGroup>()->isInitialCoions, c.shown);
    }
}

// The set-up leaves the area closed, and a single frame later it is open, so code running right
// after the load still sees it inactive.
TEST_F(LevelTest, VipAreaOpensBeforeTheFirstFrame) {
    Level* level = Load({.vipArea = true});
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->vipArea->activeSelf());
    Frame();
    EXPECT_TRUE(level->vipArea->activeSelf());
}

TEST_F(LevelTest, GeneratedLevelWaitsForTheGeneratorsSetup) {
    auto* root = world.CreateObject("Gen");
    // The root stays inactive while it is put together, so generatedLevel and the cooker parent
    // are in place before the level wakes.
    root->SetActive(false);
    auto* level = root->AddComponent<Level>();
    level->generatedLevel = true;
    auto* kitchen = world.CreateObject("Kitchen", &root->transform());
    kitchen->AddComponent<Cooker>();
    level->cookerParents.emplace_back(kitchen);
    root->SetActive(true);
    // Three frames pass without any cooker being collected. For a generated level the list is
    // filled by SetupForLevelGen, which the generator calls once its stations stand.
    Frame(3);
    EXPECT_TRUE(level->GetCookers().empty());
    level->SetupForLevelGen();
    EXPECT_EQ(level->GetCookers().size(), 1u);
    EXPECT_EQ(Level::CurrentLevel.Get(), level);
}

}  // namespace
