// Init-finished subscription, rewarded-video routing and scripted answers shared by the desktop and scripted kits.
#include "platform/KitCore.h"

#include "platform/CallLog.h"
#include "platform/OnceCompletion.h"

#include "engine/core/Log.h"

#include <utility>

namespace platform {

SubscriptionId KitCore::SubscribeInitFinished(InitHandler handler) {
    NoteCall("SubscribeInitFinished");
    if (!handler) return 0;
    if (initialized_) {
        // Negative ids never collide with the event's own, so a late unsubscribe finds nothing.
        const SubscriptionId spent = spentIds_--;
        handler();
        return spent;
    }
    return initFinished_.Subscribe(std::move(handler));
}

void KitCore::UnsubscribeInitFinished(SubscriptionId id) {
    NoteCall("UnsubscribeInitFinished", {ArgText(id)});
    initFinished_.Unsubscribe(id);
}

void KitCore::FinishInit() {
    if (initialized_) return;
    initialized_ = true;
    initFinished_.Dispatch();
    // Handlers subscribed during the dispatch already ran at once; nothing is left to notify.
    initFinished_.Clear();
}

bool KitCore::RemoteConfigInUse() {
    NoteCall("RemoteConfigInUse");
    return answers_.remoteConfigInUse;
}

std::string KitCore::Cohort() {
    NoteCall("Cohort");
    return answers_.cohort;
}

std::optional<RemoteRecord> KitCore::RemoteItem(const std::string& typeName) {
    NoteCall("RemoteItem", {typeName});
    auto it = answers_.remoteItems.find(typeName);
    if (it == answers_.remoteItems.end()) return std::nullopt;
    return it->second;
}

bool KitCore::InterstitialConditionsMet() {
    NoteCall("InterstitialConditionsMet");
    return answers_.interstitialConditionsMet;
}

bool KitCore::InterstitialAvailable() {
    NoteCall("InterstitialAvailable");
    return answers_.interstitialAvailable;
}

void KitCore::ShowRewardedVideo(RewardedCompletion onComplete, const std::string& placement) {
    NoteCall("ShowRewardedVideo", {placement});
    if (!initialized_) {
        engine::Log::Info("Mediation adapter not initialized yet");
        if (onComplete) onComplete(false);
        return;
    }
    if (!route_.show) {
        engine::Log::Warning("rewarded video '" + placement + "': no route installed; reporting not watched");
        if (onComplete) onComplete(false);
        return;
    }
    OnceCompletion once(std::move(onComplete), false, "rewarded video '" + placement + "'");
    // A copy of the route: the handler may replace or remove the route while it runs.
    const auto show = route_.show;
    show(placement, once);
}

bool KitCore::RewardedVideoAvailable(const std::string& placement) {
    NoteCall("RewardedVideoAvailable", {placement});
    return initialized_ && route_.isReady && route_.isReady(placement);
}

void KitCore::SetRewardedVideoRoute(RewardedVideoRoute route) {
    NoteCall("SetRewardedVideoRoute", {ArgText(static_cast<bool>(route.show))});
    route_ = std::move(route);
}

bool KitCore::IsPremium() {
    NoteCall("IsPremium");
    return answers_.premium;
}

void KitCore::SetPremium(bool on) {
    NoteCall("SetPremium", {ArgText(on)});
    answers_.premium = on;
}

void KitCore::SetDebugMenuOpen(bool open) {
    NoteCall("SetDebugMenuOpen", {ArgText(open)});
    debugMenuOpen_ = open;
}

}  // namespace platform
