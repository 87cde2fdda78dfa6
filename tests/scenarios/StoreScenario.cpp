// A returning player whose save file went bad or cannot be written: the game still opens their level.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "flow/Level.h"
#include "flow/PlayerProfile.h"
#include "tests/scenarios/Scenario.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreScenario : public Scenario {
protected:
    fs::path StoreFile() const { return dataDir / engine::DataDirectory::kPrefsFileName; }

    // A player on the third restaurant with gems, who has played it a while; the game is stopped after.
    void PlayLevelThree() {
        Start(Boot{.ints = {{"levelNumber", 2}, {"hasPlayed", 1}, {"gems", 37}}});
        ASSERT_NE(CurrentLevel(), nullptr);
        ASSERT_EQ(CurrentLevel()->sceneObject().name(), "Level3(Clone)");
        Seconds(3);
        Stop();
    }

    float StoredPlaytime() { return engine::PreferenceStore(StoreFile()).GetFloat("playtime2", -1); }
};

TEST_F(StoreScenario, AStoreWrittenByANewerSQLiteIsSalvagedAndSavesAgain) {
    PlayLevelThree();
    std::string bytes = ReadBytes(StoreFile());
    bytes[18] = 3;  // the header's write version: readable here, never writable
    WriteBytes(StoreFile(), bytes);

    engine::Log::Capture log;
    Restart();
    ASSERT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(CurrentLevel()->sceneObject().name(), "Level3(Clone)");
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 37);
    const float before = engine::Prefs::GetFloat("playtime2");
    Seconds(5);
    Stop();
    EXPECT_EQ(log.Count("could not save"), 0);
    EXPECT_GT(StoredPlaytime(), before + 3) << "the play since the restart was not saved";
    EXPECT_TRUE(ReadBytes(fs::path(StoreFile()) += ".corrupt-1") == bytes) << "the moved file must keep its bytes";
}

TEST_F(StoreScenario, AStoreCutShortKeepsTheLevelAndTheGems) {
    PlayLevelThree();
    {
        // A value that once filled many pages leaves free pages at the end of the file; the cut takes them.
        engine::PreferenceStore store(StoreFile());
        store.SetString("scratch", std::string(40000, 's'));
        store.DeleteKey("scratch");
    }
    fs::resize_file(StoreFile(), fs::file_size(StoreFile()) - 2 * 4096);

    Restart();
    ASSERT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(CurrentLevel()->sceneObject().name(), "Level3(Clone)");
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 37);
    EXPECT_TRUE(fs::exists(fs::path(StoreFile()) += ".corrupt-1"));
}

// Root ignores file modes, so the game runs in a child that gives root up; the child reports by its exit code.
TEST_F(StoreScenario, AReadOnlyStoreIsPlayedFromItsLevelAndLeftAlone) {
    struct Case {
        const char* name;
        fs::perms fileMode, folderMode;
    };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms listable = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms allWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const Case cases[] = {{"read-only file", readOnly, fs::perms::all}, {"read-only folder", readOnly | allWrite, listable}};
    PlayLevelThree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = ReadBytes(StoreFile());
        fs::permissions(StoreFile(), c.fileMode);
        fs::permissions(dataDir, c.folderMode);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            engine::Log::Capture log;
            Restart();
            const bool level = CurrentLevel() && CurrentLevel()->sceneObject().name() == "Level3(Clone)";
            const bool gems = PlayerProfile::Instance()->gems() == 37;
            Seconds(3);
            const bool told = log.Contains("progress will not be saved");
            Stop();
            ::_exit(HasFailure() ? 3 : (level ? 0 : 4) + (gems ? 0 : 8) + (told ? 0 : 16));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        fs::permissions(dataDir, fs::perms::all);
        fs::permissions(StoreFile(), readOnly | fs::perms::owner_write);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "4: wrong level, 8: gems lost, 16: no line that progress is not saved";
        EXPECT_TRUE(ReadBytes(StoreFile()) == bytes) << "the read-only store was changed";
    }
}

}  // namespace
