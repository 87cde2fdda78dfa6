// A returning player's save holding numbers no game ever stored (a damaged or edited file): each is read back
// within its range, with one log line, and the game plays on from there.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <climits>

#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "flow/SaveKeys.h"

namespace {

class SaveRestoreScenario : public Scenario {};

TEST_F(SaveRestoreScenario, TheLastLevelNumberAdvancesWithoutWrappingNegative) {
    engine::Log::Capture log;
    Start(INT_MAX);
    ASSERT_NE(LevelManager::Instance.Get(), nullptr);
    EXPECT_EQ(LevelManager::Instance->LevelNumber(), SaveKeys::MaxLevelNumber);
    EXPECT_EQ(log.Count("'levelNumber' = 2147483647 is outside 0..999999"), 1);

    LevelManager::Instance->NextLevel();
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, 0), SaveKeys::MaxLevelNumber + 1);
}

TEST_F(SaveRestoreScenario, NegativeOrHugeWalletsLoadWithinRange) {
    struct Case {
        int coins, gems, level;
        int wantCoins, wantGems, wantLevel;
    };
    const Case cases[] = {
        {-50, -5, -3, 0, 0, 0},
        {-1, INT_MIN, 1000000, 0, 0, SaveKeys::MaxLevelNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        engine::Log::Capture log;
        Boot boot;
        // "started" set: a level started before keeps its wallet, so the stored coins are what the label shows.
        boot.ints = {{"levelNumber", c.level}, {"hasPlayed", 1},
                     {"started" + std::to_string(std::clamp(c.level, 0, SaveKeys::MaxLevelNumber)), 1},
                     {"CoinCount", c.coins}, {"gems", c.gems}};
        Start(boot);
        ASSERT_NE(CoinCount::Instance.Get(), nullptr);
        EXPECT_EQ(CoinCount::Instance->Count(), c.wantCoins);
        EXPECT_EQ(PlayerProfile::Instance()->gems(), c.wantGems);
        EXPECT_EQ(LevelManager::Instance->LevelNumber(), c.wantLevel);
        EXPECT_EQ(log.Count("'CoinCount' = " + std::to_string(c.coins) + " is outside"), 1);
        EXPECT_EQ(log.Count("'gems' = " + std::to_string(c.gems) + " is outside"), 1);
        // The clamped value is what the store holds now: the next start reads it without a word.
        EXPECT_EQ(engine::Prefs::GetInt("CoinCount", 0), c.wantCoins);
        Stop();
    }
}

TEST_F(SaveRestoreScenario, PadsOweAtLeastOneCoinAndNeverMoreThanTheirPrice) {
    // Level 1's first pad (the burger cooker), still locked, and its upgrade station once it is bought.
    struct Case {
        int storedLeft;
        bool wantPrice;  // else 1
    };
    for (const Case c : {Case{-5, false}, Case{0, false}, Case{INT_MAX, true}}) {
        SCOPED_TRACE(c.storedLeft);
        Boot boot;
        boot.ints = {{"LVL0BurgerUnlockamtLeft", c.storedLeft}};
        engine::Log::Capture log;
        Start(boot);
        UnlockArea* pad = Get<UnlockArea>("Level1(Clone)/Progression/BurgerUnlock");
        ASSERT_NE(pad, nullptr);
        ASSERT_FALSE(pad->IsUnlocked());
        ASSERT_GT(pad->cost, 1);
        EXPECT_EQ(pad->GetAmountLeft(), c.wantPrice ? pad->cost : 1);
        EXPECT_EQ(log.Count("'LVL0BurgerUnlockamtLeft' = " + std::to_string(c.storedLeft) + " is outside"), 1);
        Stop();
    }

    Boot bought;
    bought.ints = {{"LVL0BurgerUnlockunlocked", 1}, {"LVL0BurgerUpgradecurrIdx", 99},
                   {"LVL0BurgerUpgradeamtLeft", -7}};
    engine::Log::Capture log;
    Start(bought);
    Upgradable* station = Get<Upgradable>("Level1(Clone)/Progression/BurgerUnlock/BurgerUpgrade");
    ASSERT_NE(station, nullptr);
    const int levels = static_cast<int>(station->upgradeLevels.size());
    ASSERT_GT(levels, 1);
    EXPECT_EQ(station->GetUpgradeNum(), levels - 1);
    EXPECT_EQ(log.Count("'LVL0BurgerUpgradecurrIdx' = 99 is outside 0.." + std::to_string(levels - 1)), 1);
    // At the top level nothing is owed, so the stored remainder is left as it is.
    EXPECT_FALSE(station->HasUpgrade());

    Boot midway;
    midway.ints = {{"LVL0BurgerUnlockunlocked", 1}, {"LVL0BurgerUpgradecurrIdx", -4},
                   {"LVL0BurgerUpgradeamtLeft", -7}};
    Restart(midway);
    station = Get<Upgradable>("Level1(Clone)/Progression/BurgerUnlock/BurgerUpgrade");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->GetUpgradeNum(), 0);
    EXPECT_EQ(station->GetAmountLeft(), 1);
}

}  // namespace
