// The headless runner as a program: one JSON summary line on stdout, clear argument errors, scripted input.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run of the program leaves behind. The status stays -1 unless the process exited by
// itself, so a run ended by a signal cannot pass for exit code 0, 1 or 2.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Gives each test a directory of its own and runs the real binary in it through the shell. Files
// that a test writes there can be named on the command line by their bare names, as input.txt is
// below, because Start changes into the directory first.
class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's address alone could repeat in another test process running at the same
        // time, so the test's name is added to keep the directories apart.
        dir = fs::temp_directory_path() /
              ("headless-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the whole file as text. A file that cannot be opened reads as an empty string, so a
    // check that wants text fails rather than throws.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the binary to its end with args and collects its exit code and both output streams. A
    // second call in the same test overwrites out.txt and err.txt but keeps the data directory, so
    // later runs start from whatever the earlier ones stored.
    Outcome Start(const std::string& args) {
        const fs::path bin = fs::path(RESTAURANT_BIN_DIR) / "restaurant-headless";
        // The args go in unquoted so that the shell splits them into separate options. Leak
        // detection is off because a leak report would change the exit code under test, and
        // timeout turns a hang into exit code 124.
        const std::string command = "cd '" + dir.string() + "' && ASAN_OPTIONS=detect_leaks=0 timeout 120 '" +
                                    bin.string() + "' --data-dir '" + (dir / "data").string() + "' " + args +
                                    " > out.txt 2> err.txt";
        Outcome r;
        // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only
        // once WIFEXITED holds.
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(dir / "out.txt");
        r.err = Read(dir / "err.txt");
        return r;
    }

    fs::path dir;
};

TEST_F(HeadlessRunner, PrintsOneJsonSummaryLine) {
    const Outcome r = Start("--scene Demo --seconds 1 --seed 7");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The first newline must also be the last character. This fails for a second line and for a
    // line without its newline, where find gives npos.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "exactly one line: " << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j.at("scene"), "Demo");
    // One second at the default frame time makes 30 frames, so this also pins the default step at
    // 1/30 s.
    EXPECT_EQ(j.at("frames"), 30);
    // The tolerance leaves room for the rounding that builds up when frame times are added.
    EXPECT_NEAR(j.at("gameSeconds").get<double>(), 1.0, 1e-4);
    for (const char* key : {"levelNumber", "coins", "gems", "meanFrameMs", "worstFrameMs", "peakMemoryKb"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_GE(j.at("worstFrameMs").get<double>(), j.at("meanFrameMs").get<double>());
    EXPECT_GT(j.at("peakMemoryKb").get<long>(), 0);

    // Without --scene the game starts where a player's does: the authored loading scene, which stays up 1 s.
    const Outcome first = Start("--seconds 0.5");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(nlohmann::json::parse(first.out).at("scene"), "Loading");

    const Outcome empty = Start("--scene Empty --seconds 0.5 --dt 0.1");
    ASSERT_EQ(empty.status, 0) << empty.err;
    const auto e = nlohmann::json::parse(empty.out);
    EXPECT_EQ(e.at("scene"), "Empty");
    // 0.5 s in steps of 0.1 s is 5 frames, which shows that --dt replaces the default step.
    EXPECT_EQ(e.at("frames"), 5);
}

TEST_F(HeadlessRunner, BadArgumentsFailWithAReason) {
    // Each pair holds a command line and a piece of the message it must give. The number cases
    // cover a missing value, a wrong sign, trailing characters, out of range and not a number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--seconds", "--seconds needs"},
        {"--seconds -1", "--seconds needs"},
        {"--seconds 1x", "--seconds needs"},
        {"--dt 0", "--dt needs"},
        {"--dt 1e-9", "--dt needs a frame time of 0.001..1 seconds"},  // would round to no frame at all
        {"--dt 0.0009", "--dt needs"},
        {"--dt 2", "--dt needs"},
        {"--dt nan", "--dt needs"},
        {"--seed -3", "--seed needs"},
        {"--seed 99999999999", "--seed needs"},
        {"--scene", "--scene needs"},
        {"--input", "--input needs"},
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--input missing.txt", "no input file 'missing.txt'"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome r = Start(args);
        // Exit code 2 stands for a command line that cannot be accepted, including an input file
        // that is missing. The two runs after the loop have well-formed options and fail later,
        // with code 1.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
        // Nothing may reach stdout on failure, since a reader there expects a JSON summary.
        EXPECT_TRUE(r.out.empty()) << args;
    }
    const Outcome scene = Start("--scene NoSuchScene --seconds 1");
    EXPECT_EQ(scene.status, 1);
    EXPECT_NE(scene.err.find("NoSuchScene"), std::string::npos) << scene.err;
    const Outcome content = Start("--content-dir /nonexistent/content");
    EXPECT_EQ(content.status, 1);
    EXPECT_NE(content.err.find("no content directory"), std::string::npos) << content.err;
}

TEST_F(HeadlessRunner, ScriptedInputAndAutoplayRun) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program opens it.
    std::ofstream(dir / "input.txt") << "hold d 10\ntap 540 260\nbogus\n";
    const Outcome bad = Start("--input input.txt --seconds 1");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("input.txt: line 3: unknown step 'bogus'"), std::string::npos) << bad.err;

    // Opening the file again truncates it, so the third, unknown step is gone and the same two
    // valid steps must now run.
    std::ofstream(dir / "input.txt") << "hold d 10\ntap 540 260\n";
    const Outcome good = Start("--input input.txt --seconds 1");
    EXPECT_EQ(good.status, 0) << good.err;

    // The runner registers the restaurant bot (the fallback for a missing bot is GameAppTest's).
    const Outcome bot = Start("--autoplay --seconds 1");
    EXPECT_EQ(bot.status, 0) << bot.err;
    EXPECT_EQ(bot.err.find("no bot is registered"), std::string::npos) << bot.err;
    EXPECT_EQ(nlohmann::json::parse(bot.out).at("frames"), 30);
}

// The frame's texts as the window would draw them, for anyone inspecting a frame without a display.
TEST_F(HeadlessRunner, DrawListWritesTheLastFramesTexts) {
    const Outcome r = Start("--seconds 3 --draw-list frame.json");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json frame = nlohmann::json::parse(Read(dir / "frame.json"));
    EXPECT_EQ(frame.at("width"), 1080);
    EXPECT_GT(frame.at("meshes").get<int>(), 10);
    int onScreen = 0, world = 0;
    for (const nlohmann::json& t : frame.at("texts")) {
        ASSERT_EQ(t.at("rect").size(), 4u);
        if (t.at("onScreen").get<bool>()) ++onScreen;
        if (t.at("space") == "world") {
            // World texts carry a position of three coordinates; for texts in other spaces the
            // field is present but null.
            ++world;
            EXPECT_EQ(t.at("world").size(), 3u) << t;
        } else {
            EXPECT_TRUE(t.at("world").is_null()) << t;
        }
    }
    EXPECT_GT(onScreen, 2);
    EXPECT_GT(world, 2);

    const Outcome missing = Start("--draw-list");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--draw-list needs"), std::string::npos) << missing.err;
    // The path itself is well formed, so this is exit code 1 and not 2. With zero seconds to play,
    // the run still has to reach the write and report it.
    const Outcome unwritable = Start("--seconds 0 --draw-list /nonexistent/dir/frame.json");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write the draw list"), std::string::npos) << unwritable.err;
}

}  // namespace
