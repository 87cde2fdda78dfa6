// The process-wide service set: harmless defaults, partial installs, and the per-frame pump.
#include "platform/DesktopServices.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using platform::AdResult;
using platform::Services;
using testing::ElementsAre;

class ServicesTest : public testing::Test {
protected:
    // The set is shared by the whole process, so it goes back to the defaults after each test;
    // otherwise one test's doubles would serve the next.
    void TearDown() override { Services::Reset(); }
};

// Code may use each service without checking for null or waiting. The defaults answer every
// callback here within the call, with a negative result, so no caller is left hanging.
TEST_F(ServicesTest, NothingInstalledIsHarmless) {
    Services& s = Services::Instance();
    int ready = 0;
    s.kit->SubscribeInitFinished([&] { ++ready; });
    EXPECT_EQ(ready, 1) << "the default kit is ready at once";

    std::vector<bool> rewarded;
    s.kit->ShowRewardedVideo([&](bool w) { rewarded.push_back(w); }, "shop_mfzs");
    // An empty optional means not answered yet, which keeps a missing callback distinct from a
    // negative one.
    std::optional<AdResult> opened;
    s.channel->OpenAd("shop_mfzs", [&](AdResult r) { opened = r; });
    std::optional<bool> fetched;
    s.channel->FetchGameConfig([&](bool ok) { fetched = ok; });
    EXPECT_THAT(rewarded, ElementsAre(false));
    EXPECT_EQ(opened, (AdResult{AdResult::NotLoaded, false}));
    EXPECT_EQ(fetched, false);

    s.haptics->Heavy();
    s.dailyRewards->ShowWindow();
    EXPECT_FALSE(s.dailyRewards->IsWindowShown());
    EXPECT_EQ(s.androidSettings->CustomSettings(), "");
    EXPECT_EQ(s.streamingAssets->ReadText("config.txt"), "");
    s.Update(0.033f);
}

// Only two members are set. The others must still be usable after Install, so a test or platform
// can replace just what it needs.
TEST_F(ServicesTest, PartialInstallKeepsDefaultsAndThePumpReachesEveryService) {
    auto kit = std::make_shared<platform::ScriptedPublisherKit>();
    auto haptics = std::make_shared<platform::ScriptedHaptics>();
    kit->FinishInit();
    // The completion needs one kit frame, so done reaching 1 proves that Services::Update pumped
    // the installed kit.
    kit->answers.interstitialTiming = platform::Timing::AfterFrames(1);
    Services set;
    set.kit = kit;
    set.haptics = haptics;
    Services::Install(set);

    ASSERT_EQ(Services::Instance().kit, kit);
    ASSERT_TRUE(Services::Instance().channel);
    int done = 0;
    Services::Instance().kit->ShowInterstitial([&] { ++done; }, false, "upgradable");
    Services::Instance().haptics->Medium();
    Services::Instance().Update(0.033f);
    EXPECT_EQ(done, 1);
    EXPECT_THAT(haptics->Calls().Lines(), ElementsAre("Pulse(Medium)"));
}

// The completion drops the whole set while its kit is still inside Update. The pump must keep that
// kit alive until the call returns, then let it go, and defaults must be in place afterwards.
TEST_F(ServicesTest, ACompletionMayReplaceTheServicesDuringThePump) {
    auto first = std::make_shared<platform::ScriptedPublisherKit>();
    first->FinishInit();
    first->answers.interstitialTiming = platform::Timing::AfterFrames(1);
    Services set;
    set.kit = first;
    // Moving, together with first.reset() below, leaves the installed set as the kit's owner, so
    // the Reset in the completion really removes the last lasting reference.
    Services::Install(std::move(set));
    std::weak_ptr<platform::ScriptedPublisherKit> watch = first;
    first->ShowInterstitial([] { Services::Reset(); }, false, "AdTimer");
    first.reset();
    Services::Instance().Update(0.033f);
    // Proves the pump's hold was temporary: once Update has returned, nothing owns the old kit.
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(Services::Instance().kit, nullptr);
}

// The desktop bundle keeps typed access to its services while AsServices offers the same objects
// through the shared set. Pumping the set for 0.5 s therefore makes desktop.kit ready too.
TEST_F(ServicesTest, DesktopSetWiresTheSettingsThrough) {
    platform::DesktopSettings settings;
    settings.kit.initDelay = 0.5f;
    settings.channel.name = "vivo";
    settings.androidCustomSettings = "PackageMode_sucaiquillmoor";
    const auto desktop = platform::MakeDesktopServices(settings);
    Services::Install(desktop.AsServices());
    Services& s = Services::Instance();
    EXPECT_EQ(s.channel->ChannelName(), "vivo");
    EXPECT_EQ(s.androidSettings->CustomSettings(), "PackageMode_sucaiquillmoor");
    EXPECT_FALSE(s.kit->IsInitialized());
    s.Update(0.5f);
    EXPECT_TRUE(desktop.kit->IsInitialized());
}

}  // namespace
