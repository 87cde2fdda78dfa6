// The process-wide access point: forwarding, the built-in fallback, and install/uninstall rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Prefs = engine::Prefs;

// The free functions in Prefs act on whichever store is installed, or on a built-in one in memory
// when none is. That choice is process-wide, so tests that install a store also take it out again,
// by SetStore(nullptr) or by destroying it. Reading through the store object itself shows where a
// forwarded write landed.
TEST(Prefs, WorksWithNoStoreInstalled) {
    Prefs::SetStore(nullptr);
    EXPECT_EQ(Prefs::GetInt("levelNumber", 4), 4);
    EXPECT_TRUE(Prefs::SetInt("levelNumber", 2));
    EXPECT_EQ(Prefs::GetInt("levelNumber", 0), 2);
    EXPECT_FALSE(Prefs::Store().persistent());
    // The built-in store outlives this test, so the value just written is cleared for the tests
    // that follow.
    Prefs::DeleteAll();
}

TEST(Prefs, ForwardsToTheInstalledStoreAndRestoresThePrevious) {
    engine::PreferenceStore outer;
    Prefs::SetStore(&outer);
    {
        // Installs a store of its own until the end of the block, then puts the previous one back.
        Prefs::ScopedStore scoped;
        Prefs::SetFloat("playtime0", 1.5f);
        Prefs::SetString("name", "chef");
        EXPECT_EQ(scoped.store().GetFloat("playtime0"), 1.5f);
        EXPECT_EQ(Prefs::GetString("name"), "chef");
        EXPECT_TRUE(Prefs::HasKey("name"));
        EXPECT_TRUE(Prefs::DeleteKey("name"));
        EXPECT_FALSE(scoped.store().HasKey("name"));
    }
    EXPECT_EQ(&Prefs::Store(), &outer);
    // Nothing written inside the block may reach the outer store.
    EXPECT_FALSE(outer.HasKey("playtime0"));
    Prefs::SetStore(nullptr);
}

TEST(Prefs, DestroyingTheInstalledStoreUninstallsIt) {
    auto store = std::make_unique<engine::PreferenceStore>();
    // Only a raw pointer is handed over; the unique_ptr still owns the store.
    Prefs::SetStore(store.get());
    // Destruction has to clear the installed pointer, or the next Prefs call would use freed
    // memory.
    store.reset();
    EXPECT_NE(&Prefs::Store(), nullptr);
    EXPECT_EQ(Prefs::GetInt("x", 3), 3);
}

TEST(Prefs, OpenUserStoreUsesTheDataDirectoryFlag) {
    prefs_test::TempDir dir;
    auto data = dir / "data";
    // args keeps a bare pointer into this string, so it must outlive both calls.
    std::string flag = data.string();
    const char* args[] = {"game", "--data-dir", flag.c_str()};
    {
        // The data directory does not exist yet, so opening has to create it. The block closes
        // this store before the same file is opened again.
        auto store = Prefs::OpenUserStore(3, args);
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->path(), data / engine::DataDirectory::kPrefsFileName);
        store->SetInt("hasPlayed", 1);
    }
    EXPECT_EQ(Prefs::OpenUserStore(3, args)->GetInt("hasPlayed"), 1);

    // An unusable directory still gives a working store, in memory.
    prefs_test::WriteBytes(dir / "file", "x");
    // A regular file stands where the directory should be, so nothing can be created under it.
    std::string blocked = (dir / "file").string();
    const char* badArgs[] = {"game", "--data-dir", blocked.c_str()};
    auto fallback = Prefs::OpenUserStore(3, badArgs);
    EXPECT_FALSE(fallback->persistent());
    EXPECT_TRUE(fallback->SetInt("k", 1));
}
