// The headless game played by its bot, as a child process: level 1 to the town, a continued run, and kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/prefs/PreferenceStore.h"
#include "kitchen/IdleBooth.h"

namespace fs = std::filesystem;

namespace {

// The tests run the headless game as a child process on a data directory of their own and judge it
// from outside: by exit status, by the JSON summary on its standard output and by the rows in its
// SQLite store. Run waits for a run to end by itself, while RunAndKill cuts one off. Between
// processes StoredValues reads the store and Progress narrows it to the keys that must survive, so
// two moments can be compared as plain maps. Successive runs within a test share the directory,
// which is how one run continues from another.
const fs::path kBin = fs::path(RESTAURANT_BIN_DIR) / "restaurant-headless";

// A status of -1 means the command did not exit normally. The summary stays null when nothing was
// printed and is a discarded value when the output was not JSON, so check is_object() before using
// at().
struct Outcome {
    int status = -1;
    nlohmann::json summary;
    std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every stored value, as text, straight from the file the game writes.
std::map<std::string, std::string> StoredValues(const fs::path& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    // Opened read-only so that looking at the store cannot create or change it; a missing file is
    // an error here.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // too.
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // If preparing failed, st is still null: the loop is skipped and finalizing null does nothing.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        // The text pointers are valid only until the next step, so both are copied into the map
        // straight away. Integers come out as decimal text.
        const auto* k = sqlite3_column_text(st, 0);
        const auto* v = sqlite3_column_text(st, 1);
        out[reinterpret_cast<const char*>(k)] = v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The keys that make progress: level, wallet, pads bought, partial payments and pad levels.
std::map<std::string, std::string> Progress(const std::map<std::string, std::string>& all) {
    std::map<std::string, std::string> out;
    auto ends = [](const std::string& s, const std::string& suffix) {
        return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // The reveal group's index is not among them: every load rebuilds it from the pads bought.
    for (const auto& [k, v] : all)
        if (k == "levelNumber" || k == "CoinCount" || ends(k, "unlocked") || ends(k, "amtLeft") ||
            (ends(k, "currIdx") && k.find("Progression") == std::string::npos))
            out[k] = v;
    return out;
}

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. Clearing the directory first
        // removes what an aborted run with the same id may have left.
        dir = fs::temp_directory_path() /
              ("autoplay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Has to agree with the --data-dir that Run and RunAndKill pass.
    fs::path Store() const { return dir / "data" / "prefs.sqlite"; }

    Outcome Run(const std::string& args, int timeoutSeconds = 280) {
        const std::string command = "cd '" + dir.string() + "' && ASAN_OPTIONS=detect_leaks=0 timeout " +
                                    std::to_string(timeoutSeconds) + " '" +
                                    kBin.string() + "' --data-dir '" + (dir / "data").string() + "' " + args +
                                    " > out.txt 2> err.txt";
        Outcome r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = Read(dir / "err.txt");
        const std::string out = Read(dir / "out.txt");
        if (!out.empty()) r.summary = nlohmann::json::parse(out, nullptr, false);
        return r;
    }

    // Starts the bot and kills it with SIGKILL after `ms` of real time.
    void RunAndKill(int ms) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child only redirects its output and executes the game. If that fails it leaves
        // through _exit, so it never goes on to run the parent's tests or exit handlers.
        if (pid == 0) {
            const std::string data = (dir / "data").string();
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl(kBin.c_str(), kBin.c_str(), "--data-dir", data.c_str(), "--autoplay", "--seconds", "1800",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        // Waiting reaps the child and guarantees that it is gone before anyone opens its store.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }

    fs::path dir;
};

// Level 1, then the town (the next restaurant chosen, play pressed) and on into level 2.
bool WentThroughTheTown(const std::string& err) {
    const std::size_t town = err.find("@@## SceneName: TownScene");
    return town != std::string::npos && err.find("autoplay: town: play", town) != std::string::npos &&
           err.find("@@## SceneName: SampleScene", town) != std::string::npos;
}

// Game seconds at which the bot first tapped a completion screen's continue button; -1 when it never did.
int FirstContinueAt(const std::string& err) {
    const std::string mark = "autoplay: continue at t=";
    const std::size_t at = err.find(mark);
    return at == std::string::npos ? -1 : std::atoi(err.c_str() + at + mark.size());
}

// The bot's pacing line for the first level it finished: its game seconds and the longest stretch with no pad
// (unlock or upgrade) the wallet could pay for. -1 each when there is none.
struct Pacing {
    int levelSeconds = -1;
    int longestWait = -1;
};
Pacing PacingOf(const std::string& err) {
    Pacing p;
    const std::size_t at = err.find("autoplay: pacing level time=");
    if (at == std::string::npos) return p;
    p.levelSeconds = std::atoi(err.c_str() + at + std::strlen("autoplay: pacing level time="));
    const std::string wait = "longest wait with nothing affordable=";
    const std::size_t w = err.find(wait, at);
    if (w != std::string::npos) p.longestWait = std::atoi(err.c_str() + w + wait.size());
    return p;
}

TEST_F(AutoplayRun, TheBotFinishesLevelOneGoesThroughTheTownAndTheNextRunContinuesInTown) {
    const Outcome first = Run("--autoplay --seconds 1800");
    ASSERT_EQ(first.status, 0) << first.err.substr(first.err.size() > 4000 ? first.err.size() - 4000 : 0);
    ASSERT_TRUE(first.summary.is_object());
    EXPECT_GE(first.summary.at("levelNumber").get<int>(), 1) << first.summary.dump();
    EXPECT_TRUE(WentThroughTheTown(first.err)) << "the bot builds the next restaurant and plays on";
    EXPECT_LE(first.summary.at("gameSeconds").get<double>(), 1800.5);
    EXPECT_NE(first.err.find("autoplay: tutorial step 5"), std::string::npos) << "the bot followed the tutorial";
    // Level 1 is paced for four to seven minutes of play with something to buy at least every minute (the bot,
    // following the tutorial on a fresh save, takes 5.3 minutes with seed 1; over seeds 1 to 5, 4.0 to 6.2
    // minutes, with at most 40 s without a pad it could pay for).
    const int done = FirstContinueAt(first.err);
    EXPECT_GE(done, 240);
    EXPECT_LE(done, 420);
    const Pacing pacing = PacingOf(first.err);
    EXPECT_GE(pacing.longestWait, 0) << "no pacing line";
    EXPECT_LE(pacing.longestWait, 60) << "a minute or more with nothing to buy";

    // Launching again opens the town of the stored level, not a fresh restaurant.
    const Outcome second = Run("--seconds 3");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.summary.at("scene"), "TownScene");
    EXPECT_EQ(second.summary.at("levelNumber"), first.summary.at("levelNumber"));
    EXPECT_GE(second.summary.at("gems").get<int>(), 10) << "the level's gems were kept";
}

// The star cohort ends a level at the doors the first star opens, not at the completion pad.
TEST_F(AutoplayRun, InTheStarCohortTheBotFinishesLevelOneToo) {
    const Outcome run = Run("--autoplay --kit.cohort=Stars --seconds 1800");
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    ASSERT_TRUE(run.summary.is_object());
    EXPECT_GE(run.summary.at("levelNumber").get<int>(), 1) << run.summary.dump();
    EXPECT_TRUE(WentThroughTheTown(run.err));
    EXPECT_LE(run.summary.at("gameSeconds").get<double>(), 1800.5);
}

// Levels 2 and 3 from a stored level number, one seed each: ten to fifteen minutes of play and never a minute
// without something to buy (seed 1: 14.0 and 12.0 minutes, 55 s at most). Over seeds 1 to 5 they take 12.6 to 14.2
// and 10.3 to 15.0 minutes, with at most 63 s without a pad to pay. Each run takes about ten seconds of real time.
class AutoplayLevelRun : public AutoplayRun, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayLevelRun, TheBotFinishesTheLevelInTenToFifteenMinutes) {
    const int levelNumber = GetParam();
    fs::create_directories(dir / "data");
    {
        engine::PreferenceStore store(Store());
        store.SetInt("levelNumber", levelNumber);
        store.SetInt("hasPlayed", 1);
    }
    const Outcome run = Run("--scene SampleScene --autoplay --seconds 960", 600);
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    const Pacing pacing = PacingOf(run.err);
    ASSERT_GT(pacing.levelSeconds, 0) << "the bot did not finish level " << levelNumber + 1 << " in 16 minutes";
    EXPECT_GE(pacing.levelSeconds, 600);
    EXPECT_LE(pacing.levelSeconds, 900);
    EXPECT_GE(pacing.longestWait, 0) << "no pacing line";
    EXPECT_LE(pacing.longestWait, 60) << "a minute or more with nothing to buy";
}

INSTANTIATE_TEST_SUITE_P(LevelsTwoAndThree, AutoplayLevelRun, ::testing::Values(1, 2));

TEST_F(AutoplayRun, AContinuedRunEmptiesTheIdleBoothOfTheSaveAndFinishesTheLevel) {
    const Outcome first = Run("--autoplay --seconds 120");
    ASSERT_EQ(first.status, 0) << first.err.substr(first.err.size() > 4000 ? first.err.size() - 4000 : 0);
    ASSERT_EQ(first.summary.at("levelNumber"), 0) << "the first run was meant to stop inside level 1";
    {
        // Half an hour away with 12 coins left on the booth: it opens full.
        engine::PreferenceStore store(Store());
        const engine::DateTime now = engine::Clock::Now();
        store.SetString(IdleBooth::LastCoinAddTimeKey,
                        IdleBooth::EncodeTime(engine::DateTime::FromSeconds(now.ToSeconds() - 30 * 60)));
        store.SetInt(IdleBooth::NumIdleCoinsKey, 12);
    }
    const Outcome second = Run("--autoplay --seconds 1800");
    ASSERT_EQ(second.status, 0) << second.err.substr(second.err.size() > 4000 ? second.err.size() - 4000 : 0);
    ASSERT_TRUE(second.summary.is_object());
    EXPECT_GE(second.summary.at("levelNumber").get<int>(), 1) << second.summary.dump();
    // The booth's coins went to the wallet through the offer, tripled for the video.
    EXPECT_NE(second.err.find("autoplay: idle coins for a video"), std::string::npos);
    EXPECT_NE(second.err.find("kit: event IdleCoinsMultiplier"), std::string::npos);
    const auto stored = StoredValues(Store());
    ASSERT_TRUE(stored.count(IdleBooth::NumIdleCoinsKey));
    EXPECT_LT(std::stoi(stored.at(IdleBooth::NumIdleCoinsKey)), 12) << "the booth was never emptied";
}

TEST_F(AutoplayRun, KillingTheBotAtRandomMomentsLosesNothingStored) {
    // The fixed seed repeats the same six delays, but what the game is doing when the kill lands
    // still depends on the machine's speed.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delay(300, 2500);
    std::map<std::string, std::string> before;
    // The store is kept from round to round, so the bot's progress builds up across the kills.
    for (int round = 0; round < 6; ++round) {
        RunAndKill(delay(rng));
        ASSERT_TRUE(fs::exists(Store())) << "round " << round;
        const auto killed = Progress(StoredValues(Store()));
        // Pads bought earlier stay bought; the level never goes back.
        for (const auto& [k, v] : before) {
            // Only the "unlocked" keys are compared with the previous round, because coins and
            // partial payments change legitimately while the bot plays. The 8 is the length of
            // that suffix.
            if (k.size() > 8 && k.compare(k.size() - 8, 8, "unlocked") == 0) {
                EXPECT_EQ(killed.count(k) ? killed.at(k) : "", v) << "round " << round << ": " << k;
            }
        }
        // A restart into the restaurant restores every pad from the store and changes none of it.
        const Outcome restart = Run("--scene SampleScene --seconds 2");
        ASSERT_EQ(restart.status, 0) << restart.err;
        const auto reopened = Progress(StoredValues(Store()));
        for (const auto& [k, v] : killed) {
            EXPECT_EQ(reopened.count(k) ? reopened.at(k) : "(gone)", v) << "round " << round << ": " << k;
        }
        // The loop above finds lost and changed keys; this one finds keys that the restart added.
        for (const auto& [k, v] : reopened) {
            EXPECT_TRUE(killed.count(k)) << "round " << round << ": the restart added " << k << " = " << v;
        }
        // A run killed before any coins were stored has no such key, and there is nothing to
        // compare.
        if (killed.count("CoinCount")) {
            EXPECT_EQ(std::to_string(restart.summary.at("coins").get<int>()), killed.at("CoinCount"));
        }
        before = killed;
    }
    size_t unlocked = 0;
    for (const auto& [k, v] : before) unlocked += k.find("unlocked") != std::string::npos;
    EXPECT_GE(unlocked, 2u) << "six runs of the bot bought almost nothing; the kills tested little";
}

}  // namespace
