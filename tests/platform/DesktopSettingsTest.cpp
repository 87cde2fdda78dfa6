// Desktop settings: the file, the flags over it, and every bad value falling back to its default with a log line.
#include "platform/DesktopSettings.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::DesktopSettings;
using platform::LoadDesktopSettings;
using platform::ParseDesktopSettings;
using testing::ElementsAre;
using testing::HasSubstr;

// Feeds settings to the desktop loader from a file, a JSON string and command-line flags, and
// compares the result with default-built settings. The loader starts from defaults, reads the file
// and then applies flags over it, so a fault in one source does not stop the next. Faults are
// returned as problems and also written to the log, which is captured here. Arguments that are not
// settings come back in otherArgs.
class SettingsFile : public testing::Test {
protected:
    // The test's name is part of the folder name, so tests of this fixture running side by side do
    // not overwrite or delete each other's file.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("platform_settings_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::Log::Capture log;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& text) {
        const auto path = (dir / "settings.json").string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path) << text;
        return path;
    }
};

// Puts at least one value in every section and follows each to its field, including the places
// where the file's form differs from the stored one.
TEST_F(SettingsFile, EveryKeyIsRead) {
    const std::string path = Write(R"({
        // comments are allowed
        "kit": {"initDelay": 2, "remoteConfigInUse": true, "cohort": "Stars", "premium": true,
                "interstitialConditionsMet": true, "interstitialAvailable": true,
                "remoteItems": {"ABTestRemoteConfig": {"ABTestGAName": "B", "Town": true, "Count": 3}}},
        "channel": {"name": "oppo", "rewardedSeconds": 7.5, "interstitialSeconds": 1, "autoClose": false,
                    "adLoadDelay": 3, "playAgain": true, "ads": {"*": "failed", "shop_mfzs": "notLoaded", "box_mfzs": "show"},
                    "configFetchSucceeds": false, "configFetchDelay": 2, "config": {"jg": 45, "name": "x"},
                    "exitDialog": true},
        "haptics": {"shake": false, "strength": 2},
        "dailyRewards": {"prizes": [{"type": "gems", "reward": 5}, {"type": "Skin", "reward": 2, "replaceType": "Coins", "replaceReward": 900}]},
        "android": {"customSettings": "PackageMode_commonquillmoor"},
        "streamingAssets": {"folder": "assets"}
    })");
    // The file is named by the flag; the second argument is the default path and is left empty.
    const auto load = LoadDesktopSettings({"--settings=" + path}, "");
    const DesktopSettings& s = load.settings;
    EXPECT_TRUE(load.problems.empty()) << testing::PrintToString(load.problems);
    EXPECT_EQ(load.file, path);
    EXPECT_EQ(s.kit.initDelay, 2.0f);
    EXPECT_TRUE(s.kit.remoteConfigInUse && s.kit.premium && s.kit.interstitialConditionsMet && s.kit.interstitialAvailable);
    EXPECT_EQ(s.kit.cohort, "Stars");
    // A remote item keeps text, a flag and a number side by side, and each is read back by its own
    // type.
    const auto& record = s.kit.remoteItems.at("ABTestRemoteConfig");
    EXPECT_EQ(record.Get<std::string>("ABTestGAName", ""), "B");
    EXPECT_TRUE(record.Get("Town", false));
    EXPECT_EQ(record.Get("Count", 0), 3);
    EXPECT_EQ(s.channel.name, "oppo");
    EXPECT_EQ(s.channel.rewardedSeconds, 7.5f);
    EXPECT_EQ(s.channel.interstitialSeconds, 1.0f);
    EXPECT_FALSE(s.channel.autoClose);
    EXPECT_EQ(s.channel.adLoadDelay, 3.0f);
    EXPECT_TRUE(s.channel.playAgain);
    // The star entry sets the outcome for placements without one of their own, while named
    // placements go into the map.
    EXPECT_EQ(s.channel.defaultOutcome, platform::AdOutcome::Fail);
    EXPECT_EQ(s.channel.outcomes.at("shop_mfzs"), platform::AdOutcome::NotLoaded);
    EXPECT_EQ(s.channel.outcomes.at("box_mfzs"), platform::AdOutcome::Show);
    EXPECT_FALSE(s.channel.configFetchSucceeds);
    EXPECT_EQ(s.channel.configFetchDelay, 2.0f);
    // The file has the number 45, but channel configuration is kept as text.
    EXPECT_EQ(s.channel.config.at("jg"), "45");
    EXPECT_TRUE(s.channel.exitDialog);
    EXPECT_FALSE(s.haptics.enabled);
    EXPECT_EQ(s.haptics.strength, 2.0f);
    ASSERT_EQ(s.dailyRewards.prizes.size(), 2u);
    // The type was written in lower case as gems and is still recognised. Without replacement keys
    // the prize gets a false flag and zero coins.
    EXPECT_EQ(s.dailyRewards.prizes[0], (platform::DailyPrize{platform::PrizeType::Gems, 5, false, platform::PrizeType::Coins, 0}));
    EXPECT_EQ(s.dailyRewards.prizes[1], (platform::DailyPrize{platform::PrizeType::Skin, 2, true, platform::PrizeType::Coins, 900}));
    EXPECT_EQ(s.androidCustomSettings, "PackageMode_commonquillmoor");
    EXPECT_EQ(s.streamingAssetsFolder, "assets");
}

// The same missing file is treated in two ways. As the default path it only leaves a log line, but
// when the user names it with --settings it is reported as a problem.
TEST_F(SettingsFile, MissingFileGivesDefaults) {
    const DesktopSettings defaults;
    auto quiet = LoadDesktopSettings({}, (dir / "absent.json").string());
    EXPECT_TRUE(quiet.problems.empty()) << "a missing default file is normal";
    EXPECT_TRUE(log.Contains("no file"));
    EXPECT_EQ(quiet.settings.channel.name, defaults.channel.name);
    EXPECT_EQ(quiet.settings.kit.initDelay, defaults.kit.initDelay);

    auto asked = LoadDesktopSettings({"--settings=" + (dir / "absent.json").string()}, "");
    ASSERT_EQ(asked.problems.size(), 1u) << "an explicitly named file that is missing is a problem";
    EXPECT_THAT(asked.problems[0], HasSubstr("absent.json"));
}

TEST_F(SettingsFile, MalformedFileGivesDefaultsWithAnError) {
    // The first three cannot be parsed as JSON: cut off, plain words, and empty. The last two are
    // valid JSON but not an object, so they hold no sections to read.
    for (const char* text : {"{\"kit\": {\"initDelay\": 2,", "not json at all", "", "[1, 2, 3]", "\"text\""}) {
        SCOPED_TRACE(text);
        // The capture belongs to the fixture and would otherwise carry lines over from the
        // previous text.
        log.Clear();
        const auto load = LoadDesktopSettings({"--settings=" + Write(text), "--channel.name=vivo"}, "");
        ASSERT_FALSE(load.problems.empty());
        EXPECT_EQ(load.settings.kit.initDelay, DesktopSettings().kit.initDelay);
        EXPECT_EQ(load.settings.channel.name, "vivo") << "flags still apply";
        EXPECT_GE(log.lines().size(), 1u);
    }
}

// Each row spoils one thing, and the first problem must name it by its path. All the fields
// compared afterwards must then equal the defaults, which shows that a bad value does not disturb
// its neighbours.
TEST(DesktopSettings, BadValuesFallBackToTheirDefaultsOneLineEach) {
    struct Case {
        const char* json;
        const char* mentioned;
    };
    // The rows cover wrong types, values out of range, unknown names and empty text. 1e39 is a
    // valid JSON number but larger than a float can hold (about 3.4e38). The number 1 is not
    // accepted for a true or false setting, nor 2.5 for a reward. A replacement type without its
    // reward spoils the prize. Keys are case-sensitive, so initdelay is reported as unknown beside
    // a good initDelay.
    const Case cases[] = {
        {R"({"kit": {"initDelay": -1}})", "kit.initDelay"},
        {R"({"kit": {"initDelay": 1e39}})", "kit.initDelay"},
        {R"({"kit": {"initDelay": "soon"}})", "kit.initDelay"},
        {R"({"kit": {"premium": "yes"}})", "kit.premium"},
        {R"({"kit": {"cohort": ["Stars"]}})", "kit.cohort"},
        {R"({"kit": {"remoteItems": [1]}})", "kit.remoteItems"},
        {R"({"kit": {"remoteItems": {"ABTestRemoteConfig": {"Town": null}}}})", "ABTestRemoteConfig.Town"},
        {R"({"kit": 5})", "'kit'"},
        {R"({"channel": {"name": ""}})", "channel.name"},
        {R"({"channel": {"rewardedSeconds": 121}})", "channel.rewardedSeconds"},
        {R"({"channel": {"interstitialSeconds": -0.5}})", "channel.interstitialSeconds"},
        {R"({"channel": {"adLoadDelay": 601}})", "channel.adLoadDelay"},
        {R"({"channel": {"configFetchDelay": 61}})", "channel.configFetchDelay"},
        {R"({"channel": {"autoClose": 1}})", "channel.autoClose"},
        {R"({"channel": {"ads": {"shop_mfzs": "sometimes"}}})", "channel.ads.shop_mfzs"},
        {R"({"channel": {"config": {"jg": {"v": 1}}}})", "channel.config.jg"},
        {R"({"haptics": {"strength": 5}})", "haptics.strength"},
        {R"({"dailyRewards": {"prizes": []}})", "dailyRewards.prizes"},
        {R"({"dailyRewards": {"prizes": [{"type": "Gold", "reward": 5}]}})", "prizes[0].type"},
        {R"({"dailyRewards": {"prizes": [{"type": "Gems", "reward": 2.5}]}})", "prizes[0].reward"},
        {R"({"dailyRewards": {"prizes": [{"type": "Gems", "reward": -1}]}})", "prizes[0].reward"},
        {R"({"dailyRewards": {"prizes": [{"type": "Gems", "reward": 1, "replaceType": "Coins"}]}})", "prizes[0]"},
        {R"({"android": {"customSettings": false}})", "android.customSettings"},
        {R"({"streamingAssets": {"folder": ""}})", "streamingAssets.folder"},
        {R"({"kit": {"initDelay": 1, "initdelay": 2}})", "kit.initdelay"},
        {R"({"sound": {}})", "'sound'"},
    };
    const DesktopSettings d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::Log::Capture log;
        std::vector<std::string> problems;
        const DesktopSettings s = ParseDesktopSettings(c.json, &problems);
        // Stops the row here if nothing was reported, since the next line reads the first problem.
        ASSERT_FALSE(problems.empty());
        EXPECT_THAT(problems[0], HasSubstr(c.mentioned));
        EXPECT_TRUE(log.Contains(problems[0]));
        // One row holds a good initDelay of 1 next to the misspelt key, and that value must
        // survive. The comma in the searched text keeps the rows with -1 and 1e39 from matching.
        EXPECT_EQ(s.kit.initDelay, std::string(c.json).find("\"initDelay\": 1,") != std::string::npos ? 1.0f : d.kit.initDelay);
        EXPECT_EQ(s.kit.premium, d.kit.premium);
        EXPECT_EQ(s.kit.cohort, d.kit.cohort);
        EXPECT_EQ(s.channel.name, d.channel.name);
        EXPECT_EQ(s.channel.rewardedSeconds, d.channel.rewardedSeconds);
        EXPECT_EQ(s.channel.interstitialSeconds, d.channel.interstitialSeconds);
        EXPECT_EQ(s.channel.adLoadDelay, d.channel.adLoadDelay);
        EXPECT_EQ(s.channel.configFetchDelay, d.channel.configFetchDelay);
        EXPECT_EQ(s.channel.autoClose, d.channel.autoClose);
        // A placement with an unknown outcome is left out altogether, so it follows the default
        // outcome instead of getting an entry.
        EXPECT_TRUE(s.channel.outcomes.empty());
        EXPECT_TRUE(s.channel.config.empty());
        EXPECT_EQ(s.haptics.strength, d.haptics.strength);
        // One bad prize brings back the whole default table, because dropping a single entry would
        // shift the days after it.
        EXPECT_EQ(s.dailyRewards.prizes, d.dailyRewards.prizes);
        EXPECT_EQ(s.androidCustomSettings, d.androidCustomSettings);
        EXPECT_EQ(s.streamingAssetsFolder, d.streamingAssetsFolder);
    }
}

// Leaving keys out is normal and is no problem. They are gathered into a single log line, and a
// key that was given must not be in it.
TEST(DesktopSettings, AbsentKeysAreListedInOneLine) {
    engine::Log::Capture log;
    std::vector<std::string> problems;
    ParseDesktopSettings(R"({"channel": {"name": "huawei"}})", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(log.Count("defaults used for"), 1);
    EXPECT_TRUE(log.Contains("kit.initDelay"));
    EXPECT_FALSE(log.Contains("channel.name"));
}

// Flags are dotted paths into the same structure as the file. The file's name oppo gives way to
// vivo, and its jg value 30 to 45.
TEST_F(SettingsFile, FlagsOverrideTheFileAndOtherArgumentsAreLeftForTheApp) {
    const std::string path = Write(R"({"channel": {"name": "oppo", "config": {"jg": "30"}}, "kit": {"cohort": "Stars"}})");
    // The part after channel.config, channel.ads or a remote item is the entry's own name. The
    // cohort 123 stays text because that field is text, while true for Town becomes a flag.
    const auto load = LoadDesktopSettings({"--settings=" + path, "--headless", "--channel.name=vivo",
                                           "--channel.config.jg=45", "--kit.initDelay=0", "--kit.cohort=123",
                                           "--channel.ads.shop_mfzs=failed", "--channel.playAgain=true",
                                           "--kit.remoteItems.ABTestRemoteConfig.Town=true", "level=3"},
                                          "");
    EXPECT_TRUE(load.problems.empty()) << testing::PrintToString(load.problems);
    // Arguments the loader does not recognise keep their order, and --settings itself is used up.
    EXPECT_THAT(load.otherArgs, ElementsAre("--headless", "level=3"));
    const auto& s = load.settings;
    EXPECT_EQ(s.channel.name, "vivo");
    EXPECT_EQ(s.channel.config.at("jg"), "45");
    EXPECT_EQ(s.kit.initDelay, 0.0f);
    EXPECT_EQ(s.kit.cohort, "123");
    EXPECT_EQ(s.channel.outcomes.at("shop_mfzs"), platform::AdOutcome::Fail);
    EXPECT_TRUE(s.channel.playAgain);
    EXPECT_TRUE(s.kit.remoteItems.at("ABTestRemoteConfig").Get("Town", false));
}

// Six flags fail for six reasons: no value, below zero, not a number, an empty key, broken JSON
// and an unknown key. Each must give exactly one problem and leave its setting at the default.
TEST(DesktopSettings, BadFlagsAreReportedAndIgnored) {
    engine::Log::Capture log;
    const auto load = LoadDesktopSettings({"--kit.initDelay", "--kit.initDelay=-3", "--channel.rewardedSeconds=fast",
                                           "--channel.=x", "--dailyRewards.prizes=[{", "--kit.bogus=1"},
                                          "");
    EXPECT_EQ(load.problems.size(), 6u) << testing::PrintToString(load.problems);
    const DesktopSettings d;
    EXPECT_EQ(load.settings.kit.initDelay, d.kit.initDelay);
    EXPECT_EQ(load.settings.channel.rewardedSeconds, d.channel.rewardedSeconds);
    EXPECT_EQ(load.settings.dailyRewards.prizes, d.dailyRewards.prizes);
    // The text handed to the caller and the text in the log must agree for each problem.
    for (const auto& p : load.problems) EXPECT_TRUE(log.Contains(p)) << p;
}

}  // namespace
