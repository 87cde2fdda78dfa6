// Scripted daily-rewards window for tests.
#include "platform/ScriptedDailyRewards.h"

#include <utility>

namespace platform {

// Plays the daily-rewards window without drawing it: prizes and claim state come from answers, and
// the Press methods stand for the player's taps by dispatching to subscribers. Showing the window
// posts a deferred set-up notice, which is delivered only if that same showing is still open.
ScriptedDailyRewards::ScriptedDailyRewards(std::shared_ptr<CallLog> log)
    : log_(log ? std::move(log) : std::make_shared<CallLog>()) {}

std::optional<DailyPrize> ScriptedDailyRewards::Prize(int day) {
    Record("Prize", {ArgText(day)});
    // Days count from 1: with seven prizes, day 1 reads index 0 and day 7 index 6, while 0 and 8
    // give nothing.
    if (day < 1 || day > static_cast<int>(answers.prizes.size())) return std::nullopt;
    return answers.prizes[static_cast<std::size_t>(day - 1)];
}
int ScriptedDailyRewards::DayCount() {
    Record("DayCount");
    return static_cast<int>(answers.prizes.size());
}
bool ScriptedDailyRewards::ClaimedAll() {
    Record("ClaimedAll");
    return answers.claimedAll;
}

SubscriptionId ScriptedDailyRewards::SubscribePrizeClaimed(std::function<void(int)> handler) {
    Record("SubscribePrizeClaimed");
    return claimed_.Subscribe(std::move(handler));
}
void ScriptedDailyRewards::UnsubscribePrizeClaimed(SubscriptionId id) {
    Record("UnsubscribePrizeClaimed", {ArgText(id)});
    claimed_.Unsubscribe(id);
}
SubscriptionId ScriptedDailyRewards::SubscribeButton(std::function<void(DailyRewardsButton)> handler) {
    Record("SubscribeButton");
    return button_.Subscribe(std::move(handler));
}
void ScriptedDailyRewards::UnsubscribeButton(SubscriptionId id) {
    Record("UnsubscribeButton", {ArgText(id)});
    button_.Unsubscribe(id);
}
SubscriptionId ScriptedDailyRewards::SubscribeSetUp(std::function<void()> handler) {
    Record("SubscribeSetUp");
    return setUp_.Subscribe(std::move(handler));
}
void ScriptedDailyRewards::UnsubscribeSetUp(SubscriptionId id) {
    Record("UnsubscribeSetUp", {ArgText(id)});
    setUp_.Unsubscribe(id);
}

void ScriptedDailyRewards::ShowWindow() {
    Record("ShowWindow");
    if (shown_) return;
    shown_ = true;
    // Hiding does not cancel a posted notice, so each showing takes a number. After show, hide and
    // show again, the notice numbered 1 no longer matches showing_ at 2, and only the second one
    // dispatches.
    const int showing = ++showing_;
    deferred_.Post(answers.setUpTiming, [this, showing] {
        if (shown_ && showing == showing_) setUp_.Dispatch();
    });
}
void ScriptedDailyRewards::HideWindow() {
    Record("HideWindow");
    shown_ = false;
}
bool ScriptedDailyRewards::IsWindowShown() {
    Record("IsWindowShown");
    return shown_;
}

void ScriptedDailyRewards::PressClaim() {
    Record("PressClaim");
    // Claim subscribers hear of the day before button subscribers hear of the press. With no
    // claimDay only the button event goes out, and the window stays shown either way.
    if (answers.claimDay) claimed_.Dispatch(*answers.claimDay);
    button_.Dispatch(DailyRewardsButton::Claim);
}
void ScriptedDailyRewards::PressClose() {
    Record("PressClose");
    // Cleared before the dispatch, so a handler that calls ShowWindow opens a new showing instead
    // of being ignored.
    shown_ = false;
    button_.Dispatch(DailyRewardsButton::Close);
}
void ScriptedDailyRewards::PressCloseWindow() {
    Record("PressCloseWindow");
    shown_ = false;
    button_.Dispatch(DailyRewardsButton::CloseWindow);
}

}  // namespace platform
