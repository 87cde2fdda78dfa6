// Recording a play and playing it back: the file format's errors, the replayed polls, and a windowed play under a
// virtual display replayed headless into the very same store.
#include "app/game/Recording.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Reads the prefs table as key to "type:value", so two stores are equal only if the types match
// too. The map sorts by key, which keeps the order of the rows in the file out of the comparison.
std::map<std::string, std::string> StoredRows(const fs::path& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // Records the failure and goes on to the return. The fatal ASSERT macros cannot be used
        // here, since they return nothing and this function returns a map.
        ADD_FAILURE() << "cannot open " << file;
        // SQLite can hand out a connection even when opening fails, and it still has to be closed.
        // Closing null does nothing.
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    // If the query could not be prepared, for instance because there is no prefs table, st is null
    // and the result stays empty.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const auto* k = sqlite3_column_text(st, 0);
        const auto* v = sqlite3_column_text(st, 2);
        // A NULL value comes back as a null pointer, which a std::string cannot be built from, so
        // it reads as empty text.
        out[reinterpret_cast<const char*>(k)] =
            std::to_string(sqlite3_column_int(st, 1)) + ":" + (v ? reinterpret_cast<const char*>(v) : "");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST(Recording, ABadFileNamesItsLine) {
    const testsupport::TempDir temp("recording-test");
    const fs::path file = temp.path() / "rec.txt";
    const std::string head = "restaurant-recording 1\nseed 3\nclock 100\n";
    // The order of lines matters as much as their form: a step needs a screen size before it, and
    // a poll needs a step. The poll cases fail on an empty name in a key list ("a,,b") and on an
    // escape cut short ("%4").
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "line 0: empty file"},
        {"something else\n", "line 1: not a recording"},
        {"restaurant-recording 2\n", "line 1: not a recording"},
        {head + "s 0.03\n", "line 4: a step before the screen size"},
        {head + "w 540 960\ns 0\n", "line 5: bad step time"},
        {head + "w 540 960\ns 2\n", "line 5: bad step time"},
        {head + "w 540 960\np 0 0 0 1 1 - - -\n", "line 5: a poll before the first step"},
        {head + "w 540 960\ns 0.03\np 0 0 0 1 1 a,,b - -\n", "line 6: bad poll"},
        {head + "w 540 960\ns 0.03\np 0 0 0 1 1 %4 - -\n", "line 6: bad poll"},
        {head + "w 540 960\nf 2\n", "line 5: bad focus"},
        {head + "o swipe\n", "line 4: bad overlay action"},
        {head + "jump 3\n", "line 4: unknown line 'jump'"},
        {"restaurant-recording 1\nseed -1\n", "line 2: bad seed"},
    };
    for (const auto& [text, message] : cases) {
        // Each case replaces the file's contents, and the temporary stream closes it before it is
        // loaded.
        std::ofstream(file, std::ios::trunc) << text;
        app::Recording r;
        std::string error;
        EXPECT_FALSE(app::LoadRecording(file.string(), r, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
    }
    app::Recording r;
    std::string error;
    EXPECT_FALSE(app::LoadRecording((temp.path() / "none.txt").string(), r, error));
    EXPECT_NE(error.find("no recording"), std::string::npos);
}

TEST(Recording, TheReplayHandsOutEachStepsPollsAndHoldsBetween) {
    const testsupport::TempDir temp("recording-test");
    const fs::path file = temp.path() / "rec.txt";
    // An "s" line opens a step with its frame time, and the "p" lines after it are that step's
    // polls: down, held and up flags, the position, then key lists. "%20" is a space inside a key
    // name and "-" an empty list. The middle step has no poll, for the checks on holding below.
    std::ofstream(file) << "restaurant-recording 1\nseed 9\nclock 1000\nw 540 960\n"
                           "f 0\nf 1\no close\ns 0.0333333\np 1 1 0 10 20 left%20shift left%20shift -\n"
                           "s 0.02\n"
                           "w 600 800\ns 0.05\np 0 0 1 12 22 - - left%20shift\np 0 0 0 12 22 - - -\n";
    app::Recording r;
    std::string error;
    ASSERT_TRUE(app::LoadRecording(file.string(), r, error)) << error;
    EXPECT_EQ(r.seed, 9u);
    EXPECT_EQ(r.clockStart, 1000);
    ASSERT_EQ(r.steps.size(), 3u);
    // The focus and overlay lines stand before the first "s", so they belong to the step that
    // follows them, in the order they were written.
    EXPECT_EQ(r.steps[0].before, (std::vector<std::string>{"focus 0", "focus 1", "close"}));
    EXPECT_TRUE(r.steps[1].before.empty());
    // A new screen size applies from the next step on: the "w" line comes between the second step
    // and the third.
    EXPECT_EQ(r.steps[2].width, 600);

    // BeginStep chooses the step whose polls are handed out, and Poll then goes through them in
    // order.
    app::ReplayInput input(r);
    input.BeginStep(0);
    engine::InputFrame f = input.Poll();
    EXPECT_TRUE(f.down && f.held);
    EXPECT_EQ(f.keysDown.count("left shift"), 1u);
    // A step that polls more often than recorded keeps the touch held, with no second press.
    f = input.Poll();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_EQ(f.position.x, 10);
    input.BeginStep(1);
    // This step recorded no polls, so the touch held at the end of step 0 carries over.
    EXPECT_TRUE(input.Poll().held);
    input.BeginStep(2);
    // The step's two polls come out in turn, first the release and then a frame with nothing held.
    EXPECT_TRUE(input.Poll().up);
    EXPECT_FALSE(input.Poll().held);

    // The clock reads in whole seconds but keeps the fraction: 1000.6 reads as 1000, and the
    // second 0.6 s makes 1001.2, which reads as 1001. Rounding down at each step would leave it at
    // 1000 for good.
    app::ReplayClock clock(1000);
    clock.Advance(0.6f);
    EXPECT_EQ(clock.Now().ToSeconds(), 1000);
    clock.Advance(0.6f);
    EXPECT_EQ(clock.Now().ToSeconds(), 1001);
}

// The bot plays the window for real frame times under Xvfb while the window records; the headless replay on a
// fresh folder must end in the same store, row for row.
TEST(Recording, AWindowedPlayReplaysHeadlessIntoTheSameStore) {
    // Without a virtual display the test passes with a note, so a machine without xvfb-run can
    // still run the rest.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("note: xvfb-run not found; the recorded window play was not run\n");
        return;
    }
    const testsupport::TempDir temp("recording-test");
    const fs::path dir = temp.path(), rec = dir / "play.rec";
    const fs::path bin = fs::path(RESTAURANT_BIN_DIR);
    // The -a option picks a free display number, so test runs side by side do not collide. If the
    // window ignores the first signal at 200 s, timeout kills it 5 s later. Output goes to a file
    // that the failure message names.
    const std::string window = "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 200 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
                               (bin / "restaurant").string() + "' --autoplay --seconds 20 --seed 5 --data-dir '" +
                               (dir / "played").string() + "' --record '" + rec.string() + "' > '" +
                               (dir / "window.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(window.c_str()), 0) << "the windowed play failed; see " << dir / "window.txt";
    // Neither seed nor length is given here, since both have to come from the recording. The data
    // directory is a different one, so the replay starts without the rows that the first play
    // stored.
    const std::string replay = "ASAN_OPTIONS=detect_leaks=0 timeout 200 '" + (bin / "restaurant-headless").string() +
                               "' --data-dir '" + (dir / "replayed").string() + "' --replay '" + rec.string() +
                               "' > '" + (dir / "replay.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0) << "the replay failed";
    const auto played = StoredRows(dir / "played" / "prefs.sqlite");
    const auto replayed = StoredRows(dir / "replayed" / "prefs.sqlite");
    // The bot pays its first pad within seconds, so a play that saved nothing did not really play.
    EXPECT_GT(played.size(), 5u);
    EXPECT_EQ(played, replayed);
}

}  // namespace
