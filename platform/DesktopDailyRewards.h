// The daily-rewards window on a desktop: a prize table from settings and a one-claim-per-local-day calendar.
#pragma once

#include "platform/DailyRewards.h"
#include "platform/Event.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct DesktopDailyRewardsSettings {
    std::vector<DailyPrize> prizes = DefaultPrizes();
    static std::vector<DailyPrize> DefaultPrizes();
};

// One claim per local calendar day, days in table order; a missed day does not reset the run. Claiming
// the last day sets ClaimAllDailyRewards and starts again at day 1. A clock set back never allows an
// extra claim: a claim needs a day later than the last claimed one. Buttons do nothing while hidden.
// Calendar state lives in the given storage under "DR_NextDay", "DR_LastClaimDay" and
// "ClaimAllDailyRewards" (the app hooks it to the preference store; the default keeps it in memory).
class DesktopDailyRewards : public DailyRewards {
public:
    struct Storage {
        std::function<int(const std::string& key, int fallback)> getInt;
        std::function<void(const std::string& key, int value)> setInt;
    };
    // Local calendar day as a count of days since 1970-01-01.
    using Clock = std::function<int()>;

    explicit DesktopDailyRewards(DesktopDailyRewardsSettings settings = {}, Storage storage = {}, Clock today = {});

    std::optional<DailyPrize> Prize(int day) override;
    int DayCount() override { return static_cast<int>(settings_.prizes.size()); }
    bool ClaimedAll() override;

    SubscriptionId SubscribePrizeClaimed(std::function<void(int day)> handler) override;
    void UnsubscribePrizeClaimed(SubscriptionId id) override { claimed_.Unsubscribe(id); }
    SubscriptionId SubscribeButton(std::function<void(DailyRewardsButton)> handler) override;
    void UnsubscribeButton(SubscriptionId id) override { button_.Unsubscribe(id); }
    SubscriptionId SubscribeSetUp(std::function<void()> handler) override;
    void UnsubscribeSetUp(SubscriptionId id) override { setUp_.Unsubscribe(id); }

    void ShowWindow() override;
    void HideWindow() override;
    bool IsWindowShown() override { return shown_; }

    void PressClaim() override;
    void PressClose() override;
    void PressCloseWindow() override;

    void Update(float unscaledDt) override;

    // Front-end side: the day the claim button would claim, and whether it can today.
    int CurrentDay();
    bool CanClaim();

    static int LocalDayNumber();

private:
    int GetInt(const std::string& key, int fallback);
    void SetInt(const std::string& key, int value);
    void Close(DailyRewardsButton button);

    DesktopDailyRewardsSettings settings_;
    Storage storage_;
    Clock today_;
    std::map<std::string, int> memory_;
    Event<int> claimed_;
    Event<DailyRewardsButton> button_;
    Event<> setUp_;
    bool shown_ = false;
    bool setUpPending_ = false;
};

}  // namespace platform
