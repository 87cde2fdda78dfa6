// Channel SDK: desktop placeholder panels and result codes, pending in-rect opens, configuration fetch, the double.
#include "platform/DesktopChannelSdk.h"
#include "platform/ScriptedChannelSdk.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::AdResult;
using platform::DesktopChannelSdk;
using platform::DesktopChannelSettings;
using platform::DockedAds;
using testing::ElementsAre;

// Drives the desktop channel SDK, which shows placeholder panels, and the scripted one, which
// gives prepared answers and records its calls. Time moves only when a test calls Update, here in
// steps of a thirtieth of a second, so load delays, countdowns and fetches can be followed
// exactly. Answers are collected in vectors, which shows their order and number as well as their
// values. Full-screen panels are read through ModalAd, while ads placed in a rectangle have their
// own Pending, Shown and Closed states.
constexpr float Frame = 1.0f / 30.0f;

// Ads count as loaded at once and the countdowns are short: 1 s for rewarded and 0.5 s for
// interstitial. Tests about loading put their own delay back.
DesktopChannelSettings QuickSettings() {
    DesktopChannelSettings s;
    s.adLoadDelay = 0.0f;
    s.rewardedSeconds = 1.0f;
    s.interstitialSeconds = 0.5f;
    return s;
}

// Steps until the summed time reaches the wanted length, so a part of a frame is rounded up to a
// whole one. Zero seconds runs no update.
void RunFor(DesktopChannelSdk& sdk, float seconds) {
    for (float t = 0.0f; t < seconds; t += Frame) sdk.Update(Frame);
}

// Each row opens the same placement with its own settings and ends the panel in one way. Success
// needs the full countdown, whether the panel then closes by itself or is closed by hand.
TEST(DesktopChannelSdk, ResultCodesOfRewardedOpens) {
    enum class Action { Wait, Skip, CloseEarly, CloseAfterCountdown };
    struct Case {
        const char* name;
        platform::AdOutcome outcome;
        bool autoClose;
        bool playAgain;
        Action action;
        AdResult expected;
    };
    // Play-again is passed on only with a success: the skipped row has it switched on and still
    // expects false.
    const Case cases[] = {
        {"watched to the end", platform::AdOutcome::Show, true, false, Action::Wait, {AdResult::Success, false}},
        {"watched with play-again", platform::AdOutcome::Show, true, true, Action::Wait, {AdResult::Success, true}},
        {"skipped", platform::AdOutcome::Show, true, true, Action::Skip, {AdResult::Failed, false}},
        {"closed before the countdown", platform::AdOutcome::Show, false, false, Action::CloseEarly,
         {AdResult::Failed, false}},
        {"closed after the countdown", platform::AdOutcome::Show, false, false, Action::CloseAfterCountdown,
         {AdResult::Success, false}},
        {"failing placement", platform::AdOutcome::Fail, true, false, Action::Wait, {AdResult::Failed, false}},
        {"never loaded", platform::AdOutcome::NotLoaded, true, false, Action::Wait, {AdResult::NotLoaded, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopChannelSettings s = QuickSettings();
        s.autoClose = c.autoClose;
        s.playAgain = c.playAgain;
        s.outcomes["shop_mfzs"] = c.outcome;
        DesktopChannelSdk sdk(s);
        std::vector<AdResult> results;
        sdk.OpenAd("shop_mfzs", [&](AdResult r) { results.push_back(r); });
        // Holds for the failing and unloaded rows too. Their answers wait for an update, so a
        // caller may finish its own work after OpenAd before the callback runs.
        EXPECT_TRUE(results.empty()) << "never answered inside the open";
        switch (c.action) {
            // Half a second more than the rewarded countdown, so rounding in the summed frames
            // cannot leave it unfinished.
            case Action::Wait: RunFor(sdk, 1.5f); break;
            case Action::Skip: sdk.Update(Frame); sdk.SkipModal(); break;
            case Action::CloseEarly: sdk.Update(Frame); sdk.CloseModal(); break;
            // Without auto-close the panel stays up at exactly zero, never below it, and the
            // answer is held back until the player closes it.
            case Action::CloseAfterCountdown:
                RunFor(sdk, 1.5f);
                EXPECT_TRUE(results.empty());
                ASSERT_TRUE(sdk.ModalAd());
                EXPECT_EQ(sdk.ModalAd()->secondsLeft, 0.0f);
                sdk.CloseModal();
                break;
        }
        // Stops here if nothing came, since the next line reads the first result.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.expected);
        EXPECT_FALSE(sdk.ModalAd());
        // More time and a close with no panel up must not bring a second answer.
        RunFor(sdk, 1.0f);
        sdk.CloseModal();
        EXPECT_EQ(results.size(), 1u) << "exactly once";
    }
}

// An open without a callback still shows its panel. The 0.5 s countdown reads 0.3 after 0.2 s, and
// a further 0.3 s ends it and removes the panel.
TEST(DesktopChannelSdk, PanelStateCountsDownForTheFrontEnd) {
    DesktopChannelSdk sdk(QuickSettings());
    sdk.OpenAd("level_win", nullptr);
    ASSERT_TRUE(sdk.ModalAd());
    EXPECT_EQ(sdk.ModalAd()->placement, "level_win");
    EXPECT_EQ(sdk.ModalAd()->kind, platform::AdKind::Interstitial);
    EXPECT_FLOAT_EQ(sdk.ModalAd()->secondsLeft, 0.5f);
    sdk.Update(0.2f);
    EXPECT_FLOAT_EQ(sdk.ModalAd()->secondsLeft, 0.3f);
    sdk.Update(0.3f);
    EXPECT_FALSE(sdk.ModalAd()) << "auto-closed at the end of the countdown";
    EXPECT_STREQ(DesktopChannelSdk::AdLabel, "广告");
}

// Opening before the load delay is over answers NotLoaded, while opening during another panel
// answers Failed. Both answers come with the next update.
TEST(DesktopChannelSdk, NotLoadedUntilTheLoadDelayAndBusyWhileAPanelIsUp) {
    DesktopChannelSettings s = QuickSettings();
    s.adLoadDelay = 1.0f;
    DesktopChannelSdk sdk(s);
    std::vector<int> codes;
    auto record = [&](AdResult r) { codes.push_back(r.code); };
    EXPECT_FALSE(sdk.IsAdLoaded("box_mfzs"));
    sdk.OpenAd("box_mfzs", record);
    sdk.Update(Frame);
    EXPECT_THAT(codes, ElementsAre(AdResult::NotLoaded));

    RunFor(sdk, 1.0f);
    EXPECT_TRUE(sdk.IsAdLoaded("box_mfzs"));
    sdk.OpenAd("box_mfzs", record);
    sdk.OpenAd("double_mfzs", record);  // refused: one panel at a time
    sdk.Update(Frame);
    // The second code belongs to the refused open. The panel that is up has not answered yet and
    // keeps its placement.
    EXPECT_THAT(codes, ElementsAre(AdResult::NotLoaded, AdResult::Failed));
    EXPECT_EQ(sdk.ModalAd()->placement, "box_mfzs");
}

// The first panel must be cleared before its callback runs. Otherwise the open made inside that
// callback would be refused as a second panel.
TEST(DesktopChannelSdk, CompletionMayOpenTheNextAd) {
    DesktopChannelSdk sdk(QuickSettings());
    std::vector<std::string> calls;
    sdk.OpenAd("a", [&](AdResult) {
        calls.push_back("a closed");
        sdk.OpenAd("b", [&](AdResult r) { calls.push_back("b " + std::to_string(r.code)); });
    });
    // The callback runs inside SkipModal, so the next panel is already up on the following line.
    sdk.SkipModal();
    ASSERT_TRUE(sdk.ModalAd());
    EXPECT_EQ(sdk.ModalAd()->placement, "b");
    // Long enough for either kind of countdown. The 0 in the expected text is the Success code.
    RunFor(sdk, 1.2f);
    EXPECT_THAT(calls, ElementsAre("a closed", "b 0"));
}

// Both ads wait out the 0.5 s load delay. Closing one while it waits must drop the request, or it
// would appear later over a screen that no longer wants it.
TEST(DesktopChannelSdk, PendingInRectOpenIsCancelledByClose) {
    DesktopChannelSettings s = QuickSettings();
    s.adLoadDelay = 0.5f;
    DesktopChannelSdk sdk(s);
    const platform::ScreenRect rect{10, 20, 300, 400};
    sdk.OpenAdInRect("mini_video", rect);
    sdk.OpenAdInRect("load_msg", rect);
    EXPECT_EQ(sdk.Docked().StateOf("mini_video"), DockedAds::State::Pending);
    sdk.CloseAd("mini_video");
    RunFor(sdk, 1.0f);
    EXPECT_EQ(sdk.Docked().StateOf("mini_video"), DockedAds::State::Closed);
    EXPECT_EQ(sdk.Docked().StateOf("load_msg"), DockedAds::State::Shown) << "the one left open shows once loaded";
    const auto panels = sdk.DockedPanels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].placement, "load_msg");
    EXPECT_EQ(panels[0].rect, rect);

    // The banner goes through OpenAd like a panel but is listed with the docked ads, so it does
    // not take the single panel slot.
    sdk.OpenAd("banner", nullptr);
    EXPECT_EQ(sdk.DockedPanels().size(), 2u);
    EXPECT_FALSE(sdk.ModalAd()) << "the banner is docked, not a panel";
    sdk.CloseAd("banner");
    sdk.CloseAd("load_msg");
    EXPECT_TRUE(sdk.DockedPanels().empty());
}

// The value stays empty until the fetch finishes after 0.4 + 0.1 s. A missing key also reads as
// empty, so callers cannot tell the two apart by the value alone.
TEST(DesktopChannelSdk, GameConfigurationArrivesAfterTheFetch) {
    DesktopChannelSettings s = QuickSettings();
    s.config["jg"] = "45";
    s.configFetchDelay = 0.5f;
    DesktopChannelSdk sdk(s);
    EXPECT_EQ(sdk.ConfigValue("jg"), "");
    std::vector<bool> results;
    sdk.FetchGameConfig([&](bool ok) { results.push_back(ok); });
    sdk.Update(0.4f);
    EXPECT_TRUE(results.empty());
    sdk.Update(0.1f);
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_EQ(sdk.ConfigValue("jg"), "45");
    EXPECT_EQ(sdk.ConfigValue("missing"), "");

    // The settings still hold a value for the key, but a failed fetch must not let it through. The
    // result is added to the same list, after the earlier success.
    s.configFetchSucceeds = false;
    DesktopChannelSdk offline(s);
    offline.FetchGameConfig([&](bool ok) { results.push_back(ok); });
    offline.Update(1.0f);
    EXPECT_THAT(results, ElementsAre(true, false));
    EXPECT_EQ(offline.ConfigValue("jg"), "");
}

// Asking for an exit dialog on a channel without one only writes a log line and leaves no dialog
// open.
TEST(DesktopChannelSdk, ChannelNameAndSystemDialogs) {
    DesktopChannelSettings s = QuickSettings();
    s.name = "oppo";
    DesktopChannelSdk sdk(s);
    EXPECT_EQ(sdk.ChannelName(), "oppo");
    EXPECT_FALSE(sdk.SupportsExitDialog());
    engine::Log::Capture log;
    sdk.OpenExitDialog();
    EXPECT_EQ(sdk.Dialog(), platform::SystemDialog::None);
    EXPECT_TRUE(log.Contains("has no exit dialog"));
    sdk.OpenPrivacyPolicy();
    EXPECT_EQ(sdk.Dialog(), platform::SystemDialog::PrivacyPolicy);
    sdk.DismissDialog();
    EXPECT_EQ(sdk.Dialog(), platform::SystemDialog::None);
}

// One placement has its own answer and the others fall back to the default. All opens answer one
// frame later, in the order they were made.
TEST(ScriptedChannelSdk, ScriptedResultsAndTimingWithEveryCallRecorded) {
    platform::ScriptedChannelSdk sdk;
    sdk.answers.results["shop_mfzs"] = {AdResult::Success, true};
    sdk.answers.defaultResult = {AdResult::NotLoaded, false};
    sdk.answers.openTiming = platform::Timing::AfterFrames(1);
    std::vector<std::string> results;
    auto record = [&](const char* who) {
        // The name is copied because the parameter is gone once record returns. The results vector
        // outlives the callbacks, so a reference is enough.
        return [&results, who](AdResult r) {
            results.push_back(std::string(who) + " " + std::to_string(r.code) + (r.playAgain ? " again" : ""));
        };
    };
    sdk.OpenAd("shop_mfzs", record("shop"));
    sdk.OpenAd("box_mfzs", record("box"));
    sdk.OpenAd("level_win", nullptr);
    EXPECT_TRUE(results.empty());
    sdk.Update(Frame);
    EXPECT_THAT(results, ElementsAre("shop 0 again", "box -1"));

    sdk.CustomEvent("self_InGame", {{"level", "3"}, {"time", "1800"}});
    sdk.LevelFinish("L_3", "");
    // The true or false in an OpenAd line tells whether a callback was passed. Update leaves no
    // line of its own.
    EXPECT_THAT(sdk.Calls().Lines(),
                ElementsAre("OpenAd(shop_mfzs, true)", "OpenAd(box_mfzs, true)", "OpenAd(level_win, false)",
                            "CustomEvent(self_InGame, {level=3, time=1800})", "LevelFinish(L_3, )"));
}

// No update is run: SetLoaded itself turns a pending ad into a shown one, and does nothing for an
// ad that was closed while waiting.
TEST(ScriptedChannelSdk, PendingOpenShowsWhenLoadedUnlessClosedFirst) {
    platform::ScriptedChannelSdk sdk;
    sdk.answers.loadedByDefault = false;
    sdk.OpenAdInRect("mini_video", {0, 0, 100, 100});
    sdk.OpenAdInRect("load_msg", {0, 0, 100, 100});
    sdk.CloseAd("mini_video");
    sdk.SetLoaded("mini_video", true);
    sdk.SetLoaded("load_msg", true);
    EXPECT_EQ(sdk.StateOf("mini_video"), DockedAds::State::Closed);
    EXPECT_EQ(sdk.StateOf("load_msg"), DockedAds::State::Shown);
}

TEST(ScriptedChannelSdk, ConfigValuesOnlyAfterASuccessfulFetch) {
    platform::ScriptedChannelSdk sdk;
    sdk.answers.config["jg"] = "abc";
    sdk.answers.configTiming = platform::Timing::Held();
    // Starts empty, so a callback that never ran can be told from one that reported false.
    std::optional<bool> result;
    sdk.FetchGameConfig([&](bool ok) { result = ok; });
    EXPECT_EQ(sdk.ConfigValue("jg"), "");
    // Returns how many held calls it ran.
    EXPECT_EQ(sdk.ReleaseHeld(), 1);
    EXPECT_EQ(result, true);
    EXPECT_EQ(sdk.ConfigValue("jg"), "abc");
}

}  // namespace
