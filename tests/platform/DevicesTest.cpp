// Haptics, Android settings and streaming assets: desktop behaviour and the doubles' records.
#include "platform/AndroidSettings.h"
#include "platform/ScreenShakeHaptics.h"
#include "platform/ScriptedHaptics.h"
#include "platform/StreamingAssets.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::HapticPulse;
using platform::ScreenShakeHaptics;
using testing::ElementsAre;

// Folds both axes into one length, so a result of zero means that neither axis is displaced.
float Magnitude(ScreenShakeHaptics::Offset o) { return std::hypot(o.x, o.y); }

TEST(ScreenShakeHaptics, PulseShakesThenSettles) {
    ScreenShakeHaptics shake;
    EXPECT_FALSE(shake.IsShaking());
    shake.Heavy();
    EXPECT_TRUE(shake.IsShaking());
    shake.Update(0.05f);
    const auto offset = shake.CurrentOffset();
    EXPECT_GT(Magnitude(offset), 0.0f);
    // Linear decay: a quarter of the way through, no axis exceeds three quarters of the amplitude.
    const float bound = ScreenShakeHaptics::AmplitudeOf(HapticPulse::Heavy) * 0.75f + 1e-4f;
    EXPECT_LE(std::fabs(offset.x), bound);
    EXPECT_LE(std::fabs(offset.y), bound);
    shake.Light();  // weaker than what is running: ignored
    // The total is now 0.05 + 0.16 = 0.21 s, just past the heavy pulse's 0.2 s, so the ignored
    // Light() has not prolonged it either.
    shake.Update(0.16f);
    EXPECT_FALSE(shake.IsShaking()) << "the heavy pulse ran its 0.2 s";
    EXPECT_EQ(Magnitude(shake.CurrentOffset()), 0.0f);
}

TEST(ScreenShakeHaptics, DisabledDoesNothing) {
    ScreenShakeHaptics shake({.enabled = false});
    shake.Heavy();
    // Checked with no Update() in between, so a pulse that had started could not have run out yet.
    EXPECT_FALSE(shake.IsShaking());
}

TEST(ScriptedHaptics, RecordsPulses) {
    platform::ScriptedHaptics haptics;
    haptics.Light();
    haptics.Medium();
    haptics.Heavy();
    // ElementsAre fixes the text, the order and the number of the recorded lines.
    EXPECT_THAT(haptics.Calls().Lines(), ElementsAre("Pulse(Light)", "Pulse(Medium)", "Pulse(Heavy)"));
}

TEST(AndroidSettings, FixedStringAndScriptedRecord) {
    platform::FixedAndroidSettings fixed("PackageMode_cheatquillmoor|Feedbackoppo_text");
    EXPECT_EQ(fixed.CustomSettings(), "PackageMode_cheatquillmoor|Feedbackoppo_text");
    platform::ScriptedAndroidSettings scripted;
    scripted.customSettings = "a_b";
    EXPECT_EQ(scripted.CustomSettings(), "a_b");
    EXPECT_EQ(scripted.Calls().Count("CustomSettings"), 1);
}

class Folder : public testing::Test {
protected:
    // Named after the running test, so two tests of this fixture never share a folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("platform_assets_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what an aborted run may have left behind; create_symlink throws when the link
        // already exists.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets" / "sub");
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(root / "assets" / "config.txt") << "splash mainscene";
        std::ofstream(root / "assets" / "sub" / "x.txt") << "x";
        std::ofstream(root / "secret.txt") << "secret";
        // The link's own name holds no parent step; only its target lies outside assets.
        std::filesystem::create_symlink(root / "secret.txt", root / "assets" / "link.txt");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(Folder, ReadsNamedFilesAndEmptyWhenMissing) {
    platform::FolderStreamingAssets assets((root / "assets").string());
    EXPECT_EQ(assets.ReadText("config.txt"), "splash mainscene");
    EXPECT_EQ(assets.ReadText("sub/x.txt"), "x");
    // Opened after the two good reads, so the count of 2 covers just the missing file and the
    // missing folder.
    engine::Log::Capture log;
    EXPECT_EQ(assets.ReadText("missing.txt"), "");
    EXPECT_EQ(platform::FolderStreamingAssets((root / "nowhere").string()).ReadText("config.txt"), "");
    EXPECT_EQ(log.Count("no file"), 2);
}

TEST_F(Folder, NamesThatLeaveTheFolderAreRefused) {
    platform::FolderStreamingAssets assets((root / "assets").string());
    // Parent steps come first in the name, after a real subfolder and with backslashes. The
    // explicit length of 12 keeps the zero byte and the x behind "config.txt" (10 + 1 + 1);
    // without it the string would end at the name of a file that exists.
    const std::vector<std::string> names = {"../secret.txt", "sub/../../secret.txt", "/etc/passwd",
                                            "sub\\..\\..\\secret.txt", "", "link.txt",
                                            std::string("config.txt\0x", 12), "config\xff.txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name, so every refusal has to write exactly one line of its own.
        engine::Log::Capture log;
        EXPECT_EQ(assets.ReadText(name), "");
        EXPECT_EQ(log.lines().size(), 1u);
        // The line shows bytes that are not text escaped, so the log itself stays UTF-8.
        for (const auto& line : log.lines()) EXPECT_EQ(line.find('\xff'), std::string::npos);
    }
}

TEST(ScriptedStreamingAssets, ServesScriptedFiles) {
    platform::ScriptedStreamingAssets assets;
    assets.files["config.txt"] = "splash";
    EXPECT_EQ(assets.ReadText("config.txt"), "splash");
    // A name that was not scripted gives empty text but is still recorded as a call.
    EXPECT_EQ(assets.ReadText("other.txt"), "");
    EXPECT_THAT(assets.Calls().Lines(), ElementsAre("ReadText(config.txt)", "ReadText(other.txt)"));
}

}  // namespace
