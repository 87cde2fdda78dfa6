// The publisher's ads-and-analytics kit, as the game uses it.
#pragma once

#include "platform/Event.h"
#include "platform/RemoteRecord.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

// Sent in this order by the game: first delay, delay between, games between, rewarded-to-interstitial delay.
struct InterstitialConditions {
    int firstDelaySeconds = 0;
    int betweenDelaySeconds = 0;
    int maxGamesBetween = 0;
    int rewardedToInterstitialSeconds = 0;
    bool operator==(const InterstitialConditions&) const = default;
};

enum class ResourceFlow { Source, Sink };

struct ResourceEventData {
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;  // "Gems"
    int amount = 0;
    std::string itemType;
    std::string itemId;
};

struct CustomEventData {
    std::string name;  // "DailyRewards:3", "OpenShop", ...
    std::map<std::string, std::string> properties;
    bool publisherOnly = false;  // kept out of third-party analytics
};

using InitHandler = std::function<void()>;
using InterstitialCompletion = std::function<void()>;
using RewardedCompletion = std::function<void(bool watched)>;

// Installed by the channel ad service: the kit hands every rewarded request and readiness query to it.
// `show` receives a completion that counts only its first call; a route that drops it unanswered
// reports false.
struct RewardedVideoRoute {
    std::function<void(const std::string& placement, RewardedCompletion done)> show;
    std::function<bool(const std::string& placement)> isReady;
};

class PublisherKit {
public:
    virtual ~PublisherKit() = default;

    // The handler runs once, when initialisation finishes. Subscribing after that runs it at once, inside
    // the call; the returned id is then already spent and unsubscribing it is harmless. Unsubscribing
    // during the dispatch (itself or another) is safe; an unsubscribed handler is never called.
    virtual SubscriptionId SubscribeInitFinished(InitHandler handler) = 0;
    virtual void UnsubscribeInitFinished(SubscriptionId id) = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool RemoteConfigInUse() = 0;
    // Possibly empty.
    virtual std::string Cohort() = 0;
    // The record stored under the game's record type name, or nothing: the caller then keeps its defaults.
    virtual std::optional<RemoteRecord> RemoteItem(const std::string& typeName) = 0;

    virtual void SetInterstitialConditions(const InterstitialConditions& conditions) = 0;
    // The completion is always called, also when nothing is shown.
    virtual void ShowInterstitial(InterstitialCompletion onComplete, bool ignoreConditions,
                                  const std::string& interstitialType) = 0;
    virtual bool InterstitialConditionsMet() = 0;
    virtual bool InterstitialAvailable() = 0;

    // Served by the installed route. The completion is called exactly once, false when nothing was
    // watched. Before initialisation finishes the request is refused: it logs
    // "Mediation adapter not initialized yet" and completes with false at once.
    virtual void ShowRewardedVideo(RewardedCompletion onComplete, const std::string& placement) = 0;
    // False before initialisation and while no route is installed.
    virtual bool RewardedVideoAvailable(const std::string& placement) = 0;
    // An empty route removes the current one.
    virtual void SetRewardedVideoRoute(RewardedVideoRoute route) = 0;

    virtual bool IsPremium() = 0;
    virtual void SetPremium(bool on) = 0;
    virtual void ShowBanner() = 0;

    virtual void GameStarted(const std::string& levelNumber) = 0;
    virtual void GameFinished(bool levelComplete, int score, const std::string& levelNumber) = 0;
    virtual void CustomEvent(const CustomEventData& event) = 0;
    virtual void ResourceEvent(const ResourceEventData& event) = 0;
    virtual void AnalyticsLog(const std::string& line) = 0;
    virtual void ShowConsentSettings() = 0;
    // The consent screen's debug menu, where the game's developer rows hang: open or closed.
    virtual bool DebugMenuOpen() const = 0;
    virtual void SetDebugMenuOpen(bool open) = 0;

    // Called once per frame by the app with real (unscaled) seconds.
    virtual void Update(float unscaledDt) = 0;
};

const char* ToString(ResourceFlow flow);

}  // namespace platform
