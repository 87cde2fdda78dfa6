// The windowed game's sound, heard through SDL's disk audio driver under a virtual display: the bot's play makes
// sound, and a player who muted the game hears nothing at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The mixer's device: mono 32-bit float samples, written as they are played.
struct Heard {
    size_t samples = 0;
    size_t loud = 0;
};

Heard Listen(const fs::path& file) {
    Heard h;
    std::ifstream in(file, std::ios::binary);
    float v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) {
        ++h.samples;
        if (std::fabs(v) > 1e-4f) ++h.loud;
    }
    return h;
}

TEST(WindowSound, TheBotsPlayIsHeardAndAMutedGameIsSilent) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("note: xvfb-run not found; the window sound check was not run\n");
        return;
    }
    const testsupport::TempDir temp("window-sound-test");
    const fs::path dir = temp.path();
    {
        // A returning player who switched sound off in the settings.
        fs::create_directories(dir / "muted");
        engine::PreferenceStore store(dir / "muted" / engine::DataDirectory::kPrefsFileName);
        store.SetInt("isMuted", 1);
        store.SetInt("hasPlayed", 1);
    }
    const fs::path bin = fs::path(RESTAURANT_BIN_DIR) / "restaurant";
    auto run = [&](const std::string& name) {
        return "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + (dir / (name + ".raw")).string() +
               "' ASAN_OPTIONS=detect_leaks=0 timeout -k 5 150 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
               bin.string() + "' --autoplay --seconds 20 --seed 3 --data-dir '" + (dir / name).string() + "' > '" +
               (dir / (name + ".txt")).string() + "' 2>&1";
    };
    // Both plays at once: each is 20 s of real time.
    const std::string both = "(" + run("played") + "; echo $? > '" + (dir / "played.rc").string() + "') & " +
                             run("muted") + "; echo $? > '" + (dir / "muted.rc").string() + "'; wait";
    std::system(both.c_str());
    for (const char* name : {"played", "muted"}) {
        std::ifstream rc(dir / (std::string(name) + ".rc"));
        int code = -1;
        rc >> code;
        ASSERT_EQ(code, 0) << "the " << name << " window run failed; see " << dir / (std::string(name) + ".txt");
    }
    const Heard played = Listen(dir / "played.raw");
    const Heard muted = Listen(dir / "muted.raw");
    // The device plays whole buffers from its opening on, so a 20 s run writes many seconds of samples.
    EXPECT_GT(played.samples, 44100u * 5);
    EXPECT_GT(muted.samples, 44100u * 5);
    // The music alone keeps most of a play audible.
    EXPECT_GT(played.loud, played.samples / 4) << "the play was silent";
    EXPECT_EQ(muted.loud, 0u) << "a muted game made a sound";
}

}  // namespace
