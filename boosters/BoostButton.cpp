// The double-earnings button's visibility, its video request and the boost it grants.
#include "boosters/BoostButton.h"

#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "channel/SDKManager.h"
#include "platform/PublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"

namespace {
// The first text is the key for the in-use list and the analytics event; the second is the title
// handed to the timer display.
constexpr const char* DoubleEarningsName = "2x Earnings";
constexpr const char* DoubleEarningsTitle = "双倍收入";
}  // namespace

void BoostButton::ShowButton(bool on) {
    if (engine::SceneObject* b = buttonGO.Get()) b->SetActive(on);
}

void BoostButton::OnStart() {
    // Asked once, at start: OnUpdate relies on this stored answer. Without a booster manager the
    // kit is not asked and the button stays hidden.
    hasAd_ = BoosterManager::Instance &&
             platform::Services::Instance().kit->RewardedVideoAvailable(SDKManager::Vi_DoubleEarnings);
    ShowButton(hasAd_);
}

void BoostButton::OnUpdate() {
    MainPlayer* player = MainPlayer::Instance.Get();
    // Any multiplier of 2 or more hides the button, whatever set it; once it drops, the button
    // returns if a video was available at start.
    if (player && player->coinMultiplier >= 2) ShowButton(false);
    else if (hasAd_) ShowButton(true);
}

void BoostButton::WatchRV() {
    // The callback may arrive after this component is gone, so it holds a handle, and the result
    // is then dropped.
    engine::Handle<BoostButton> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            if (BoostButton* button = self.Get()) button->HandleRVReward(watched);
        },
        SDKManager::Vi_DoubleEarnings);
}

void BoostButton::HandleRVReward(bool success) {
    if (!success) return;
    Boost();
    platform::CustomEventData event;
    event.name = std::string("UIRVBooster:") + DoubleEarningsName;
    platform::Services::Instance().kit->CustomEvent(event);
    ShowButton(false);
}

// Each receiver is looked up separately, so a missing one does not keep the others from being
// told.
void BoostButton::Boost() {
    if (MainPlayer* player = MainPlayer::Instance.Get()) player->EnableDoubleEarnings(BoostTime);
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->ReportUse(BoostTime, DoubleEarningsName);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(BoostTime, DoubleEarningsTitle);
}
