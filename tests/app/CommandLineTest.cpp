// The runners' shared command line: what each shared option reads, its error messages, and how the runner's own
// options and unknown words are handed on.
#include "app/game/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Checks app::ParseArgs and app::ParseFloatArg without starting a game. ParseArgs returns an empty
// string on success or the message to show, and writes what it reads into GameOptions and a help
// flag. A runner can pass a handler for its own options; these tests run the parser without one,
// with one that consumes a value, and with one that reports an error.
struct ArgsCase {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

TEST(CommandLine, SharedOptionsAreReadOrRefused) {
    // The seed rows sit on both sides of the 32-bit limit: 4294967295 is 2^32 - 1 and is accepted,
    // while one more must be refused rather than wrap to 0.
    const ArgsCase cases[] = {
        {{"--scene", "Kitchen"}, ""},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--seed", "4294967295"}, ""},
        {{"--seed", "4294967296"}, "--seed needs a whole number 0..4294967295"},
        {{"--seed", "-1"}, "--seed needs a whole number 0..4294967295"},
        {{"--seed", "7x"}, "--seed needs a whole number 0..4294967295"},
        {{"--data-dir", "/tmp/d"}, ""},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--data-dir=/tmp/d"}, ""},
        {{"--content-dir", ""}, "--content-dir needs a directory"},
        {{"-h"}, ""},
        {{"--seconds", "3"}, "unknown option '--seconds'"},
        {{"Kitchen"}, "unknown option 'Kitchen'"},
    };
    for (const ArgsCase& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        app::GameOptions game;
        bool help = false;
        // Without a handler nobody claims --seconds, so it ends as an unknown option.
        EXPECT_EQ(app::ParseArgs(c.args, game, help, nullptr), c.error);
    }
}

TEST(CommandLine, ValuesLandInTheOptionsAndOwnWordsGoToTheRunner) {
    const std::vector<std::string> args = {"--scene", "Kitchen", "--speed", "2", "--seed", "42",
                                           "--content-dir", "/c", "--data-dir", "/d", "--help"};
    app::GameOptions game;
    bool help = false;
    std::vector<std::string> seen;
    const std::string error = app::ParseArgs(args, game, help, [&](const std::string& a, const auto& value,
                                                                 std::string&) {
        // Returning false declines the word. Calling value() takes the word after the option,
        // which is why "2" is not offered as an option of its own; a null result means no word was
        // left.
        if (a != "--speed") return false;
        const char* v = value();
        seen.push_back(a + "=" + (v ? v : "(none)"));
        return true;
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(game.scene, "Kitchen");
    EXPECT_EQ(game.seed, 42u);
    EXPECT_EQ(game.contentDir, "/c");
    EXPECT_TRUE(help);
    EXPECT_EQ(seen, std::vector<std::string>{"--speed=2"});
}

TEST(CommandLine, TheRunnersErrorStopsTheParse) {
    app::GameOptions game;
    bool help = false;
    int calls = 0;
    // The handler claims the option and sets an error in the same call. The error wins: one call
    // is made and the following --scene A is never read.
    const std::string error = app::ParseArgs({"--speed", "--scene", "A"}, game, help,
                                             [&](const std::string&, const auto&, std::string& e) {
                                                 ++calls;
                                                 e = "--speed needs a number";
                                                 return true;
                                             });
    EXPECT_EQ(error, "--speed needs a number");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(game.scene, "");
}

TEST(CommandLine, FloatArgumentsMustBeWholeAndFinite) {
    float v = 9.0f;
    EXPECT_TRUE(app::ParseFloatArg("0.25", v));
    EXPECT_FLOAT_EQ(v, 0.25f);
    // 1e99 is a valid number but lies beyond the range of float, about 3.4e38. Each refusal must
    // also leave the caller's variable alone, hence the 9 checked afterwards.
    for (const char* bad : {"1x", "nan", "inf", "1e99"}) {
        float untouched = 9.0f;
        EXPECT_FALSE(app::ParseFloatArg(bad, untouched)) << bad;
        EXPECT_FLOAT_EQ(untouched, 9.0f) << bad;
    }
}

}  // namespace
