// First-launch settings and the town's play button.
#include "FlowFixture.h"
#include "flow/PlayButton.h"
#include "flow/Setup.h"
#include "ui/TextLabel.h"

namespace {

TEST_F(FlowTest, FirstLaunchSwitchesHapticsOffAndRemembersIt) {
    // The rate starts at 60 so that the 30 expected below must come from the set-up.
    world.SetTargetFrameRate(60);
    // The leading :: is needed because the test base class has a member called Setup, which would
    // hide the component's name inside a test body.
    world.CreateObject("Setup")->AddComponent<::Setup>();
    Frame();
    EXPECT_EQ(world.targetFrameRate(), 30);
    // The default of 1 makes a missing key fail, so the zero must really have been stored.
    EXPECT_EQ(engine::Prefs::GetInt("haptic", 1), 0);
    EXPECT_FALSE(HapticManager::hapticEnabled);
    EXPECT_EQ(engine::Prefs::GetInt("hasPlayed"), 1);
    EXPECT_EQ(services.kit->Calls().Count("ShowBanner"), 1);
    EXPECT_EQ(services.kit->Calls().Count("SetPremium"), 0);

    // Second launch: the player's own choice stands.
    HapticManager::EnableHaptic();
    // With "hasPlayed" stored, the second set-up must leave the haptic setting as it finds it.
    world.CreateObject("Setup2")->AddComponent<::Setup>();
    Frame();
    EXPECT_EQ(engine::Prefs::GetInt("haptic"), 1);
    EXPECT_TRUE(HapticManager::hapticEnabled);
}

// The purchase mark is stored but premium is still off, so the first set-up switches it on. The
// second finds it on and makes no further call, which keeps the count at 1.
TEST_F(FlowTest, BoughtNoAdsSwitchesPremiumOnOnlyWhenItIsOff) {
    engine::Prefs::SetInt("boughtNoAds", 1);
    world.CreateObject("Setup")->AddComponent<::Setup>();
    Frame();
    EXPECT_TRUE(services.kit->answers.premium);
    EXPECT_EQ(services.kit->Calls().Count("SetPremium"), 1);
    world.CreateObject("Setup2")->AddComponent<::Setup>();
    Frame();
    EXPECT_EQ(services.kit->Calls().Count("SetPremium"), 1);
}

TEST_F(FlowTest, PlayButtonShowsTheNextLevelAndLoadsTheRestaurantASecondLater) {
    bool loaded = false;
    world.RegisterScene("SampleScene", [&](engine::World&, engine::Scene&) {
        loaded = true;
        return engine::LoadResult{};
    });
    // The stored number counts from zero, so 3 is shown as level 4.
    engine::Prefs::SetInt("levelNumber", 3);
    world.CreateObject("Town")->AddComponent<BuildManager>();
    auto* obj = world.CreateObject("Play");
    auto* button = obj->AddComponent<PlayButton>();
    button->levelNumText = obj->AddComponent<TextLabel>();
    Frame();
    EXPECT_EQ(button->levelNumText->text, "第4关");
    button->Play();
    // The two steps bracket the one-second delay: nothing has loaded after 0.9 s, and the scene is
    // there after 1.2 s.
    world.Advance(0.9f);
    EXPECT_FALSE(loaded);
    world.Advance(0.3f);
    EXPECT_TRUE(loaded);
}

}  // namespace
