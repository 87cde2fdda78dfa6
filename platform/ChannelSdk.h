// The app stores' channel SDK, as the game's ad and event service uses it.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// How an ad opened with a completion ended. Codes other than these three may arrive and mean failure.
struct AdResult {
    static constexpr int Success = 0;
    static constexpr int Failed = 1;
    static constexpr int NotLoaded = -1;

    int code = Success;
    bool playAgain = false;
    bool operator==(const AdResult&) const = default;
};

// Screen pixels, origin top-left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

using AdCompletion = std::function<void(AdResult)>;
using ConfigCompletion = std::function<void(bool success)>;
using EventProperties = std::map<std::string, std::string>;

class ChannelSdk {
public:
    virtual ~ChannelSdk() = default;

    virtual bool IsAdLoaded(const std::string& placement) = 0;
    // An empty completion opens without one. A given completion is called exactly once, either inside
    // this call or on a later frame; callers must accept both.
    virtual void OpenAd(const std::string& placement, AdCompletion onClosed) = 0;
    // For ads that stay on screen ("load_msg", "mini_video"): shown at once when loaded, otherwise
    // pending until the placement loads. A second open of the same placement moves it.
    virtual void OpenAdInRect(const std::string& placement, const ScreenRect& rect) = 0;
    // Hides a shown ad of the placement and cancels a pending open of it; also closes the banner.
    virtual void CloseAd(const std::string& placement) = 0;

    virtual std::string ChannelName() = 0;
    // Values are known once a fetch succeeds; the completion is called exactly once, as with OpenAd.
    virtual void FetchGameConfig(ConfigCompletion onFetched) = 0;
    // Empty when the key is unknown or nothing was fetched.
    virtual std::string ConfigValue(const std::string& key) = 0;

    virtual void LevelStart(const std::string& levelName) = 0;
    virtual void LevelFinish(const std::string& levelName, const std::string& extra) = 0;
    virtual void CustomEvent(const std::string& eventId, const EventProperties& properties) = 0;

    virtual bool SupportsExitDialog() = 0;
    virtual void OpenExitDialog() = 0;
    virtual void OpenMoreGames() = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenUserAgreement() = 0;

    virtual void Update(float unscaledDt) = 0;
};

// Used while nothing is installed: nothing is ever loaded, every open reports NotLoaded and every fetch
// fails, both at once, so nothing waits on a pump; the channel name is empty.
class NullChannelSdk : public ChannelSdk {
public:
    bool IsAdLoaded(const std::string&) override { return false; }
    void OpenAd(const std::string& placement, AdCompletion onClosed) override;
    void OpenAdInRect(const std::string&, const ScreenRect&) override {}
    void CloseAd(const std::string&) override {}
    std::string ChannelName() override { return {}; }
    void FetchGameConfig(ConfigCompletion onFetched) override;
    std::string ConfigValue(const std::string&) override { return {}; }
    void LevelStart(const std::string&) override {}
    void LevelFinish(const std::string&, const std::string&) override {}
    void CustomEvent(const std::string&, const EventProperties&) override {}
    bool SupportsExitDialog() override { return false; }
    void OpenExitDialog() override {}
    void OpenMoreGames() override {}
    void OpenPrivacyPolicy() override {}
    void OpenUserAgreement() override {}
    void Update(float) override {}
};

std::string ToString(const ScreenRect& rect);

}  // namespace platform
