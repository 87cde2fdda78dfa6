// The publisher kit on a desktop: ready after a short delay, answers from settings, sends nothing anywhere.
#pragma once

#include "platform/KitCore.h"
#include "platform/PublisherKit.h"

#include <map>
#include <optional>
#include <string>

namespace platform {

struct DesktopKitSettings {
    float initDelay = 0.5f;  // seconds of real time until ready; 0 = ready at construction
    bool remoteConfigInUse = false;
    std::string cohort;
    bool premium = false;
    bool interstitialConditionsMet = false;
    bool interstitialAvailable = false;
    std::map<std::string, RemoteRecord> remoteItems;  // by record type name
};

// Interstitials and the banner are placeholders for the kit's own networks, which the game does not
// use: they show nothing and interstitials complete at once. Analytics go to the engine log as
// "kit: ..." lines. The consent screen is plain state for the front-end to draw.
class DesktopPublisherKit : public PublisherKit {
public:
    explicit DesktopPublisherKit(DesktopKitSettings settings = {});

    SubscriptionId SubscribeInitFinished(InitHandler handler) override;
    void UnsubscribeInitFinished(SubscriptionId id) override;
    bool IsInitialized() const override;

    bool RemoteConfigInUse() override;
    std::string Cohort() override;
    std::optional<RemoteRecord> RemoteItem(const std::string& typeName) override;

    void SetInterstitialConditions(const InterstitialConditions& conditions) override;
    void ShowInterstitial(InterstitialCompletion onComplete, bool ignoreConditions,
                          const std::string& interstitialType) override;
    bool InterstitialConditionsMet() override;
    bool InterstitialAvailable() override;

    void ShowRewardedVideo(RewardedCompletion onComplete, const std::string& placement) override;
    bool RewardedVideoAvailable(const std::string& placement) override;
    void SetRewardedVideoRoute(RewardedVideoRoute route) override;

    bool IsPremium() override;
    void SetPremium(bool on) override;
    void ShowBanner() override;

    void GameStarted(const std::string& levelNumber) override;
    void GameFinished(bool levelComplete, int score, const std::string& levelNumber) override;
    void CustomEvent(const CustomEventData& event) override;
    void ResourceEvent(const ResourceEventData& event) override;
    void AnalyticsLog(const std::string& line) override;
    void ShowConsentSettings() override;

    void Update(float unscaledDt) override;

    const std::optional<InterstitialConditions>& Conditions() const { return conditions_; }
    bool ConsentScreenOpen() const { return consentOpen_; }
    void CloseConsentScreen() { consentOpen_ = false; }
    bool BannerRequested() const { return bannerRequested_; }

private:
    DesktopKitSettings settings_;
    KitCore core_;
    float untilReady_ = 0.0f;
    std::optional<InterstitialConditions> conditions_;
    bool consentOpen_ = false;
    bool bannerRequested_ = false;
};

}  // namespace platform
