// The publisher-kit rules both kit implementations share: init-finished dispatch and rewarded routing.
#pragma once

#include "platform/Event.h"
#include "platform/PublisherKit.h"

#include <string>

namespace platform {

class KitCore {
public:
    SubscriptionId Subscribe(InitHandler handler);
    void Unsubscribe(SubscriptionId id) { initFinished_.Unsubscribe(id); }
    bool IsInitialized() const { return initialized_; }
    // Marks the kit ready and runs every waiting handler once; later calls do nothing.
    void FinishInit();

    void SetRoute(RewardedVideoRoute route);
    bool HasRoute() const { return static_cast<bool>(route_.show); }
    void ShowRewarded(RewardedCompletion onComplete, const std::string& placement);
    bool RewardedAvailable(const std::string& placement) const;

private:
    Event<> initFinished_;
    bool initialized_ = false;
    SubscriptionId spentIds_ = -1;
    RewardedVideoRoute route_;
};

}  // namespace platform
