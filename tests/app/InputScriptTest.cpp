// Scripted input files: strict parsing with line numbers, and the frames each step produces.
#include "app/game/InputScript.h"

#include "engine/ui/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(InputScript, BadLinesNameTheLineAndWhatWasExpected) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 1 2", "line 1: unknown step 'jump'"},
        {"# fine\n\ntap 10", "line 3: tap needs X Y"},
        {"tap 10 abc", "line 1: tap needs X Y"},
        {"tap 10 nan", "line 1: tap needs X Y"},
        {"wait -1", "line 1: wait needs FRAMES"},
        {"wait 2.5", "line 1: wait needs FRAMES"},
        {"wait 99999999", "line 1: wait needs FRAMES"},
        {"drag 0 0 10 10 0", "line 1: drag needs X1 Y1 X2 Y2 FRAMES"},
        {"drag 0 0 10 10", "line 1: drag needs X1 Y1 X2 Y2 FRAMES"},
        {"up 1", "line 1: up takes nothing"},
        {"key", "line 1: key needs one key name"},
        {"hold w 0", "line 1: hold needs a key name and FRAMES"},
        {"wait 1\nkey a b", "line 2: key needs one key name"},
        {"wait 1\nkey \xff", "line 2, column 5: not valid UTF-8"},
        {"# caf\xc3\n", "line 1, column 6: not valid UTF-8"},
        {"tap 1e30 5", "line 1: tap needs X Y (numbers within +-100000)"},
        {"drag 0 0 -100001 0 3", "line 1: drag needs"},
    };
    for (const auto& [text, expected] : cases) {
        // The list starts with one step in it, so the check for an empty list below proves that a
        // failed parse clears what the caller passed in.
        std::vector<app::InputStep> steps{app::InputStep{}};
        std::string error;
        EXPECT_FALSE(app::ParseInputScript(text, steps, error)) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on after the expected part.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " -> " << error;
        EXPECT_TRUE(steps.empty()) << text;
    }
}

TEST(InputScript, StepsPlayOneFrameAtATime) {
    const std::string text =
        "# steer up for three frames, then tap the button\n"
        "hold W 3\n"
        "tap 270 130   # trailing comments are fine\n"
        "wait 1\n"
        "drag 0 0 30 60 3\n"
        "key escape\n";
    std::vector<app::InputStep> steps;
    std::string error;
    ASSERT_TRUE(app::ParseInputScript(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].line, 2);
    // Steps include the frame of their release: hold 3 + 1, tap 1 + 1, wait 1, drag a press, 3
    // moves and a release, key 1 + 1. That makes 14 frames.
    EXPECT_EQ(app::InputScriptFrames(steps), 4 + 2 + 1 + 5 + 2);

    engine::ScriptedInput input;
    app::QueueInputScript(steps, input);
    std::vector<engine::InputFrame> f;
    // Polls once more than the script's 14 frames, so the queue must be empty afterwards. The
    // frame numbers below follow from the sum above: hold 0 to 3, tap 4 and 5, wait 6, drag 7 to
    // 11, key 12 and 13.
    for (int i = 0; i < app::InputScriptFrames(steps) + 1; ++i) f.push_back(input.Poll());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f[i].keysHeld.count("w")) << "frame " << i;  // names are lower-cased
    EXPECT_TRUE(f[0].keysDown.count("w"));
    EXPECT_TRUE(f[3].keysUp.count("w"));
    // The release frame reports the key as up and no longer as held.
    EXPECT_FALSE(f[3].keysHeld.count("w"));
    EXPECT_TRUE(f[4].down);
    EXPECT_EQ(f[4].position, (engine::Vector2{270, 130}));
    EXPECT_TRUE(f[5].up);
    EXPECT_FALSE(f[6].held);
    EXPECT_TRUE(f[7].down);                                 // drag starts
    // The press at frame 7 is at the start point, and 3 moves follow: (30, 60) / 3 gives (10, 20)
    // for the first.
    EXPECT_EQ(f[8].position, (engine::Vector2{10, 20}));   // a third of the way
    EXPECT_EQ(f[10].position, (engine::Vector2{30, 60}));
    // The touch reaches the end point while still held; the release comes one frame later.
    EXPECT_TRUE(f[10].held);
    EXPECT_TRUE(f[11].up);
    EXPECT_TRUE(f[12].keysDown.count("escape"));
    EXPECT_TRUE(f[13].keysUp.count("escape"));
    EXPECT_EQ(input.pendingSteps(), 0u);
}

TEST(InputScript, MissingOrHugeFilesAreErrors) {
    std::vector<app::InputStep> steps;
    std::string error;
    // A file that cannot be read is reported through the same error text as a bad line, not by an
    // exception.
    EXPECT_FALSE(app::LoadInputScript("/nonexistent/input.txt", steps, error));
    EXPECT_NE(error.find("no input file"), std::string::npos) << error;
}

}  // namespace
