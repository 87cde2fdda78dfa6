// Channel events, the start-up of the service, the banner, native ad and mini-video, and the package mode.
#include "ChannelFixture.h"
#include "channel/AndroidManager.h"
#include "engine/core/Log.h"

namespace {

using EventsTest = ChannelTest;

// Creates the manager twice and checks that start-up work belongs to the first. One
// FetchGameConfig call after two CreateManager calls shows that the second copy fetched nothing
// before it was removed.
TEST_F(EventsTest, StartUpLogsSendsLoadingOnceAndFetchesTheConfiguration) {
    engine::Log::Capture capture;
    auto* first = CreateManager();
    EXPECT_EQ(SDKManager::Instance.Get(), first);
    EXPECT_TRUE(capture.Contains("@@## SDKManager Init"));
    EXPECT_TRUE(capture.Contains("@@## GetServerParam"));
    EXPECT_EQ(log->Last("AnalyticsLog")->ToString(), "AnalyticsLog(@@## Analytic)");
    EXPECT_EQ(SDKManager::dicVideoInterstitialPairs.at("shop_mfzs"), "activity_win");

    // A scene's own copy removes itself; the loading event stays at one per process.
    CreateManager();
    // A frame has to run before the instances are counted, so that a removal put off until the
    // frame's end has been carried out.
    Frame();
    EXPECT_EQ(SDKManager::Instance.Get(), first);
    EXPECT_EQ(world->FindAll<SDKManager>().size(), 1u);
    // The loading event has already gone out during start-up, so this explicit call must add
    // nothing. HomeEvents is called twice in a row and must likewise leave a single event in the
    // log.
    SDKManager::LoadingEvents();
    SDKManager::HomeEvents();
    SDKManager::HomeEvents();
    EXPECT_EQ(log->Count("FetchGameConfig"), 1);
    int loading = 0, home = 0;
    // Loading and home events are both logged as CustomEvent, so they are told apart by the first
    // argument. Each comparison yields a bool that adds 0 or 1 to its counter.
    for (const auto& c : log->Calls()) {
        if (c.name != "CustomEvent") continue;
        loading += c.args[0] == "app_loading_show";
        home += c.args[0] == "app_home_show";
    }
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(home, 1);
}

// Each event is compared right after it is sent, because Last returns the newest call of that name
// and the custom events share one. LevelStart and LevelFinish carry the level as L_ plus the text,
// while the custom events carry the bare number under the key level.
TEST_F(EventsTest, LevelEventsCarryTheirTexts) {
    SDKManager::StartLevelEvents("4");
    EXPECT_EQ(log->Last("LevelStart")->ToString(), "LevelStart(L_4)");
    SDKManager::CustomStartLevel(4);
    EXPECT_EQ(log->Last("CustomEvent")->ToString(), "CustomEvent(self_Start, {level=4, start=1})");
    // The text after the comma is empty because LevelFinish is passed a second argument that is an
    // empty string.
    SDKManager::FinishLevelEvents("3");
    EXPECT_EQ(log->Last("LevelFinish")->ToString(), "LevelFinish(L_3, )");
    SDKManager::CustomFinishLevel(3, 1800.0f);
    EXPECT_EQ(log->Last("CustomEvent")->ToString(), "CustomEvent(self_InGame, {level=3, time=1800})");
    // The time is cut to whole seconds, not rounded: 12.99 becomes 12, and 1800.0 above is written
    // as 1800 without a decimal part.
    SDKManager::CustomFinishLevel(3, 12.99f);
    EXPECT_EQ(log->Last("CustomEvent")->ToString(), "CustomEvent(self_InGame, {level=3, time=12})");
    SDKManager::CustomEvents("OpenShop", {{"from", "town"}});
    EXPECT_EQ(log->Last("CustomEvent")->ToString(), "CustomEvent(OpenShop, {from=town})");
}

TEST_F(EventsTest, TestModeSuppressesAdsAndEventsButNotChannelQueries) {
    SDKManager::TestMode = true;
    SDKManager::ShowInterstitial("game_fail", false, 0, false, false);
    SDKManager::ShowBanner();
    SDKManager::HideBanner();
    SDKManager::OpenNativeAd({1, 2, 3, 4});
    SDKManager::HideNativeAd();
    SDKManager::OpenMiniVideo({1, 2, 3, 4});
    SDKManager::HideMiniVideo();
    SDKManager::StartLevelEvents("1");
    SDKManager::FinishLevelEvents("1");
    SDKManager::CustomStartLevel(1);
    SDKManager::CustomFinishLevel(1, 3);
    SDKManager::CustomEvents("x", {});
    SDKManager::LoadingEvents();
    SDKManager::HomeEvents();
    // This check has to come before the channel queries below, since those are expected to reach
    // the log even in test mode.
    EXPECT_TRUE(log->Calls().empty());

    channel->answers.channelName = "oppo";
    EXPECT_EQ(SDKManager::GetChannel(), "oppo");
    EXPECT_TRUE(SDKManager::EqualChannel({"vivo", "oppo"}));
    // Channel names are compared with regard to letter case: Oppo in the list does not match the
    // channel oppo.
    EXPECT_FALSE(SDKManager::EqualChannel({"vivo", "Oppo"}));
    SDKManager::OpenExit();
    SDKManager::ShowOppoCenter();
    SDKManager::OpenPrivacy();
    SDKManager::OpenUserAgree();
    // Four page calls were made, so the four counts must add up to 4: test mode holds none of them
    // back.
    EXPECT_EQ(log->Count("OpenExitDialog") + log->Count("OpenMoreGames") + log->Count("OpenPrivacyPolicy") +
                  log->Count("OpenUserAgreement"),
              4);
}

TEST_F(EventsTest, BannerNativeAndMiniVideoUseTheirFixedNames) {
    engine::Log::Capture capture;
    SDKManager::ShowBanner();
    EXPECT_EQ(log->Last("OpenAd")->ToString(), "OpenAd(banner, false)");
    SDKManager::HideBanner();
    EXPECT_EQ(log->Last("CloseAd")->ToString(), "CloseAd(banner)");
    SDKManager::OpenNativeAd({10, 20, 300, 400});
    EXPECT_EQ(log->Last("OpenAdInRect")->args[0], "load_msg");
    // The expected text is built with the same ToString, so the test checks the four numbers
    // without fixing how a rectangle is written.
    EXPECT_EQ(log->Last("OpenAdInRect")->args[1], platform::ToString(platform::ScreenRect{10, 20, 300, 400}));
    SDKManager::HideNativeAd();
    EXPECT_EQ(log->Last("CloseAd")->ToString(), "CloseAd(load_msg)");
    SDKManager::OpenMiniVideo({0, 0, 50, 50});
    EXPECT_EQ(log->Last("OpenAdInRect")->args[0], "mini_video");
    EXPECT_TRUE(capture.Contains("@@## open mini_video"));
    // The flag is set by hand so that the false expected below has to come from HideMiniVideo
    // itself.
    OvelCanvas::IsShowingMiniVideo = true;
    OvelCanvas::HideMiniVideo();
    EXPECT_FALSE(OvelCanvas::IsShowingMiniVideo);
    EXPECT_EQ(log->Last("CloseAd")->ToString(), "CloseAd(mini_video)");
    EXPECT_TRUE(capture.Contains("@@## close mini_video"));
}

// Runs one start-up per settings string. Test mode and the gem grant go together: a case expects
// both or neither, and a mode name without the marker counts for nothing.
TEST_F(EventsTest, TestPackageModesSwitchTestModeOnAndGrantGems) {
    struct Case {
        std::string settings;
        bool testMode;
    };
    const std::string marker = AndroidManager::PWD_PACKAGEMODE;
    const Case cases[] = {
        {"PackageMode_common" + marker, true},
        {"PackageMode_SUCAI" + marker + "|Feedbackoppo_text", true},
        {"PackageMode_common", false},  // without the build's marker
        {"PackageMode_cheat" + marker, false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Statics outlast a world, so without this reset the test mode switched on by one case
        // would still be on in the next.
        ResetChannelStatics();
        world = std::make_unique<engine::World>();
        // The settings must be in place before CreateManager, because the package mode takes
        // effect during start-up.
        android->customSettings = c.settings;
        // The grant is measured as a difference, so gems the profile already holds do not matter:
        // a test-mode case must add 50000 and the others 0.
        const int gemsBefore = PlayerProfile::Instance()->gems();
        CreateManager();
        EXPECT_EQ(SDKManager::TestMode, c.testMode);
        EXPECT_EQ(PlayerProfile::Instance()->gems() - gemsBefore, c.testMode ? 50000 : 0);
    }
}

// Entries are split at bars, then at underscores into a key and a value. An entry without an
// underscore gives no key at all, whereas one that starts with an underscore is kept under the
// empty key.
TEST(AndroidManagerTest, SettingsSplitAtBarsAndUnderscores) {
    const auto s = AndroidManager::ParseSettings("PackageMode_commonM|Feedbackoppo_text_more|bare|"
                                                 "PackageMode_cheatM|_empty");
    EXPECT_EQ(s.at("PackageMode"), "commonM");  // the first occurrence wins
    EXPECT_EQ(s.at("Feedbackoppo"), "text");            // further parts are dropped
    EXPECT_EQ(s.count("bare"), 0u);
    EXPECT_EQ(s.at(""), "empty");
    // Capitals are accepted, but the whole word must match: cheats gives none although it begins
    // with cheat.
    EXPECT_EQ(AndroidManager::ParsePackageMode("CHEAT"), PackageMode::cheat);
    EXPECT_EQ(AndroidManager::ParsePackageMode("money"), PackageMode::money);
    EXPECT_EQ(AndroidManager::ParsePackageMode("cheats"), PackageMode::none);
    EXPECT_EQ(AndroidManager::ParsePackageMode(""), PackageMode::none);
}

TEST_F(EventsTest, AndroidManagerAnswersFeedbackAndMarkedPackageMode) {
    // The marker stands before the mode here and after it in the cases above. PcgMode must find
    // cheat either way, whatever the letter case.
    android->customSettings = std::string("PackageMode_") + AndroidManager::PWD_PACKAGEMODE + "CHEAT|Feedbackoppo_text";
    AndroidManager* m = AndroidManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AndroidManager::Instance(), m);
    engine::Log::Capture capture;
    EXPECT_EQ(m->PcgMode(), PackageMode::cheat);
    // Goes through the lines logged from the PcgMode call onwards. The search respects letter
    // case, so the second check is about the word packagemode in small letters.
    for (const std::string& line : capture.lines()) {
        EXPECT_EQ(line.find(AndroidManager::PWD_PACKAGEMODE), std::string::npos) << "the marker is never logged";
        EXPECT_EQ(line.find("packagemode"), std::string::npos) << line;
    }
    // The channel name is appended to Feedback to form the key: oppo finds Feedbackoppo, while
    // vivo has no entry and gives an empty string.
    EXPECT_EQ(m->GetFeedBackInfo("oppo"), "text");
    EXPECT_EQ(m->GetFeedBackInfo("vivo"), "");
    EXPECT_EQ(log->Count("CustomSettings"), 1);  // read once
}

}  // namespace
