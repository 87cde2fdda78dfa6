// The game's experiment switches: six set from the player's cohort at start-up, the rest fixed on.
#pragma once

#include "engine/core/Component.h"

class ABTestManager : public engine::Component {
public:
    // Settable switches: false at launch, only ever turned on within a run.
    static inline bool TestingStars = false;
    static inline bool TestingAdFreqMoon = false;
    static inline bool TestingFlashNoAdsButton = false;
    static inline bool TestingShorterOnboardingLevel = false;
    static inline bool TestingGemsUI = false;
    static inline bool TestingBoosterSet2 = false;

    // Experiments that were kept: their "off" branches no longer exist anywhere in the game.
    static constexpr bool TestingUIRVBoost = true;
    static constexpr bool TestingUpgradePlayerBooth = true;
    static constexpr bool TestingNewOnboarding = true;
    static constexpr bool TestingVIP = true;
    static constexpr bool DailyReward = true;
    static constexpr bool GameplayFluidity = true;
    static constexpr bool TestingIdleEarnings = true;
    static constexpr bool TestingMouseTrap = true;
    static constexpr bool TestingTown = true;
    static constexpr bool TestingClientSatisfaction = true;
    static constexpr bool TestingNewBoosters = true;

    // Mirrors the current remote record.
    static bool TestingDifferentLevelProgression();

    // Scene control entry point: stars on at once, refreshing the star manager if one is loaded.
    static void EnableStars();

    // Every settable switch back to its launch value (tests start each case from a fresh launch).
    static void ResetSwitches();

    void OnCreate() override;
    void OnStart() override;
};
