// Init-finished subscription and rewarded-video routing shared by the desktop and scripted kits.
#include "platform/KitCore.h"

#include "platform/OnceCompletion.h"

#include "engine/core/Log.h"

#include <utility>

namespace platform {

SubscriptionId KitCore::Subscribe(InitHandler handler) {
    if (!handler) return 0;
    if (initialized_) {
        // Negative ids never collide with the event's own, so a late unsubscribe finds nothing.
        const SubscriptionId spent = spentIds_--;
        handler();
        return spent;
    }
    return initFinished_.Subscribe(std::move(handler));
}

void KitCore::FinishInit() {
    if (initialized_) return;
    initialized_ = true;
    initFinished_.Dispatch();
    // Handlers subscribed during the dispatch already ran at once; nothing is left to notify.
    initFinished_.Clear();
}

void KitCore::SetRoute(RewardedVideoRoute route) { route_ = std::move(route); }

void KitCore::ShowRewarded(RewardedCompletion onComplete, const std::string& placement) {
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

bool KitCore::RewardedAvailable(const std::string& placement) const {
    return initialized_ && route_.isReady && route_.isReady(placement);
}

}  // namespace platform
