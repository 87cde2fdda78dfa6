// Kills a writing process at random moments and checks that every completed write survives and the file stays sound.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;

namespace {

constexpr int kKeys = 20000;
constexpr int kRounds = 40;

std::string Key(int i) { return std::string("k").append(std::to_string(i)); }

// Every round rewrites the same keys, so a key shows either this round's value or the one before it.
int Code(int round, int i) { return round * 100000 + i; }

// Keys rotate through the three types; the code decodes back from any of them.
bool Write(PreferenceStore& store, int round, int i) {
    int code = Code(round, i);
    switch (i % 3) {
        case 0:
            return store.SetInt(Key(i), code);
        case 1:
            return store.SetFloat(Key(i), static_cast<float>(code));  // < 2^24: exact
        default:
            return store.SetString(Key(i), std::to_string(code));
    }
}

std::optional<int> Read(const PreferenceStore& store, int i) {
    if (!store.HasKey(Key(i))) return std::nullopt;
    switch (i % 3) {
        case 0:
            return store.GetInt(Key(i), -1);
        case 1:
            return static_cast<int>(store.GetFloat(Key(i), -1.0f));
        default:
            return std::stoi(store.GetString(Key(i), "-1"));
    }
}

// The child opens the store itself, so kills also land during open, recovery and checkpoints. It reports the
// number of completed writes after each one and never returns into the test runner.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
    PreferenceStore store(file);
    for (int i = 0; i < kKeys; ++i) {
        if (!Write(store, round, i)) _exit(3);
        int done = i + 1;
        if (write(reportFd, &done, sizeof done) != sizeof done) _exit(4);
    }
    _exit(0);
}

// Collects report bytes until the deadline (so a full pipe never stalls the child), or to end of file without one.
void Drain(int fd, std::string& bytes, std::optional<std::chrono::steady_clock::time_point> deadline) {
    char buffer[4096];
    for (;;) {
        int timeoutMs = -1;
        if (deadline) {
            auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeoutMs = static_cast<int>((left.count() + 999) / 1000);
        }
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, timeoutMs);
        if (ready < 0) return;
        if (ready == 0) continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

int LastReport(const std::string& bytes) {
    int last = 0;
    if (bytes.size() >= sizeof last)
        std::memcpy(&last, bytes.data() + (bytes.size() / sizeof last - 1) * sizeof last, sizeof last);
    return last;
}

}  // namespace

TEST(PreferenceCrash, KilledWriterKeepsEveryCompletedWrite) {
    prefs_test::TempDir dir;
    auto file = dir / "prefs.sqlite";
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Mostly early kills, some late enough to cross a checkpoint of the log (about 1000 writes).
    std::uniform_int_distribution<int> delayUs(0, 40000);

    std::vector<std::optional<int>> expected(kKeys);  // what the file held after the previous round
    int roundsWithWrites = 0;
    // A slow machine (sanitizers, a loaded host) spends more of each round opening the store; extra rounds make up
    // for kills that all landed before the first write.
    for (int round = 1; round <= kRounds || (roundsWithWrites < kRounds / 2 && round <= 3 * kRounds); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, round, fds[1]);
        }
        close(fds[1]);
        std::string reports;
        auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random));
        Drain(fds[0], reports, killAt);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        Drain(fds[0], reports, std::nullopt);
        close(fds[0]);
        int reported = LastReport(reports);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own with status " << status;
        if (reported > 0) ++roundsWithWrites;

        // A raw connection first: the file must be sound before our store ever looks at it.
        ASSERT_EQ(prefs_test::IntegrityCheck(file), "ok");
        PreferenceStore store(file);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(store.movedAsidePath().empty());
        for (int i = 0; i < kKeys; ++i) {
            std::optional<int> actual = Read(store, i);
            if (i < reported) {
                ASSERT_EQ(actual, Code(round, i)) << "completed write " << i << " of " << reported << " lost";
            } else if (i == reported && actual == Code(round, i)) {
                // Committed, but the child died before it could report it.
            } else {
                ASSERT_EQ(actual, expected[i])
                    << "key " << i << " changed without a write (reported " << reported << ")";
            }
            expected[i] = actual;
        }
    }
    // A run where every kill lands before the first write would prove nothing.
    EXPECT_GE(roundsWithWrites, kRounds / 2);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}
