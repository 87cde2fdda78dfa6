// Desktop channel SDK: placeholder panels with countdowns, per-placement outcomes, a local game configuration.
#include "platform/DesktopChannelSdk.h"

#include "platform/CallLog.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {
// Answers ad, configuration and dialog requests from the settings and keeps the resulting panels
// as state for a front-end to read. OpenAd either queues a result or fills the single modal slot,
// whose completion is kept until Update, CloseModal or SkipModal ends the panel. Banner and
// in-rect ads go to the docked list instead and leave that slot free. Time moves only in Update,
// so load delay, countdowns, queued answers and configuration fetches all stand still without it.
constexpr const char* BannerPlacement = "banner";

// Negative, NaN and infinite settings all become 0, so a bad value cannot produce a countdown that
// never ends.
float SafeSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }
}  // namespace

DesktopChannelSdk::DesktopChannelSdk(DesktopChannelSettings settings) : settings_(std::move(settings)) {}

AdOutcome DesktopChannelSdk::OutcomeOf(const std::string& placement) const {
    auto it = settings_.outcomes.find(placement);
    return it == settings_.outcomes.end() ? settings_.defaultOutcome : it->second;
}

bool DesktopChannelSdk::IsAdLoaded(const std::string& placement) {
    // A placement set to Fail still counts as loaded, which lets OpenAd tell a failed open from a
    // missing ad.
    return OutcomeOf(placement) != AdOutcome::NotLoaded && elapsed_ >= SafeSeconds(settings_.adLoadDelay);
}

void DesktopChannelSdk::Answer(AdCompletion done, AdResult result) {
    if (!done) return;
    // Queued rather than called here, so a refused open never runs the caller's completion before
    // OpenAd has returned.
    deferred_.Post(Timing::AfterFrames(1), [done = std::move(done), result] { done(result); });
}

void DesktopChannelSdk::OpenAd(const std::string& placement, AdCompletion onClosed) {
    // Tested before the Fail outcome: during the load delay a failing placement reports -1, and
    // only afterwards 1.
    if (!IsAdLoaded(placement)) {
        engine::Log::Info("channel: ad '" + placement + "' is not loaded");
        Answer(std::move(onClosed), {AdResult::NotLoaded, false});
        return;
    }
    if (OutcomeOf(placement) == AdOutcome::Fail) {
        engine::Log::Info("channel: ad '" + placement + "' failed to open");
        Answer(std::move(onClosed), {AdResult::Failed, false});
        return;
    }
    if (placement == BannerPlacement) {
        // The missing rectangle is what DockedPanels later reads as a banner. Its success is
        // reported without waiting for the banner to close.
        docked_.Open(placement, std::nullopt, true);
        Answer(std::move(onClosed), {AdResult::Success, false});
        return;
    }
    // Replacing the panel would also overwrite modalDone_, and the first caller would never get
    // its result.
    if (modal_) {
        engine::Log::Warning("channel: ad '" + placement + "' refused while '" + modal_->placement + "' is on screen");
        Answer(std::move(onClosed), {AdResult::Failed, false});
        return;
    }
    AdPanel panel;
    panel.placement = placement;
    // Whether a completion was given decides the kind and the countdown, by default 5 seconds with
    // one and 3 without. Both must be read before onClosed is moved away below.
    panel.kind = onClosed ? AdKind::Rewarded : AdKind::Interstitial;
    panel.duration = SafeSeconds(onClosed ? settings_.rewardedSeconds : settings_.interstitialSeconds);
    panel.secondsLeft = panel.duration;
    modal_ = panel;
    modalDone_ = std::move(onClosed);
}

void DesktopChannelSdk::OpenAdInRect(const std::string& placement, const ScreenRect& rect) {
    // Only Fail is turned away. A placement that is not loaded is still handed on, with the load
    // state, so that it can wait as pending.
    if (OutcomeOf(placement) == AdOutcome::Fail) {
        engine::Log::Info("channel: ad '" + placement + "' failed to open");
        return;
    }
    docked_.Open(placement, rect, IsAdLoaded(placement));
}

void DesktopChannelSdk::CloseAd(const std::string& placement) { docked_.Close(placement); }

void DesktopChannelSdk::FinishModal(bool watched) {
    if (!modal_) return;
    // Cleared before the completion runs, so it may open the next ad at once.
    AdCompletion done = std::move(modalDone_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    modalDone_ = nullptr;
    modal_.reset();
    if (done) done(watched ? AdResult{AdResult::Success, settings_.playAgain} : AdResult{AdResult::Failed, false});
}

void DesktopChannelSdk::CloseModal() {
    // Closing with 2 of 5 seconds left reports Failed; at 0 it reports Success with the play-again
    // flag. With autoClose off, a finished panel stays at 0 until this is called.
    if (modal_) FinishModal(modal_->secondsLeft <= 0.0f);
}

void DesktopChannelSdk::SkipModal() { FinishModal(false); }

std::vector<AdPanel> DesktopChannelSdk::DockedPanels() const {
    std::vector<AdPanel> out;
    for (const DockedAds::Entry& e : docked_.Entries()) {
        // Opens still waiting for their placement to load are left out, so the front-end draws
        // only what is on screen.
        if (e.state != DockedAds::State::Shown) continue;
        AdPanel panel;
        panel.placement = e.placement;
        panel.kind = e.rect ? AdKind::InRect : AdKind::Banner;
        panel.rect = e.rect;
        out.push_back(panel);
    }
    return out;
}

void DesktopChannelSdk::FetchGameConfig(ConfigCompletion onFetched) {
    // Success is fixed when the fetch is requested, while the values are copied when it completes.
    // A failed fetch leaves the values of an earlier one in place.
    const bool ok = settings_.configFetchSucceeds;
    deferred_.PostAfterSeconds(SafeSeconds(settings_.configFetchDelay), [this, ok, done = std::move(onFetched)] {
        if (ok) fetched_ = settings_.config;
        if (done) done(ok);
    });
}

std::string DesktopChannelSdk::ConfigValue(const std::string& key) {
    if (!fetched_) return {};
    auto it = fetched_->find(key);
    return it == fetched_->end() ? std::string() : it->second;
}

void DesktopChannelSdk::LevelStart(const std::string& levelName) {
    engine::Log::Info("channel: level start " + levelName);
}
void DesktopChannelSdk::LevelFinish(const std::string& levelName, const std::string& extra) {
    engine::Log::Info("channel: level finish " + levelName + (extra.empty() ? "" : " " + extra));
}
void DesktopChannelSdk::CustomEvent(const std::string& eventId, const EventProperties& properties) {
    engine::Log::Info("channel: event " + eventId + " " + ArgText(properties));
}

void DesktopChannelSdk::OpenExitDialog() {
    if (!settings_.exitDialog) {
        engine::Log::Warning("channel: '" + settings_.name + "' has no exit dialog");
        return;
    }
    dialog_ = SystemDialog::Exit;
}
// There is one dialog slot, so opening another dialog replaces the current one.
void DesktopChannelSdk::OpenMoreGames() { dialog_ = SystemDialog::MoreGames; }
void DesktopChannelSdk::OpenPrivacyPolicy() { dialog_ = SystemDialog::PrivacyPolicy; }
void DesktopChannelSdk::OpenUserAgreement() { dialog_ = SystemDialog::UserAgreement; }

void DesktopChannelSdk::Update(float unscaledDt) {
    const float dt = std::isfinite(unscaledDt) && unscaledDt > 0.0f ? unscaledDt : 0.0f;
    elapsed_ += dt;
    if (modal_) {
        // Clamped so the front-end never reads a negative countdown: 0.3 left with a step of 0.5
        // gives 0.
        modal_->secondsLeft = std::max(0.0f, modal_->secondsLeft - dt);
        if (modal_->secondsLeft <= 0.0f && settings_.autoClose) FinishModal(true);
    }
    deferred_.Update(dt);
    // Runs after elapsed_ has advanced, so a load delay that ends in this frame already counts.
    docked_.Promote([this](const std::string& p) { return IsAdLoaded(p); });
}

const char* ToString(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Show: return "show";
        case AdOutcome::Fail: return "failed";
        case AdOutcome::NotLoaded: return "notLoaded";
    }
    return "show";
}

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return "Rewarded";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Banner: return "Banner";
        case AdKind::InRect: return "InRect";
    }
    // Only a value outside the enumeration gets here; it reads as the default kind of AdPanel.
    return "Interstitial";
}

}  // namespace platform
