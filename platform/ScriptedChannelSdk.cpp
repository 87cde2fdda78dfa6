// Scripted channel SDK for tests: call records, scripted results and timing, pending in-rect opens.
#include "platform/ScriptedChannelSdk.h"

#include <utility>

namespace platform {

// Answers channel calls from the public answers member and writes each interface call except
// Update to the log. Completions of OpenAd and FetchGameConfig go through deferred_, with timing
// taken from answers, while in-rect ads are tracked by docked_. Config values stay hidden until a
// successful fetch has completed. A null log is replaced by a private one, so Record can always
// dereference it.
ScriptedChannelSdk::ScriptedChannelSdk(std::shared_ptr<CallLog> log)
    : log_(log ? std::move(log) : std::make_shared<CallLog>()) {}

// Leaves no record, so internal lookups do not show up as calls made by the game.
bool ScriptedChannelSdk::Loaded(const std::string& placement) const {
    auto it = answers.loaded.find(placement);
    return it == answers.loaded.end() ? answers.loadedByDefault : it->second;
}

void ScriptedChannelSdk::SetLoaded(const std::string& placement, bool loaded) {
    answers.loaded[placement] = loaded;
    // The predicate looks each placement up afresh, so it sees the value just written.
    docked_.Promote([this](const std::string& p) { return Loaded(p); });
}

bool ScriptedChannelSdk::IsAdLoaded(const std::string& placement) {
    Record("IsAdLoaded", {placement});
    return Loaded(placement);
}

void ScriptedChannelSdk::OpenAd(const std::string& placement, AdCompletion onClosed) {
    Record("OpenAd", {placement, ArgText(static_cast<bool>(onClosed))});
    // Without a completion nothing is queued; the call is only recorded.
    if (!onClosed) return;
    auto it = answers.results.find(placement);
    // The result is fixed when the ad opens, so changing answers later does not alter a completion
    // already queued.
    const AdResult result = it == answers.results.end() ? answers.defaultResult : it->second;
    deferred_.Post(answers.openTiming, [done = std::move(onClosed), result] { done(result); });
}

void ScriptedChannelSdk::OpenAdInRect(const std::string& placement, const ScreenRect& rect) {
    Record("OpenAdInRect", {placement, ToString(rect)});
    docked_.Open(placement, rect, Loaded(placement));
}

void ScriptedChannelSdk::CloseAd(const std::string& placement) {
    Record("CloseAd", {placement});
    docked_.Close(placement);
}

std::string ScriptedChannelSdk::ChannelName() {
    Record("ChannelName");
    return answers.channelName;
}

void ScriptedChannelSdk::FetchGameConfig(ConfigCompletion onFetched) {
    Record("FetchGameConfig");
    const bool ok = answers.configSucceeds;
    deferred_.Post(answers.configTiming, [this, ok, done = std::move(onFetched)] {
        // Set before done runs, so the completion can already read values through ConfigValue. A
        // later failed fetch does not clear it.
        if (ok) fetched_ = true;
        if (done) done(ok);
    });
}

std::string ScriptedChannelSdk::ConfigValue(const std::string& key) {
    Record("ConfigValue", {key});
    // Before that, a scripted key reads as empty, just like an unknown one.
    if (!fetched_) return {};
    auto it = answers.config.find(key);
    return it == answers.config.end() ? std::string() : it->second;
}

void ScriptedChannelSdk::LevelStart(const std::string& levelName) { Record("LevelStart", {levelName}); }
void ScriptedChannelSdk::LevelFinish(const std::string& levelName, const std::string& extra) {
    Record("LevelFinish", {levelName, extra});
}
void ScriptedChannelSdk::CustomEvent(const std::string& eventId, const EventProperties& properties) {
    Record("CustomEvent", {eventId, ArgText(properties)});
}

bool ScriptedChannelSdk::SupportsExitDialog() {
    Record("SupportsExitDialog");
    return answers.supportsExitDialog;
}
void ScriptedChannelSdk::OpenExitDialog() { Record("OpenExitDialog"); }
void ScriptedChannelSdk::OpenMoreGames() { Record("OpenMoreGames"); }
void ScriptedChannelSdk::OpenPrivacyPolicy() { Record("OpenPrivacyPolicy"); }
void ScriptedChannelSdk::OpenUserAgreement() { Record("OpenUserAgreement"); }

void ScriptedChannelSdk::Update(float unscaledDt) { deferred_.Update(unscaledDt); }

}  // namespace platform
