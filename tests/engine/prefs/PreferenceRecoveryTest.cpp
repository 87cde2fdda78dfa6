// What opening a damaged, foreign or unusable preference file does: never a crash, never a lost good file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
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

std::string Filler(int i) { return std::string(200, static_cast<char>('a' + i % 26)); }

// The good store's 400 rows plus a few of the other kinds, one of them a row the mirror cannot use; then keys
// that sort last, set and deleted, so the file ends in free pages, the way a store that once held more looks.
void WriteSalvageableStore(const std::filesystem::path& file) {
    {
        PreferenceStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), Filler(i));
        store.SetInt("levelNumber", 7);
        store.SetFloat("playtime7", 12.5f);
    }
    Query(file, "INSERT INTO prefs VALUES ('odd', 9, x'00ff')");
    PreferenceStore store(file);
    for (int i = 0; i < 100; ++i) store.SetString("zz" + std::to_string(i), Filler(i));
    for (int i = 0; i < 100; ++i) store.DeleteKey("zz" + std::to_string(i));
}

// Which of the keys a plain lookup still finds in `file`, read from a copy so the file itself stays as it is.
std::vector<std::string> FoundByLookup(const std::filesystem::path& file, const std::vector<std::string>& keys) {
    TempDir scratch;
    auto copy = scratch / "copy.sqlite";
    std::filesystem::copy_file(file, copy);
    std::vector<std::string> found;
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &st, nullptr);
    for (const auto& key : keys) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (st && sqlite3_step(st) == SQLITE_ROW) found.push_back(key);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return found;
}

std::vector<std::string> SalvageableKeys() {
    std::vector<std::string> keys = {"levelNumber", "playtime7", "odd"};
    for (int i = 0; i < 400; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

// The value each key of the salvageable store must read as, checked for every key in `keys`.
void ExpectSalvageableValues(const PreferenceStore& store, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        if (key == "levelNumber") {
            EXPECT_EQ(store.GetInt(key), 7);
        } else if (key == "playtime7") {
            EXPECT_EQ(store.GetFloat(key), 12.5f);
        } else if (key != "odd") {
            EXPECT_EQ(store.GetString(key), Filler(std::stoi(key.substr(3))));
        }
    }
}

// Drops to an unprivileged user where needed (root ignores file modes), runs `check` and reports it as the exit
// code, so a test can open a store the system will not let it write.
int RunUnprivileged(const std::function<bool()>& check) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A writer killed before it closed the store: its last writes live only in the log beside the file.
void KillWriterAfter(const std::filesystem::path& file, const std::function<void(PreferenceStore&)>& writes) {
    pid_t child = fork();
    if (child == 0) {
        PreferenceStore store(file);
        writes(store);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

size_t Entries(const std::filesystem::path& dir) {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

}  // namespace

TEST(PreferenceRecovery, DamagedOrUnwritableFileKeepsEveryRowThatStillReads) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        // False when some rows are really gone; then the rows a plain lookup still finds must all be kept.
        bool everyRow;
    };
    const std::vector<Case> cases = {
        {"cut short: the free pages at its end are gone",
         [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2 * 4096);
         },
         true},
        {"written by a newer SQLite: it reads but refuses writes",
         [](const std::filesystem::path& file) {
             std::string bytes = ReadBytes(file);
             bytes[18] = 3;
             WriteBytes(file, bytes);
         },
         true},
        {"a page in the middle trampled",
         [](const std::filesystem::path& file) {
             std::string bytes = ReadBytes(file);
             for (size_t i = 5 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(file, bytes);
         },
         false},
    };
    const std::vector<std::string> keys = SalvageableKeys();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        WriteSalvageableStore(file);
        c.damage(file);
        const std::string bytes = ReadBytes(file);
        const std::vector<std::string> readable = c.everyRow ? keys : FoundByLookup(file, keys);
        ASSERT_GT(readable.size(), 100u);
        if (!c.everyRow) {
            ASSERT_LT(readable.size(), keys.size()) << "the damage destroyed nothing";
        }

        engine::Log::Capture log;
        auto store = std::make_unique<PreferenceStore>(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->movedAsidePath(), Sibling(file, ".corrupt-1"));
        EXPECT_TRUE(ReadBytes(Sibling(file, ".corrupt-1")) == bytes) << "the moved file must keep its exact bytes";
        EXPECT_TRUE(log.Contains("carried " + std::to_string(store->size()) + " rows that still read"));
        // Every row a lookup finds is kept; a scan may find a few more, and those must be right, too.
        ExpectSalvageableValues(*store, readable);
        if (c.everyRow) {
            EXPECT_EQ(store->size(), static_cast<int>(keys.size()));
        }
        for (const auto& key : keys) {
            if (store->HasKey(key)) ExpectSalvageableValues(*store, {key});
        }

        // The fresh store takes writes and keeps them, and nothing of the salvage is left lying around.
        log.Clear();
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(store->SetInt("fresh" + std::to_string(i), i));
        EXPECT_EQ(log.Count("prefs:"), 0);
        store.reset();
        EXPECT_EQ(prefs_test::IntegrityCheck(file), "ok");
        EXPECT_FALSE(std::filesystem::exists(Sibling(file, ".salvage")));
        PreferenceStore reopened(file);
        EXPECT_TRUE(reopened.movedAsidePath().empty());
        EXPECT_EQ(reopened.GetInt("fresh49"), 49);
        ExpectSalvageableValues(reopened, readable);
        EXPECT_EQ(Query(file, "SELECT type FROM prefs WHERE key = 'odd'"), "9") << "carried as it was stored";
    }
}

TEST(PreferenceRecovery, AFinishedSalvageCutShortBeforeItsRenameIsAdopted) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    PreferenceStore(Sibling(file, ".salvage")).SetInt("levelNumber", 4);
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("levelNumber"), 4);
    EXPECT_FALSE(std::filesystem::exists(Sibling(file, ".salvage")));

    // One whose transaction never committed is not the finished store.
    TempDir other;
    auto second = other / "prefs.sqlite";
    PreferenceStore(Sibling(second, ".salvage")).SetInt("levelNumber", 4);
    WriteBytes(Sibling(second, ".salvage-journal"), "hot");
    EXPECT_EQ(PreferenceStore(second).GetInt("levelNumber", -1), -1);
}

TEST(PreferenceRecovery, BadFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir scratchDir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"text", "this is not a database at all\n"},
        {"header then junk", std::string("SQLite format 3\0", 16) + std::string(8000, '\x7f')},
        {"prefs table of another shape",
         ForeignDatabase(scratchDir / "shape",
                         "CREATE TABLE prefs (name TEXT, score REAL); INSERT INTO prefs VALUES ('a', 1.5)")},
        {"prefs table without a unique key",
         ForeignDatabase(scratchDir / "nokey", "CREATE TABLE prefs (key TEXT, type INTEGER, value)")},
        {"another program's tables",
         ForeignDatabase(scratchDir / "other", "CREATE TABLE scores (who TEXT, points INTEGER)")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        WriteBytes(file, c.bytes);

        engine::Log::Capture log;
        auto store = std::make_unique<PreferenceStore>(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->size(), 0);
        EXPECT_EQ(store->movedAsidePath(), Sibling(file, ".corrupt-1"));
        EXPECT_TRUE(ReadBytes(Sibling(file, ".corrupt-1")) == c.bytes) << "the moved file must keep its exact bytes";
        EXPECT_TRUE(log.Contains("moved it to " + Sibling(file, ".corrupt-1").string()));

        store->SetInt("fresh", 1);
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

TEST(PreferenceRecovery, AStoreTheSystemWillNotLetUsWriteIsLoadedAndLeftAlone) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        fs::perms fileMode, folderMode;
        // A writer killed just before the folder turned read-only: its last value is only in the log.
        bool withLog;
    };
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms listable = readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Writable for the unprivileged user too, so only the folder says no.
    const fs::perms writable = readable | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const std::vector<Case> cases = {
        {"read-only file", readable, fs::perms::all, false},
        {"read-only folder", writable, listable, false},
        {"read-only folder, its last writes in the log", writable, listable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir / "prefs.sqlite";
        WriteGoodStore(file);
        if (c.withLog) KillWriterAfter(file, [](PreferenceStore& store) { store.SetInt("levelNumber", 3); });
        ASSERT_EQ(c.withLog, fs::exists(Sibling(file, "-wal")));
        const std::string bytes = ReadBytes(file);
        const size_t entries = Entries(dir.path());
        fs::permissions(file, c.fileMode);
        fs::permissions(dir.path(), c.folderMode);

        const int failed = RunUnprivileged([&] {
            engine::Log::Capture log;
            PreferenceStore store(file);
            bool loaded = store.size() == (c.withLog ? 401 : 400) && store.GetString("key25") == Filler(25) &&
                          store.GetInt("levelNumber") == (c.withLog ? 3 : 0);
            bool inMemory = !store.persistent() && store.movedAsidePath().empty() && store.SetInt("k", 1) &&
                            store.GetInt("k") == 1;
            return loaded && inMemory && log.Contains("progress will not be saved");
        });
        fs::permissions(dir.path(), fs::perms::all);
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(ReadBytes(file) == bytes);
        EXPECT_EQ(Entries(dir.path()), entries) << "nothing may be created beside the file";
    }
}

TEST(PreferenceRecovery, AStoreLockedByAnotherProgramIsLoadedAndLeftAlone) {
    TempDir dir;
    auto file = dir / "prefs.sqlite";
    WriteGoodStore(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::Log::Capture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_EQ(store.size(), 400);
        EXPECT_TRUE(log.Contains("progress will not be saved"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PreferenceStore(file).size(), 400);
}
