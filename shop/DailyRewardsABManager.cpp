// Counting visits with the daily-reward switch on, opening the window, and its interstitials and native ad.
#include "shop/DailyRewardsABManager.h"

#include <algorithm>
#include <climits>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "platform/Services.h"

void DailyRewardsABManager::OnCreate() {
    if (engine::SceneObject* debug = debugUI.Get()) debug->SetActive(Testing);
    if (engine::SceneObject* window = dailyRewards.Get()) window->SetActive(false);
    service_ = platform::Services::Instance().dailyRewards;
    platform::DailyRewards& rewards = *service_;
    rewards.HideWindow();

    engine::Handle<DailyRewardsABManager> self(this);
    button_ = rewards.SubscribeButton([self](platform::DailyRewardsButton button) {
        if (!self) return;
        SDKManager::ShowInterstitial(SDKManager::Int_DailyReward, false, 0.5f, false, false);
        if (button != platform::DailyRewardsButton::Claim) OvelCanvas::HideNative();
    });
    setUp_ = rewards.SubscribeSetUp([self] {
        if (self) OvelCanvas::ShowNative();
    });

    if (!ABTestManager::DailyReward) return;
    // A hand-edited or damaged count reads from 0, and the count stops at the top instead of wrapping negative.
    const int stored = std::max(0, engine::Prefs::GetInt(SessionsKey, 0));
    const int sessions = stored == INT_MAX ? stored : stored + 1;
    engine::Prefs::SetInt(SessionsKey, sessions);
    if (sessions > ShowAfterSessions) ShowWindow();
}

void DailyRewardsABManager::ShowWindow() {
    platform::DailyRewards& rewards = *platform::Services::Instance().dailyRewards;
    if (rewards.IsWindowShown()) return;
    rewards.ShowWindow();
    shown_ = true;
    if (engine::SceneObject* window = dailyRewards.Get()) window->SetActive(true);
    SDKManager::ShowInterstitial(SDKManager::Int_DailyReward, true, 0.5f, false, false);
}

void DailyRewardsABManager::OnUpdate() {
    // The window closes itself through its buttons; the scene's side follows it.
    if (!shown_ || platform::Services::Instance().dailyRewards->IsWindowShown()) return;
    shown_ = false;
    if (engine::SceneObject* window = dailyRewards.Get()) window->SetActive(false);
}

void DailyRewardsABManager::OnDestroy() {
    if (!service_) return;
    platform::DailyRewards& rewards = *service_;
    if (button_) rewards.UnsubscribeButton(button_);
    if (setUp_) rewards.UnsubscribeSetUp(setUp_);
    // A window left open when its scene goes would stay on screen over the next one.
    if (shown_) rewards.HideWindow();
}
