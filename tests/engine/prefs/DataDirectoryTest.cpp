// Which directory holds the player's files, and what happens when it cannot be made.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace dd = engine::DataDirectory;

// Checks how the directory for the player's files is chosen, read from the command line and
// created. Sources lists the flag, the flag's error, the environment variable, the XDG directory
// and the home directory in that order, and an empty string means not given. FromProcess fills the
// flag fields from the arguments, Choose picks one source, and Prepare also creates the directory.
// Flag and environment paths are used as they are, while XDG and home paths get a subfolder added.
TEST(DataDirectory, PrecedenceFlagThenEnvThenXdgThenHome) {
    struct Case {
        const char* name;
        dd::Sources sources;
        std::string expected;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"all set", {"/flag", "", "/env", "/xdg", "/home/u"}, "/flag", "--data-dir"},
        {"no flag", {"", "", "/env", "/xdg", "/home/u"}, "/env", "RESTAURANT_DATA_DIR"},
        {"xdg", {"", "", "", "/xdg", "/home/u"}, "/xdg/restaurant", "XDG_DATA_HOME"},
        {"relative xdg ignored", {"", "", "", "rel/xdg", "/home/u"}, "/home/u/.local/share/restaurant", "HOME"},
        {"home only", {"", "", "", "", "/home/u"}, "/home/u/.local/share/restaurant", "HOME"},
        {"relative flag kept", {"saves", "", "/env", "", ""}, "saves", "--data-dir"},
    };
    for (const auto& c : cases) {
        dd::Choice choice = dd::Choose(c.sources);
        EXPECT_EQ(choice.directory, c.expected) << c.name;
        EXPECT_EQ(choice.source, c.source) << c.name;
        EXPECT_TRUE(choice.error.empty()) << c.name;
    }
}

TEST(DataDirectory, NothingUsableOrABadFlagIsAnError) {
    EXPECT_FALSE(dd::Choose({}).error.empty());
    // A flag without its value must not fall through to the real home directory.
    dd::Choice choice = dd::Choose({"", "--data-dir needs a directory after it", "/env", "/xdg", "/home/u"});
    // The other three sources are usable, yet the flag's error wins and no directory is chosen.
    EXPECT_TRUE(choice.directory.empty());
    EXPECT_NE(choice.error.find("--data-dir"), std::string::npos);
}

TEST(DataDirectory, FlagParsing) {
    struct Case {
        std::vector<const char*> args;
        std::string flag;
        bool error;
    };
    // When the flag is repeated the last one wins, an empty value counts as missing, and a longer
    // option that merely begins with the same letters is ignored.
    const std::vector<Case> cases = {
        {{"game"}, "", false},
        {{"game", "--data-dir", "/a"}, "/a", false},
        {{"game", "--data-dir=/b", "--headless"}, "/b", false},
        {{"game", "--data-dir", "/a", "--data-dir=/c"}, "/c", false},
        {{"game", "--data-dir"}, "", true},
        {{"game", "--data-dir="}, "", true},
        {{"game", "--data-dir", ""}, "", true},
        {{"game", "--data-directory", "/x"}, "", false},
    };
    for (const auto& c : cases) {
        dd::Sources s = dd::FromProcess(static_cast<int>(c.args.size()), c.args.data());
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        EXPECT_EQ(s.flag, c.flag) << joined;
        EXPECT_EQ(!s.flagError.empty(), c.error) << joined;
    }
}

TEST(DataDirectory, PrepareCreatesMissingParents) {
    prefs_test::TempDir dir;
    auto target = dir / "a/b/restaurant";
    // The capture must exist before Prepare runs, or the message naming the directory would be
    // missed.
    engine::Log::Capture log;
    auto prepared = dd::Prepare({target.string(), "", "", "", ""});
    ASSERT_TRUE(prepared);
    EXPECT_EQ(*prepared, target);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_TRUE(log.Contains(target.string()));
    // An existing directory is fine as it is.
    EXPECT_TRUE(dd::Prepare({target.string(), "", "", "", ""}));
}

TEST(DataDirectory, PrepareFailsClearlyWhenAFileIsInTheWay) {
    prefs_test::TempDir dir;
    prefs_test::WriteBytes(dir / "blocker", "x");
    // Two ways to fail: the target itself is a file, or one of its parents is.
    for (auto target : {dir / "blocker", dir / "blocker" / "below"}) {
        engine::Log::Capture log;
        EXPECT_FALSE(dd::Prepare({target.string(), "", "", "", ""})) << target;
        EXPECT_TRUE(log.Contains("cannot create " + target.string())) << target;
    }
    // The failed attempts must leave the player's existing file unchanged.
    EXPECT_EQ(prefs_test::ReadBytes(dir / "blocker"), "x");
}
