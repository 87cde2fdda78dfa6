// Finishing a level from its complete screen, in the order the next level relies on.
#include "flow/CompleteLevel.h"

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "engine/content/Assets.h"
#include "flow/CoinCount.h"
#include "flow/GemCount.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "flow/SaveKeys.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "player/MobileInput.h"
#include "ui/OldGenericRewardAnimator.h"
#include "ui/SoundManager.h"

// Runs the complete screen from its appearance to the next scene. Enabling it shows the popup,
// stops the cook's input and sets up the ads; either button then ends in Continue, directly or
// through RewardedContinue once the video was watched. Continue saves the coins, advances the
// level, starts the cook's walk, pays the gems, hides the screen and schedules the scene load. The
// delayed steps are invoked by name, so both constructors register those names.
CompleteLevel::CompleteLevel() { RegisterCalls(); }
// continued_ is left out of the copy, so a copied screen can be continued once itself.
CompleteLevel::CompleteLevel(const CompleteLevel& o)
    : Component(o), levelCompletePopup(o.levelCompletePopup), bgImage(o.bgImage), rewardBtn(o.rewardBtn) {
    RegisterCalls();
}

void CompleteLevel::RegisterCalls() {
    RegisterInvoke("FadeOut", &CompleteLevel::FadeOut);
    RegisterInvoke("Next", &CompleteLevel::Next);
}

// Prefers the current level's own area and searches the world only without one. The result can
// still be null, so callers must check it.
LevelCompleteArea* CompleteLevel::Area() const {
    if (Level::CurrentLevel && Level::CurrentLevel->levelCompleteArea) return Level::CurrentLevel->levelCompleteArea.Get();
    return world().FindFirst<LevelCompleteArea>();
}

void CompleteLevel::OnCreate() {
    if (levelCompletePopup) levelCompletePopup->SetActive(false);
}

void CompleteLevel::OnEnable() {
    if (bgImage) bgImage->SetActive(true);
    OvelCanvas::ShowNative();
    if (levelCompletePopup) levelCompletePopup->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLevelCompleteSound();
    if (MainPlayer* cook = MainPlayer::Instance.Get())
        if (auto* input = cook->sceneObject().GetComponentInChildren<MobileInput>(true)) input->SetEnabled(false);
    if (rewardBtn) rewardBtn->SetActive(SDKManager::IsAdReady(SDKManager::Vi_SettleTriple, true));
    SDKManager::ShowInterstitial(SDKManager::Int_SettleSingle, true, 0.5f, false, false);
}

// The answer comes through a callback, so it holds a handle instead of this; if the screen is gone
// by then, nothing is paid or loaded.
void CompleteLevel::RewardedContinue() {
    engine::Handle<CompleteLevel> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            if (!watched) return;  // the screen stays; the plain continue still works
            if (CompleteLevel* screen = self.Get()) screen->Continue(3);
        },
        SDKManager::Vi_SettleTriple);
}

void CompleteLevel::Continue(int multiplier) {
    // A second press (or a video finishing after a plain continue) would finish the next level too.
    if (continued_) return;
    continued_ = true;

    // Offered back at the start of the next level; read before the level's end empties the wallet.
    const int coins =
        CoinCount::Instance ? CoinCount::Instance->Count() : SaveKeys::ReadClampedInt(SaveKeys::Coins, 0, 0, SaveKeys::MaxCoins);
    engine::Prefs::SetInt("LastLevelCoins", coins);

    if (LevelManager* manager = LevelManager::Instance.Get()) manager->NextLevel();
    else engine::Log::Error("CompleteLevel: no level manager; the level number stays");

    if (MainPlayer* cook = MainPlayer::Instance.Get()) {
        LevelCompleteArea* area = Area();
        engine::Transform& t = area ? area->transform() : transform();
        const engine::Vector3 p = t.position();
        cook->WalkToPosition(engine::Vector3(p.x, 0, p.z) + t.forward() * 10.0f + t.right() * 10.0f);
    }

    const int gems = multiplier * 10;
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddGems(gems);
    ShowGemsFlying(gems);
    platform::ResourceEventData event;
    event.flow = platform::ResourceFlow::Source;
    event.currency = "Gems";
    event.amount = gems;
    event.itemType = "LevelComplete";
    event.itemId = "LevelComplete";
    platform::Services::Instance().kit->ResourceEvent(event);

    if (levelCompletePopup) levelCompletePopup->SetActive(false);
    if (bgImage) bgImage->SetActive(false);
    OvelCanvas::HideNative();

    if (multiplier == 1) SDKManager::ShowInterstitial(SDKManager::Int_SettleSingle, false, 0.5f, false, false);
    Invoke("FadeOut", 2.0f);
    Invoke("Next", 2.5f);
}

// The gems burst from the middle of the screen (the animator's default origin, over the reward line) into the
// gem counter; the wallet holds them already, so the flight is only shown.
void CompleteLevel::ShowGemsFlying(int gems) {
    OldGenericRewardAnimator* animator = OldGenericRewardAnimator::Instance();
    if (!animator) return;
    GemCount* counter = world().FindFirst<GemCount>();
    engine::RectTransform* destination = counter ? counter->GetComponent<engine::RectTransform>() : nullptr;
    animator->AnimateCurrency(gems, 5, nullptr, destination, false, true, nullptr, {90, 90}, 0, 200, nullptr,
                              nullptr, engine::Assets::Find<engine::Sprite>("GemIcon"));
}

void CompleteLevel::Next() { world().LoadScene(ABTestManager::TestingTown ? "TownScene" : "SampleScene"); }
