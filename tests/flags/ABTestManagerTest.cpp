// Cohort switches, their log lines and the interstitial pacing they choose.
#include <string>
#include <vector>

#include "FlagsFixture.h"
#include "engine/core/Log.h"
#include "flags/StarDisplay.h"

namespace {

// Gives the scripted kit a cohort, adds an ABTestManager to the world and checks which static
// switches, log lines and ad pacing result. The switches are static and outlive any manager, so
// tests that try several cohorts reset them each time round. The cohort must be set before the
// manager is created, as it is read while the manager starts up. Other tests cover remote
// configuration, scene changes and the star display that EnableStars refreshes.
struct CohortCase {
    std::string cohort;
    bool* flag;  // null: logs only
    // Empty when the cohort is not recognised and no switch line may appear.
    std::string line;
};

// Lists the switches by address, so a test can check that one is on and the others off. A new
// settable switch must be added here, or a cohort that wrongly sets it would go unnoticed.
std::vector<bool*> SettableSwitches() {
    return {&ABTestManager::TestingStars,          &ABTestManager::TestingAdFreqMoon,
            &ABTestManager::TestingFlashNoAdsButton, &ABTestManager::TestingShorterOnboardingLevel,
            &ABTestManager::TestingGemsUI,         &ABTestManager::TestingBoosterSet2};
}

TEST_F(FlagsTest, EachCohortSetsOnlyItsSwitchAndLogsItsLine) {
    // The logged name can differ from the cohort: "VIP" logs TestingVIP. The last three rows show
    // that matching is exact, so lower case, an empty name or a trailing space selects nothing.
    const std::vector<CohortCase> cases = {
        {"Stars", &ABTestManager::TestingStars, "TestingStars=true"},
        {"AdFreqMoon", &ABTestManager::TestingAdFreqMoon, "TestingAdFreqMoon=true"},
        {"FlashNoAdsButton", &ABTestManager::TestingFlashNoAdsButton, "TestingFlashNoAdsButton=true"},
        {"ShorterOnboardingLevel", &ABTestManager::TestingShorterOnboardingLevel, "TestingShorterOnboardingLevel=true"},
        {"GemsUI", &ABTestManager::TestingGemsUI, "TestingGemsUI=true"},
        {"BoosterSet2", &ABTestManager::TestingBoosterSet2, "TestingBoosterSet2=true"},
        {"TestingTown", nullptr, "TestingTown=true"},
        {"TestingClientSatisfaction", nullptr, "TestingClientSatisfaction=true"},
        {"IdleEarnings", nullptr, "TestingIdleEarnings=true"},
        {"TestingMouseTrap", nullptr, "TestingMouseTrap=true"},
        {"VIP", nullptr, "TestingVIP=true"},
        {"stars", nullptr, ""},
        {"", nullptr, ""},
        {"Stars ", nullptr, ""},
    };
    for (const CohortCase& c : cases) {
        SCOPED_TRACE("cohort '" + c.cohort + "'");
        // Without this, a switch turned on by the previous cohort would still be on and fail the
        // check below.
        ABTestManager::ResetSwitches();
        kit->answers.cohort = c.cohort;
        engine::Log::Capture log;
        auto* obj = world.CreateObject("ABTest");
        obj->AddComponent<ABTestManager>();
        Frame();
        // Compares addresses: the one switch equal to c.flag must be true. With a null flag none
        // matches, so all must be false.
        for (bool* s : SettableSwitches()) EXPECT_EQ(*s, s == c.flag);
        // Counts every "=true" line, so a second switch logging alongside the right one fails even
        // though the expected text is present.
        EXPECT_EQ(log.Count("=true"), c.line.empty() ? 0 : 1);
        if (!c.line.empty()) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        // The manager survives scene loads, so it is removed by hand and at once; otherwise
        // managers from earlier cohorts would pile up in the world.
        world.DestroyImmediate(obj);
    }
}

TEST_F(FlagsTest, InterstitialConditionsFollowTheAdFrequencyCohort) {
    struct Case {
        std::string cohort;
        platform::InterstitialConditions expected;
    };
    // Only AdFreqMoon changes the first two values; another cohort and no cohort share the
    // defaults. As it runs first, the next case also shows that pacing is sent again and not left
    // over.
    for (const Case& c : {Case{"AdFreqMoon", {90, 60, 5, -1}}, Case{"Stars", {120, 90, 5, -1}}, Case{"", {120, 90, 5, -1}}}) {
        SCOPED_TRACE(c.cohort);
        ABTestManager::ResetSwitches();
        kit->answers.cohort = c.cohort;
        auto* obj = world.CreateObject("ABTest");
        obj->AddComponent<ABTestManager>();
        Frame();
        ASSERT_TRUE(kit->Conditions().has_value());
        EXPECT_EQ(*kit->Conditions(), c.expected);
        world.DestroyImmediate(obj);
    }
}

TEST_F(FlagsTest, RemoteConfigurationInUseLeavesCohortsAndPacingToTheKit) {
    // With remote configuration in use, the manager must not even ask for the cohort, which the
    // call count below checks. "Stars" is set so that a wrong query would have a visible effect.
    kit->answers.remoteConfigInUse = true;
    kit->answers.cohort = "Stars";
    engine::Log::Capture log;
    world.CreateObject("ABTest")->AddComponent<ABTestManager>();
    Frame();
    EXPECT_FALSE(ABTestManager::TestingStars);
    EXPECT_FALSE(kit->Conditions().has_value());
    EXPECT_EQ(kit->Calls().Count("Cohort"), 0);
    EXPECT_EQ(log.Count("=true"), 0);
}

TEST_F(FlagsTest, ManagerSurvivesSceneLoads) {
    world.RegisterScene("A", [](engine::World& w, engine::Scene&) {
        w.CreateObject("ABTest")->AddComponent<ABTestManager>();
        return engine::LoadResult{};
    });
    // Scene B creates nothing, so a manager found after loading it can only have come from scene
    // A.
    world.RegisterScene("B", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    ASSERT_TRUE(world.LoadSceneNow("A").ok);
    Frame();
    ASSERT_TRUE(world.LoadSceneNow("B").ok);
    EXPECT_NE(world.FindFirst<ABTestManager>(), nullptr);
}

// Doubles as a component so that EnableStars can find it in the world; the test never hands it
// over.
class FakeStars : public engine::Component, public StarDisplay {
public:
    bool show = false;
    // Counts calls, which tells a single refresh from a repeated one.
    int refreshes = 0;
    bool ShowStars() const override { return show; }
    void SetShowStars(bool on) override { show = on; }
    void RefreshStars() override { ++refreshes; }
};

TEST_F(FlagsTest, EnableStarsTurnsOnTheSwitchAndRefreshesAHiddenStarDisplayOnce) {
    ABTestManager::EnableStars();  // no star manager at all
    EXPECT_TRUE(ABTestManager::TestingStars);

    // Clears the switch set by the first call, so the final check depends on the calls made with a
    // display present.
    ABTestManager::ResetSwitches();
    auto* stars = world.CreateObject("Stars")->AddComponent<FakeStars>();
    ABTestManager::EnableStars();
    EXPECT_TRUE(stars->show);
    EXPECT_EQ(stars->refreshes, 1);
    ABTestManager::EnableStars();  // already showing: nothing to refresh
    EXPECT_EQ(stars->refreshes, 1);
    EXPECT_TRUE(ABTestManager::TestingStars);
}

TEST_F(FlagsTest, FixedSwitchesAnswerOn) {
    // Checked at compile time, so these switches must be constants. Turning one off, or making it
    // settable at run time, breaks the build of this test.
    static_assert(ABTestManager::TestingTown && ABTestManager::TestingVIP && ABTestManager::GameplayFluidity &&
                  ABTestManager::TestingNewOnboarding && ABTestManager::TestingUpgradePlayerBooth &&
                  ABTestManager::DailyReward && ABTestManager::TestingIdleEarnings &&
                  ABTestManager::TestingMouseTrap && ABTestManager::TestingClientSatisfaction &&
                  ABTestManager::TestingNewBoosters && ABTestManager::TestingUIRVBoost);
    SUCCEED();
}

}  // namespace
