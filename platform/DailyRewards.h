// The daily-rewards window: a prize per day, a claim notification, three buttons and a set-up notice.
#pragma once

#include "platform/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class PrizeType { Coins = 0, Gems = 1, BoosterX2 = 2, RollerBlades = 3, Magnet = 4, Skin = 5, Infinite = 6 };

struct DailyPrize {
    PrizeType type = PrizeType::Coins;
    int reward = 0;
    bool hasReplace = false;  // the replacement counts once every day was claimed (ClaimAllDailyRewards)
    PrizeType replaceType = PrizeType::Coins;
    int replaceReward = 0;
    bool operator==(const DailyPrize&) const = default;
};

enum class DailyRewardsButton { Claim, Close, CloseWindow };

// Days are numbered from 1. Every button press is announced, whatever it did; a claim that succeeds
// announces the claimed day first, then the button. The set-up notice comes once per showing, on the
// frame after the window is shown.
class DailyRewards {
public:
    virtual ~DailyRewards() = default;

    virtual std::optional<DailyPrize> Prize(int day) = 0;
    virtual int DayCount() = 0;
    // The window's stored flag "ClaimAllDailyRewards": every day of the table was claimed once.
    virtual bool ClaimedAll() = 0;

    virtual SubscriptionId SubscribePrizeClaimed(std::function<void(int day)> handler) = 0;
    virtual void UnsubscribePrizeClaimed(SubscriptionId id) = 0;
    virtual SubscriptionId SubscribeButton(std::function<void(DailyRewardsButton)> handler) = 0;
    virtual void UnsubscribeButton(SubscriptionId id) = 0;
    virtual SubscriptionId SubscribeSetUp(std::function<void()> handler) = 0;
    virtual void UnsubscribeSetUp(SubscriptionId id) = 0;

    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    virtual bool IsWindowShown() = 0;

    // The window's buttons; the front-end presses them.
    virtual void PressClaim() = 0;
    virtual void PressClose() = 0;
    virtual void PressCloseWindow() = 0;

    virtual void Update(float unscaledDt) = 0;
};

// Used while nothing is installed: an empty table, a window that never shows.
class NullDailyRewards : public DailyRewards {
public:
    std::optional<DailyPrize> Prize(int) override { return std::nullopt; }
    int DayCount() override { return 0; }
    bool ClaimedAll() override { return false; }
    SubscriptionId SubscribePrizeClaimed(std::function<void(int)> handler) override;
    void UnsubscribePrizeClaimed(SubscriptionId) override {}
    SubscriptionId SubscribeButton(std::function<void(DailyRewardsButton)> handler) override;
    void UnsubscribeButton(SubscriptionId) override {}
    SubscriptionId SubscribeSetUp(std::function<void()> handler) override;
    void UnsubscribeSetUp(SubscriptionId) override {}
    void ShowWindow() override {}
    void HideWindow() override {}
    bool IsWindowShown() override { return false; }
    void PressClaim() override {}
    void PressClose() override {}
    void PressCloseWindow() override {}
    void Update(float) override {}

private:
    SubscriptionId nextId_ = 1;
};

const char* ToString(PrizeType type);
const char* ToString(DailyRewardsButton button);
// Case-insensitive member name ("gems", "BoosterX2").
std::optional<PrizeType> ParsePrizeType(std::string_view name);

}  // namespace platform
