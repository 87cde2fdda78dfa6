// The shipped game started with input from outside that no parser can represent: bytes that are not UTF-8 and
// nesting far past anything real. Each is refused with a message that says where; the game starts regardless.
#include "tests/scenarios/Scenario.h"

#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "flags/RemoteConfigsLoader.h"
#include "platform/Services.h"

namespace {

// Feeds malformed text in by three routes: command-line flags, a settings file and content JSON.
// Nested builds the very deep inputs, and each case pairs an input with a piece of the message it
// must cause. The first two tests boot the whole game per case under a log capture and want the
// usual scene plus exactly one report. The third loads into a running game, gets its error as a
// return value and then lets the game go on.
class HostileInputScenario : public Scenario {};

// The opening and closing parts are repeated independently, so an empty `close` gives a one-sided
// chain: Nested(2, "a.", "b", "") is "a.a.b".
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST_F(HostileInputScenario, FlagsThatAreNotUtf8OrTooDeepAreRefusedAndTheGameStarts) {
    // Byte positions count from 1: "--kit.initDelay=" is 16 bytes long, so the bad byte is the
    // 17th.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--kit.initDelay=\xff", "flag --kit.initDelay=\\xff is not valid UTF-8 (at byte 17); ignored"},
        {"--kit.cohort=Moon\xc3(", "is not valid UTF-8"},
        {"--kit.remoteItems.ABTestRemoteConfig.ABTestGAName=\xed\xa0\x80", "is not valid UTF-8"},
        {"--kit.\xfe=1", "is not valid UTF-8"},
        {"--kit.remoteItems=" + Nested(300000, "{\"a\":", "1", "}"), "nested deeper than 14 levels"},
        {"--kit." + Nested(100000, "a.", "b", "") + "=1", "has more than 16 keys; ignored"},
    };
    for (const auto& [flag, message] : cases) {
        SCOPED_TRACE(message);
        // The capture must exist before Start, because the flags are refused while the game
        // starts.
        engine::Log::Capture log;
        Boot boot;
        boot.flags = {flag};
        Start(boot);
        EXPECT_EQ(world().activeSceneName(), "SampleScene");
        EXPECT_EQ(log.Count(message), 1);
        Stop();
    }
}

TEST_F(HostileInputScenario, ASettingsFileTooDeepOrNotUtf8LeavesTheDefaults) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hostile-settings-" + std::to_string(::getpid()) + ".json");
    // Column 17 is the 17th bracket, the first one past the 16 levels allowed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Nested(300000, "[", "", "]"), "line 1, column 17: nested deeper than 16 levels"},
        {"{\"kit\": {\n  \"cohort\": \"\xc0\xaf\"}}", "line 2, column 14: not valid UTF-8 (byte 0xc0)"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Start reads it; the next case overwrites it.
        std::ofstream(file, std::ios::binary) << text;
        engine::Log::Capture log;
        Boot boot;
        boot.flags = {"--settings=" + file.string(), "--kit.cohort=Stars"};
        Start(boot);
        EXPECT_EQ(world().activeSceneName(), "SampleScene");
        EXPECT_EQ(log.Count(message), 1);
        // The flags still apply over the defaults.
        EXPECT_EQ(platform::Services::Instance().kit->Cohort(), "Stars");
        Stop();
    }
    std::filesystem::remove(file);
}

TEST_F(HostileInputScenario, ContentNestedTooDeepOrNotUtf8IsRefusedWithItsPlace) {
    Start();
    // Each of the 20000 rounds opens an object and an array, so the first text goes some 40000
    // levels deep.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"root\": " + Nested(20000, "{\"name\": \"A\", \"children\": [", "{\"name\": \"B\"}", "]}") + "}",
         "nested deeper than 128 levels"},
        {"{\"root\": {\"name\": \"Deep\",\n \"tag\": \"\xff\"}}", "Fuzz/Deep.json: line 2, column 10: not valid UTF-8"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        const engine::LoadResult r = engine::Content::LoadTemplateFromJson(world(), "Fuzz/Deep", text);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("Fuzz/Deep.json: line "), std::string::npos) << r.error;
    }
    // The shipped game plays on.
    Seconds(1);
    EXPECT_EQ(world().activeSceneName(), "SampleScene");
}

}  // namespace
