// Cohort switches and the interstitial pacing that depends on them.
#include "flags/ABTestManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flags/RemoteConfigsLoader.h"
#include "flags/StarDisplay.h"
#include "platform/Services.h"

#include <string>

// Turns the player's cohort into process-wide switches and sets the kit's interstitial pacing to
// match. OnStart does both, cohort first, because one switch changes the delays. If the kit uses
// remote configuration, OnStart leaves early and touches neither. TestingDifferentLevelProgression
// is separate: it reads the record held by RemoteConfigsLoader.
bool ABTestManager::TestingDifferentLevelProgression() {
    return RemoteConfigsLoader::CurrentConfig().DifferentLevelProgression;
}

void ABTestManager::EnableStars() {
    if (auto* world = engine::World::CurrentOrNull()) {
        // A display already showing stars is not refreshed again. The switch below is set even
        // when no world or display exists.
        if (auto* stars = world->FindFirst<StarDisplay>(true); stars && !stars->ShowStars()) {
            stars->SetShowStars(true);
            stars->RefreshStars();
        }
    }
    TestingStars = true;
}

void ABTestManager::ResetSwitches() {
    TestingStars = false;
    TestingAdFreqMoon = false;
    TestingFlashNoAdsButton = false;
    TestingShorterOnboardingLevel = false;
    TestingGemsUI = false;
    TestingBoosterSet2 = false;
}

void ABTestManager::OnCreate() { world().KeepAcrossLoads(&sceneObject()); }

namespace {
struct CohortEntry {
    const char* cohort;
    bool* flag;  // null: the experiment was kept and the cohort only logs
    const char* line;
};
}  // namespace

void ABTestManager::OnStart() {
    platform::PublisherKit& kit = *platform::Services::Instance().kit;
    // With remote configuration in use the kit owns the experiments and their pacing.
    if (kit.RemoteConfigInUse()) return;

    const CohortEntry table[] = {
        {"Stars", &TestingStars, "TestingStars=true"},
        {"AdFreqMoon", &TestingAdFreqMoon, "TestingAdFreqMoon=true"},
        {"FlashNoAdsButton", &TestingFlashNoAdsButton, "TestingFlashNoAdsButton=true"},
        {"ShorterOnboardingLevel", &TestingShorterOnboardingLevel, "TestingShorterOnboardingLevel=true"},
        {"GemsUI", &TestingGemsUI, "TestingGemsUI=true"},
        {"BoosterSet2", &TestingBoosterSet2, "TestingBoosterSet2=true"},
        {"TestingTown", nullptr, "TestingTown=true"},
        {"TestingClientSatisfaction", nullptr, "TestingClientSatisfaction=true"},
        {"IdleEarnings", nullptr, "TestingIdleEarnings=true"},
        {"TestingMouseTrap", nullptr, "TestingMouseTrap=true"},
        {"VIP", nullptr, "TestingVIP=true"},
    };
    const std::string cohort = kit.Cohort();
    for (const CohortEntry& e : table) {
        // Matching is exact and case-sensitive. Cohort names in the table are distinct, so at most
        // one row applies, and an unlisted cohort changes and logs nothing.
        if (cohort != e.cohort) continue;
        if (e.flag) *e.flag = true;
        engine::Log::Info(e.line);
    }

    platform::InterstitialConditions c;
    // Must follow the table walk, which may have just set the flag: AdFreqMoon gives 90 and 60
    // seconds, everyone else 120 and 90.
    c.firstDelaySeconds = TestingAdFreqMoon ? 90 : 120;
    c.betweenDelaySeconds = TestingAdFreqMoon ? 60 : 90;
    c.maxGamesBetween = 5;
    c.rewardedToInterstitialSeconds = -1;
    kit.SetInterstitialConditions(c);
}
