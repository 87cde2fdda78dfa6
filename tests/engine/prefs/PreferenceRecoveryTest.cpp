// What opening a damaged, foreign or unusable preference file does: never a crash, never a lost good file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;
using prefs_test::Query;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

// A real store file with enough rows to span many pages, closed cleanly (the log folded into the file).
void WriteGoodStore(const std::filesystem::path& file) {
    // The store is a local, so it is destroyed before the function returns and callers can read or
    // overwrite the file with no connection left open on it.
    PreferenceStore store(file);
    // 400 values of 200 bytes make 80,000 bytes, about twenty pages of 4096, so the fourth page
    // that DamagedStore tramples exists. The letter repeats every 26 keys: key25 holds 'a' + 25,
    // which is the 'z' the junk-log test looks for.
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// The damaged bytes are both returned and left in the scratch file, so a test can run an integrity
// check on one copy and open another.
std::string DamagedStore(const std::filesystem::path& scratch) {
    WriteGoodStore(scratch);
    // The overwrite covers bytes 12288 to 16383. The header in the first page stays intact, so the
    // file still looks like a SQLite database and the damage has to be found further in.
    std::string bytes = ReadBytes(scratch);
    // Page size is 4096; trample a b-tree page in the middle of the file.
    for (size_t i = 3 * 4096; i < 4 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(scratch, bytes);
    return bytes;
}

// Query closes its connection before it returns, so the bytes read next are those of a finished
// file.
std::string ForeignDatabase(const std::filesystem::path& scratch, const std::string& sql) {
    Query(scratch, sql);
    return ReadBytes(scratch);
}

// += adds to the file name itself, giving prefs.sqlite.corrupt-1 beside the original; the /
// operator would have made a path below it.
std::filesystem::path Sibling(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

}  // namespace

TEST(PreferenceRecovery, BadFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir scratchDir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The header case passes a length of 16 because the SQLite header string includes its final
    // NUL, which a plain literal conversion would drop.
    const std::vector<Case> cases = {
        {"text", "this is not a database at all\n"},
        {"header then junk", std::string("SQLite format 3\0", 16) + std::string(8000, '\x7f')},
        {"damaged page", DamagedStore(scratchDir / "damaged")},
        {"prefs table of another shape",
         ForeignDatabase(scratchDir / "shape",
                         "CREATE TABLE prefs (name TEXT, score REAL); INSERT INTO prefs VALUES ('a', 1.5)")},
        {"prefs table without a unique key",
         ForeignDatabase(scratchDir / "nokey", "CREATE TABLE prefs (key TEXT, type INTEGER, value)")},
        {"another program's tables",
         ForeignDatabase(scratchDir / "other", "CREATE TABLE scores (who TEXT, points INTEGER)")},
    };
    // Guards the fixture: if the trampled page did not upset SQLite, the damaged case would prove
    // nothing.
    ASSERT_NE(prefs_test::IntegrityCheck(scratchDir / "damaged"), "ok");

    // Each case gets its own directory, so the number after .corrupt- starts at 1 every time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        WriteBytes(file, c.bytes);

        // The capture has to exist before the store, since the move is logged while the
        // constructor runs.
        engine::Log::Capture log;
        auto store = std::make_unique<PreferenceStore>(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->size(), 0);
        EXPECT_EQ(store->movedAsidePath(), Sibling(file, ".corrupt-1"));
        // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary.
        EXPECT_TRUE(ReadBytes(Sibling(file, ".corrupt-1")) == c.bytes) << "the moved file must keep its exact bytes";
        EXPECT_TRUE(log.Contains("moved it to " + Sibling(file, ".corrupt-1").string()));

        store->SetInt("fresh", 1);
        // Closing first lets the integrity check and the second store see what really reached the
        // file.
        store.reset();
        EXPECT_EQ(prefs_test::IntegrityCheck(file), "ok");
        EXPECT_EQ(PreferenceStore(file).GetInt("fresh"), 1);
    }
}

TEST(PreferenceRecovery, EarlierAsideFilesAreNeverOverwritten) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    WriteBytes(file, "first bad file");
    // The temporary store moves the first bad file to .corrupt-1, writes a fresh database and
    // closes at the end of the statement, which frees the path for the second bad file.
    PreferenceStore(file).SetInt("a", 1);
    WriteBytes(file, "second bad file");
    auto store = std::make_unique<PreferenceStore>(file);
    EXPECT_EQ(store->movedAsidePath(), Sibling(file, ".corrupt-2"));
    EXPECT_EQ(ReadBytes(Sibling(file, ".corrupt-1")), "first bad file");
    EXPECT_EQ(ReadBytes(Sibling(file, ".corrupt-2")), "second bad file");
}

TEST(PreferenceRecovery, GoodFileWithAJunkLogKeepsItsValues) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    WriteGoodStore(file);
    // A log left by some other writer with nothing valid in it: SQLite's checksums reject every frame.
    WriteBytes(Sibling(file, "-wal"), std::string(10000, '\x11'));
    // The main file already holds all 400 rows because it was closed cleanly, so ignoring the junk
    // log loses nothing, and the log alone must not get the good file moved aside.
    PreferenceStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_EQ(store.size(), 400);
    EXPECT_EQ(store.GetString("key25"), std::string(200, 'z'));
}

// SQLite treats a zero-length file as an empty database, so there is nothing to rescue and no
// aside file is expected.
TEST(PreferenceRecovery, EmptyFileIsJustAnEmptyStore) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    WriteBytes(file, "");
    PreferenceStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.movedAsidePath().empty());
}

TEST(PreferenceRecovery, UnusablePathRunsInMemoryAndTouchesNothing) {
    TempDir dir;
    std::filesystem::create_directories(dir / "isADirectory" / "inside");
    // Three ways to fail: the path is a directory, its parent does not exist, or it is empty. For
    // the empty path the expected log text becomes "cannot use ;".
    const std::vector<std::filesystem::path> paths = {dir / "isADirectory", dir / "missing" / "prefs.sqlite", ""};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        engine::Log::Capture log;
        PreferenceStore store(path);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.path(), path);
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_TRUE(log.Contains("cannot use " + path.string() + ";"));
        EXPECT_TRUE(store.SetInt("k", 2));
        EXPECT_EQ(store.GetInt("k"), 2);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "isADirectory" / "inside"));
    // The store must not create missing parent directories by itself.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(PreferenceRecovery, ReadOnlyFileIsLeftAlone) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    WriteGoodStore(file);
    std::string before = ReadBytes(file);
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The directory stays writable, so only the file itself says no.
    fs::permissions(dir.path(), fs::perms::all);

    // Root ignores file permissions, so the open happens in a child that gives them up.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because a process that has given up root can no longer change it.
        // Exit code 2 marks a failed switch, apart from 1 for a failed expectation.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        PreferenceStore store(file);
        bool ok = !store.persistent() && store.movedAsidePath().empty() && store.SetInt("k", 1);
        // _exit skips destructors and exit handlers; a normal return would run the child's copy of
        // TempDir and delete the directory the parent still checks.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A crash in the child ends it by signal, so it fails here instead of passing as some exit
    // code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(ReadBytes(file) == before);
    // The preference file must be the sole entry: no aside file, log or journal left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
