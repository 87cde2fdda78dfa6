// The publisher kit on a desktop: ready after a short delay, answers from settings, sends nothing anywhere.
#pragma once

#include "platform/KitCore.h"
#include "platform/PublisherKit.h"

#include <optional>
#include <string>

namespace platform {

struct DesktopKitSettings : KitAnswers {
    float initDelay = 0.5f;  // seconds of real time until ready; 0 = ready at construction
};

// Interstitials and the banner are placeholders for the kit's own networks, which the game does not
// use: they show nothing and interstitials complete at once. Analytics go to the engine log as
// "kit: ..." lines. The consent screen is plain state for the front-end to draw.
class DesktopPublisherKit : public KitCore {
public:
    explicit DesktopPublisherKit(DesktopKitSettings settings = {});

    void SetInterstitialConditions(const InterstitialConditions& conditions) override;
    void ShowInterstitial(InterstitialCompletion onComplete, bool ignoreConditions,
                          const std::string& interstitialType) override;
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
    float untilReady_ = 0.0f;
    std::optional<InterstitialConditions> conditions_;
    bool consentOpen_ = false;
    bool bannerRequested_ = false;
};

}  // namespace platform
