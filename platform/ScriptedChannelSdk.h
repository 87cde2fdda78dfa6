// Test double of the channel SDK: records every call, answers and completes as the test scripts.
#pragma once

#include "platform/CallLog.h"
#include "platform/ChannelSdk.h"
#include "platform/DeferredCalls.h"
#include "platform/DockedAds.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

class ScriptedChannelSdk : public ChannelSdk {
public:
    struct Answers {
        std::string channelName = "test";
        bool loadedByDefault = true;
        std::map<std::string, bool> loaded;        // per placement, over the default
        AdResult defaultResult;                    // what OpenAd reports
        std::map<std::string, AdResult> results;   // per placement, over the default
        Timing openTiming = Timing::Now();
        bool configSucceeds = true;
        std::map<std::string, std::string> config;  // readable once a fetch succeeded
        Timing configTiming = Timing::Now();
        bool supportsExitDialog = false;
    };
    Answers answers;

    explicit ScriptedChannelSdk(std::shared_ptr<CallLog> log = nullptr);

    // Changes whether a placement is loaded; pending in-rect opens of it show at once.
    void SetLoaded(const std::string& placement, bool loaded);
    int ReleaseHeld() { return deferred_.ReleaseHeld(); }
    std::size_t PendingCompletions() const { return deferred_.Pending(); }
    DockedAds::State StateOf(const std::string& placement) const { return docked_.StateOf(placement); }
    const DockedAds& Docked() const { return docked_; }

    CallLog& Calls() { return *log_; }

    bool IsAdLoaded(const std::string& placement) override;
    void OpenAd(const std::string& placement, AdCompletion onClosed) override;
    void OpenAdInRect(const std::string& placement, const ScreenRect& rect) override;
    void CloseAd(const std::string& placement) override;

    std::string ChannelName() override;
    void FetchGameConfig(ConfigCompletion onFetched) override;
    std::string ConfigValue(const std::string& key) override;

    void LevelStart(const std::string& levelName) override;
    void LevelFinish(const std::string& levelName, const std::string& extra) override;
    void CustomEvent(const std::string& eventId, const EventProperties& properties) override;

    bool SupportsExitDialog() override;
    void OpenExitDialog() override;
    void OpenMoreGames() override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreement() override;

    void Update(float unscaledDt) override;

private:
    void Record(const char* name, std::vector<std::string> args = {}) { log_->Add("channel", name, std::move(args)); }
    bool Loaded(const std::string& placement) const;

    std::shared_ptr<CallLog> log_;
    DeferredCalls deferred_;
    DockedAds docked_;
    bool fetched_ = false;
};

}  // namespace platform
