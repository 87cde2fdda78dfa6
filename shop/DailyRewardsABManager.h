// Decides from which visit on the daily-rewards window opens, and pairs the window with the channel's
// interstitials and native ad.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "platform/DailyRewards.h"
#include "platform/Event.h"

class DailyRewardsABManager : public engine::Component {
public:
    static constexpr const char* SessionsKey = "DR_SESSIONS";
    // The window opens from the third counted visit on.
    static constexpr int ShowAfterSessions = 2;

    bool Testing = false;
    // The scene's side of the window (the platform draws the window itself); shown while it is open.
    engine::Handle<engine::SceneObject> dailyRewards;
    engine::Handle<engine::SceneObject> debugUI;

    void ShowWindow();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // The service subscribed to, so the subscriptions end on it even if the app replaced the set since.
    std::shared_ptr<platform::DailyRewards> service_;
    platform::SubscriptionId button_ = 0;
    platform::SubscriptionId setUp_ = 0;
    bool shown_ = false;
};
