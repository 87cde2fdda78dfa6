// Desktop daily-rewards window: prize table, local-day calendar, claim and close buttons.
#include "platform/DesktopDailyRewards.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <utility>

namespace platform {
namespace {
// Changing a key string leaves the earlier value unread, so a player's run starts again from the
// fallback passed to GetInt.
constexpr const char* NextDayKey = "DR_NextDay";
constexpr const char* LastClaimKey = "DR_LastClaimDay";
constexpr const char* ClaimAllKey = "ClaimAllDailyRewards";
// Before any real local day, so a fresh install can claim at once.
constexpr int NeverClaimed = -1000000;
}  // namespace

std::vector<DailyPrize> DesktopDailyRewardsSettings::DefaultPrizes() {
    return {
        {PrizeType::Coins, 100, false, PrizeType::Coins, 0},
        {PrizeType::Gems, 10, false, PrizeType::Coins, 0},
        {PrizeType::BoosterX2, 5, false, PrizeType::Coins, 0},
        {PrizeType::Coins, 300, false, PrizeType::Coins, 0},
        {PrizeType::Magnet, 5, false, PrizeType::Coins, 0},
        {PrizeType::Gems, 25, false, PrizeType::Coins, 0},
        {PrizeType::Skin, 1, true, PrizeType::Gems, 50},
    };
}

DesktopDailyRewards::DesktopDailyRewards(DesktopDailyRewardsSettings settings, Storage storage, Clock today)
    : settings_(std::move(settings)), storage_(std::move(storage)), today_(std::move(today)) {
    // An empty std::function throws when called, so the fallback is set here and CanClaim and
    // PressClaim can call today_ unchecked.
    if (!today_) today_ = &DesktopDailyRewards::LocalDayNumber;
}

// The engine's device clock, so a test's or a replay's clock moves the calendar too.
int DesktopDailyRewards::LocalDayNumber() { return static_cast<int>(engine::Clock::Now().DayNumber()); }

int DesktopDailyRewards::GetInt(const std::string& key, int fallback) {
    // Each accessor tests only its own hook, so the two must be supplied together. With setInt
    // alone, writes go to the store while reads keep coming from memory_.
    if (storage_.getInt) return storage_.getInt(key, fallback);
    auto it = memory_.find(key);
    return it == memory_.end() ? fallback : it->second;
}

void DesktopDailyRewards::SetInt(const std::string& key, int value) {
    if (storage_.setInt)
        storage_.setInt(key, value);
    else
        memory_[key] = value;
}

std::optional<DailyPrize> DesktopDailyRewards::Prize(int day) {
    // The range test comes before the subtraction: with seven prizes, day 7 reads index 6, while 0
    // and 8 give nullopt.
    if (day < 1 || day > DayCount()) return std::nullopt;
    return settings_.prizes[static_cast<std::size_t>(day - 1)];
}

bool DesktopDailyRewards::ClaimedAll() { return GetInt(ClaimAllKey, 0) == 1; }

SubscriptionId DesktopDailyRewards::SubscribePrizeClaimed(std::function<void(int)> handler) {
    return claimed_.Subscribe(std::move(handler));
}
SubscriptionId DesktopDailyRewards::SubscribeButton(std::function<void(DailyRewardsButton)> handler) {
    return button_.Subscribe(std::move(handler));
}
SubscriptionId DesktopDailyRewards::SubscribeSetUp(std::function<void()> handler) {
    return setUp_.Subscribe(std::move(handler));
}

int DesktopDailyRewards::CurrentDay() {
    const int day = GetInt(NextDayKey, 1);
    // A stored day can fall outside the table when the prize list gets shorter: 6 stored against
    // three prizes gives day 1. The stored value is left alone, so the warning repeats until a
    // claim overwrites it.
    if (day >= 1 && day <= DayCount()) return day;
    if (DayCount() > 0) engine::Log::Warning("daily rewards: stored day " + std::to_string(day) + " is outside the table; using day 1");
    return 1;
}

bool DesktopDailyRewards::CanClaim() {
    // The comparison is strict: after a claim on day 20000, both 20000 and 19999 are refused and
    // 20001 is accepted.
    return shown_ && DayCount() > 0 && today_() > GetInt(LastClaimKey, NeverClaimed);
}

void DesktopDailyRewards::ShowWindow() {
    if (shown_) return;
    shown_ = true;
    setUpPending_ = true;
}

void DesktopDailyRewards::HideWindow() {
    shown_ = false;
    // Hiding before the next Update cancels the pending notice.
    setUpPending_ = false;
}

void DesktopDailyRewards::PressClaim() {
    if (!shown_) {
        engine::Log::Info("daily rewards: claim pressed while the window is hidden; ignored");
        return;
    }
    if (CanClaim()) {
        const int day = CurrentDay();
        // The calendar is stored before any handler runs, so a handler that presses claim again
        // finds today already used.
        SetInt(LastClaimKey, today_());
        // With seven prizes, claiming day 3 stores 4; claiming day 7 stores 1 and raises the flag,
        // which nothing in this class lowers again.
        if (day >= DayCount()) {
            SetInt(ClaimAllKey, 1);
            SetInt(NextDayKey, 1);
        } else {
            SetInt(NextDayKey, day + 1);
        }
        claimed_.Dispatch(day);
    } else {
        engine::Log::Info("daily rewards: nothing to claim today");
    }
    button_.Dispatch(DailyRewardsButton::Claim);
}

void DesktopDailyRewards::Close(DailyRewardsButton button) {
    if (!shown_) {
        engine::Log::Info("daily rewards: close pressed while the window is hidden; ignored");
        return;
    }
    // Hidden before the dispatch, so a handler may reopen the window without that being undone
    // afterwards.
    HideWindow();
    button_.Dispatch(button);
}

void DesktopDailyRewards::PressClose() { Close(DailyRewardsButton::Close); }
void DesktopDailyRewards::PressCloseWindow() { Close(DailyRewardsButton::CloseWindow); }

void DesktopDailyRewards::Update(float) {
    if (!setUpPending_ || !shown_) return;
    // Cleared before the dispatch, so a handler that hides and reshows the window still gets a
    // notice on a later Update.
    setUpPending_ = false;
    setUp_.Dispatch();
}

}  // namespace platform
