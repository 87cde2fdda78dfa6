// The publisher-kit rules both kit implementations share: init-finished dispatch, rewarded routing, answers.
#pragma once

#include "platform/Event.h"
#include "platform/PublisherKit.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a kit answers when asked about remote config, interstitials and premium, instead of a network.
struct KitAnswers {
    bool remoteConfigInUse = false;
    std::string cohort;
    std::map<std::string, RemoteRecord> remoteItems;  // by record type name
    bool interstitialConditionsMet = false;
    bool interstitialAvailable = false;
    bool premium = false;  // SetPremium writes here
};

// The base of both kits. `answers` is a member of the derived kit; it is only bound here, and read once
// the kit is built. Every entry point this base serves reports itself through NoteCall first, so a
// recording kit sees it like its own.
class KitCore : public PublisherKit {
public:
    explicit KitCore(KitAnswers& answers) : answers_(answers) {}
    KitCore(const KitCore&) = delete;
    KitCore& operator=(const KitCore&) = delete;

    SubscriptionId SubscribeInitFinished(InitHandler handler) override;
    void UnsubscribeInitFinished(SubscriptionId id) override;
    bool IsInitialized() const override { return initialized_; }

    bool RemoteConfigInUse() override;
    std::string Cohort() override;
    std::optional<RemoteRecord> RemoteItem(const std::string& typeName) override;
    bool InterstitialConditionsMet() override;
    bool InterstitialAvailable() override;

    void ShowRewardedVideo(RewardedCompletion onComplete, const std::string& placement) override;
    bool RewardedVideoAvailable(const std::string& placement) override;
    void SetRewardedVideoRoute(RewardedVideoRoute route) override;

    bool IsPremium() override;
    void SetPremium(bool on) override;

    bool DebugMenuOpen() const override { return debugMenuOpen_; }
    void SetDebugMenuOpen(bool open) override;

protected:
    // Marks the kit ready and runs every waiting handler once; later calls do nothing.
    void FinishInit();
    virtual void NoteCall(const char* /*name*/, std::vector<std::string> /*args*/ = {}) {}

private:
    KitAnswers& answers_;
    Event<> initFinished_;
    bool initialized_ = false;
    SubscriptionId spentIds_ = -1;
    RewardedVideoRoute route_;
    bool debugMenuOpen_ = false;
};

}  // namespace platform
