// Test double of the publisher kit: records every call, answers and completes as the test scripts.
#pragma once

#include "platform/CallLog.h"
#include "platform/DeferredCalls.h"
#include "platform/KitCore.h"
#include "platform/PublisherKit.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Starts uninitialised; the test calls FinishInit. Subscription and rewarded-routing rules are the
// same as every kit's. Completions posted with a Timing other than Now run from Update (frames) or
// ReleaseHeld.
class ScriptedPublisherKit : public KitCore {
public:
    struct Answers : KitAnswers {
        Timing interstitialTiming = Timing::Now();
    };
    Answers answers;

    explicit ScriptedPublisherKit(std::shared_ptr<CallLog> log = nullptr);

    using KitCore::FinishInit;
    // Installs a route that answers every rewarded request with `watched`, and reports `ready`.
    void ScriptRewarded(bool watched, Timing timing = Timing::Now(), bool ready = true);
    int ReleaseHeld() { return deferred_.ReleaseHeld(); }
    std::size_t PendingCompletions() const { return deferred_.Pending(); }

    CallLog& Calls() { return *log_; }
    const std::optional<InterstitialConditions>& Conditions() const { return conditions_; }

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

private:
    void NoteCall(const char* name, std::vector<std::string> args = {}) override { Record(name, std::move(args)); }
    void Record(const char* name, std::vector<std::string> args = {}) { log_->Add("kit", name, std::move(args)); }

    std::shared_ptr<CallLog> log_;
    DeferredCalls deferred_;
    std::optional<InterstitialConditions> conditions_;
};

}  // namespace platform
