// The channel SDK on a desktop: placeholder ad panels as plain state for the front-end, answers from settings.
#pragma once

#include "platform/ChannelSdk.h"
#include "platform/DeferredCalls.h"
#include "platform/DockedAds.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What opening a placement does on the desktop.
enum class AdOutcome {
    Show,       // loaded once adLoadDelay has passed; opens a placeholder panel
    Fail,       // loaded, but every open fails (code 1)
    NotLoaded,  // never loaded (code -1)
};

struct DesktopChannelSettings {
    std::string name = "desktop";
    float rewardedSeconds = 5.0f;      // countdown of a rewarded panel
    float interstitialSeconds = 3.0f;  // countdown of an interstitial panel
    bool autoClose = true;             // a panel whose countdown ends closes itself as watched
    float adLoadDelay = 1.0f;          // real seconds after start before any placement counts as loaded
    bool playAgain = false;            // the play-again flag of every watched rewarded video
    AdOutcome defaultOutcome = AdOutcome::Show;
    std::map<std::string, AdOutcome> outcomes;  // per placement, over the default
    bool configFetchSucceeds = true;
    float configFetchDelay = 0.5f;     // real seconds until a fetch completes
    std::map<std::string, std::string> config;  // game configuration values by key, e.g. "jg"
    bool exitDialog = false;           // the channel offers its own exit dialog
};

enum class AdKind { Rewarded, Interstitial, Banner, InRect };

// One placeholder for the front-end to draw: AdLabel with the placement name, the countdown, a close button.
struct AdPanel {
    std::string placement;
    AdKind kind = AdKind::Interstitial;
    float duration = 0.0f;
    float secondsLeft = 0.0f;        // 0 once the countdown is over; docked ads have none
    std::optional<ScreenRect> rect;  // docked in-rect ads only
};

enum class SystemDialog { None, Exit, MoreGames, PrivacyPolicy, UserAgreement };

// At most one modal ad (rewarded or interstitial) at a time; an open while one is up fails (code 1).
// Results of opens that cannot show arrive on the next Update; a panel's result arrives when it is
// closed. Nothing here draws or contacts a network; events go to the engine log as "channel: ..." lines.
class DesktopChannelSdk : public ChannelSdk {
public:
    static constexpr const char* AdLabel = "广告";

    explicit DesktopChannelSdk(DesktopChannelSettings settings = {});

    bool IsAdLoaded(const std::string& placement) override;
    void OpenAd(const std::string& placement, AdCompletion onClosed) override;
    void OpenAdInRect(const std::string& placement, const ScreenRect& rect) override;
    void CloseAd(const std::string& placement) override;

    std::string ChannelName() override { return settings_.name; }
    void FetchGameConfig(ConfigCompletion onFetched) override;
    std::string ConfigValue(const std::string& key) override;

    void LevelStart(const std::string& levelName) override;
    void LevelFinish(const std::string& levelName, const std::string& extra) override;
    void CustomEvent(const std::string& eventId, const EventProperties& properties) override;

    bool SupportsExitDialog() override { return settings_.exitDialog; }
    void OpenExitDialog() override;
    void OpenMoreGames() override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreement() override;

    void Update(float unscaledDt) override;

    // Front-end side.
    const std::optional<AdPanel>& ModalAd() const { return modal_; }
    std::vector<AdPanel> DockedPanels() const;
    const DockedAds& Docked() const { return docked_; }
    // The close button: watched once the countdown is over, skipped (code 1) before.
    void CloseModal();
    // Counts as not watched whatever the countdown says.
    void SkipModal();
    SystemDialog Dialog() const { return dialog_; }
    void DismissDialog() { dialog_ = SystemDialog::None; }

private:
    AdOutcome OutcomeOf(const std::string& placement) const;
    void Answer(AdCompletion done, AdResult result);
    void FinishModal(bool watched);

    DesktopChannelSettings settings_;
    float elapsed_ = 0.0f;
    DeferredCalls deferred_;
    DockedAds docked_;
    std::optional<AdPanel> modal_;
    AdCompletion modalDone_;
    std::optional<std::map<std::string, std::string>> fetched_;
    SystemDialog dialog_ = SystemDialog::None;
};

const char* ToString(AdOutcome outcome);
const char* ToString(AdKind kind);

}  // namespace platform
