// Test double of the daily-rewards window: records every call, claims and sets up as the test scripts.
#pragma once

#include "platform/CallLog.h"
#include "platform/DailyRewards.h"
#include "platform/DeferredCalls.h"
#include "platform/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Buttons work whether or not the window is shown, so a test can press them directly. PressClaim
// announces `answers.claimDay` (when set) before the button; the close buttons hide the window first.
class ScriptedDailyRewards : public DailyRewards {
public:
    struct Answers {
        std::vector<DailyPrize> prizes;  // day 1 first
        bool claimedAll = false;
        std::optional<int> claimDay = 1;
        Timing setUpTiming = Timing::AfterFrames(1);
    };
    Answers answers;

    explicit ScriptedDailyRewards(std::shared_ptr<CallLog> log = nullptr);

    int ReleaseHeld() { return deferred_.ReleaseHeld(); }
    CallLog& Calls() { return *log_; }

    std::optional<DailyPrize> Prize(int day) override;
    int DayCount() override;
    bool ClaimedAll() override;

    SubscriptionId SubscribePrizeClaimed(std::function<void(int day)> handler) override;
    void UnsubscribePrizeClaimed(SubscriptionId id) override;
    SubscriptionId SubscribeButton(std::function<void(DailyRewardsButton)> handler) override;
    void UnsubscribeButton(SubscriptionId id) override;
    SubscriptionId SubscribeSetUp(std::function<void()> handler) override;
    void UnsubscribeSetUp(SubscriptionId id) override;

    void ShowWindow() override;
    void HideWindow() override;
    bool IsWindowShown() override;

    void PressClaim() override;
    void PressClose() override;
    void PressCloseWindow() override;

    void Update(float unscaledDt) override { deferred_.Update(unscaledDt); }

private:
    void Record(const char* name, std::vector<std::string> args = {}) {
        log_->Add("dailyRewards", name, std::move(args));
    }

    std::shared_ptr<CallLog> log_;
    DeferredCalls deferred_;
    Event<int> claimed_;
    Event<DailyRewardsButton> button_;
    Event<> setUp_;
    bool shown_ = false;
    int showing_ = 0;  // counts showings so a stale set-up of an earlier one is dropped
};

}  // namespace platform
