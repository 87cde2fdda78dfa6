// The windowed game under a virtual X server: the saved frame shows the scene, and the start button where its
// rect says.
#include "app/game/BuiltinScenes.h"
#include "app/game/SceneRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"
#include "engine/view/Screen.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The button's rect in window pixels, from the same scene extracted in this process.
engine::Rect ButtonRect() {
    // The same 540 x 960 the saved frame must have, so the rect comes out in that picture's
    // pixels. It is set before the world exists, because the scene is loaded and stepped against
    // this size.
    engine::Screen::SetSize(540, 960);
    engine::Rect rect;
    {
        // The inner scope destroys the world before the screen and input state are reset below.
        engine::World world;
        app::BuiltinScenes::Register(world);
        EXPECT_TRUE(world.LoadSceneNow(app::BuiltinScenes::Demo).ok);
        world.Step(1.0f / 30);
        render::DrawList list;
        app::ExtractScene(world, {540, 960, {}, {}}, list);
        // The button is known only by its exact colour. With several matches the last one wins;
        // with none the rect stays as constructed, and the caller's width check reports it.
        for (const auto& c : list.ui)
            if (const auto* img = std::get_if<render::UiImage>(&c); img && img->color == app::BuiltinScenes::ButtonColor)
                rect = img->rect;
    }
    // Screen and input state belong to the process, so they are put back for the tests that run
    // after this one.
    engine::Screen::Reset();
    engine::Input::Reset();
    return rect;
}

TEST(WindowScreenshot, ShowsTheGameAndTheButtonWhereItsRectSays) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("note: xvfb-run not found; the window screenshot check was not run\n");
        return;
    }
    const fs::path bin = fs::path(RESTAURANT_BIN_DIR) / "restaurant";
    ASSERT_TRUE(fs::exists(bin)) << bin << " is missing: build the restaurant target";
    const testsupport::TempDir temp("window-test");
    const fs::path dir = temp.path();
    const fs::path png = dir / "shot.png", out = dir / "out.txt";
    // Leak checking stays off in the child: Mesa and D-Bus keep a few allocations until exit, outside our code.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 150 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
                                bin.string() + "' --scene Demo --seconds 2 --data-dir '" + (dir / "data").string() +
                                "' --screenshot '" + png.string() + "' > '" + out.string() + "' 2>&1";
    // A run that hangs is stopped after 150 s and killed 5 s later, which gives a non-zero status
    // here. The -a switch lets xvfb-run pick a free display number, so runs side by side do not
    // collide.
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    ASSERT_EQ(status, 0) << output.str();

    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the PNG holds; n receives the file's own
    // count and is not needed.
    stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << output.str();
    // Copying first and freeing at once means a failed ASSERT below, which returns early, has no
    // stb buffer to leak.
    std::vector<stbi_uc> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // Four bytes a pixel, rows from the top: at(10, 2) starts at byte (2 * 540 + 10) * 4 = 4360.
    // The point must lie inside the frame.
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };

    std::set<std::uint32_t> colours;
    // Every third pixel both ways, 180 x 320 samples, is plenty to tell a drawn scene from a flat
    // fill.
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) colours.insert(at(x, y)[0] << 16 | at(x, y)[1] << 8 | at(x, y)[2]);
    EXPECT_GT(colours.size(), 200u) << "a blank or flat frame";

    const engine::Rect button = ButtonRect();
    ASSERT_GT(button.width, 0) << "the demo scene lost its button";
    const engine::Color c = app::BuiltinScenes::ButtonColor;
    const int inset = 6;
    const std::pair<float, float> probes[] = {{button.x + inset, button.y + inset},
                                              {button.xMax() - inset, button.y + inset},
                                              {button.x + inset, button.yMax() - inset},
                                              {button.xMax() - inset, button.yMax() - inset}};
    // The colour's channels run from 0 to 1, so they are scaled to bytes; a channel of 0.5 is
    // 127.5 and accepts 124 to 131.
    for (auto [fx, fy] : probes) {
        const stbi_uc* p = at(static_cast<int>(fx), static_cast<int>(fy));
        EXPECT_NEAR(p[0], c.r * 255, 4) << fx << "," << fy;
        EXPECT_NEAR(p[1], c.g * 255, 4) << fx << "," << fy;
        EXPECT_NEAR(p[2], c.b * 255, 4) << fx << "," << fy;
    }
    // Just outside the button the floor shows, not the button's colour.
    const stbi_uc* outside = at(static_cast<int>(button.x) - 8, static_cast<int>(button.y + button.height / 2));
    EXPECT_GT(std::abs(outside[1] - c.g * 255) + std::abs(outside[0] - c.r * 255), 40);
}

}  // namespace

namespace {

// Escape in the running window opens the exit popup; its "退出" ends the game cleanly, with the store intact.
TEST(WindowExit, ConfirmingTheExitPopupQuitsTheGameWithTheStoreIntact) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("note: xvfb-run not found; the window exit check was not run\n");
        return;
    }
    const fs::path bin = fs::path(RESTAURANT_BIN_DIR) / "restaurant";
    ASSERT_TRUE(fs::exists(bin)) << bin << " is missing: build the restaurant target";
    const testsupport::TempDir temp("window-exit");
    const fs::path dir = temp.path();
    const fs::path script = dir / "exit.txt", out = dir / "out.txt", data = dir / "data";
    // 540 x 960 is half the 1080 x 1920 reference; "退出" sits 200 left and 10 up of the middle (screen points,
    // origin bottom-left).
    std::ofstream(script) << "wait 120\nkey escape\nwait 20\ntap 170 485\nwait 30\n";
    // The temporary stream above closes at the end of its statement, so the script is complete
    // before the child reads it. Its tap point is the window's middle, 270, 480, moved by half of
    // 200 and 10: 270 - 100 = 170 and 480 + 5 = 485.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 150 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
                                bin.string() + "' --seconds 20 --data-dir '" + data.string() + "' --input '" +
                                script.string() + "' --screenshot '" + (dir / "never.png").string() + "' > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    ASSERT_EQ(status, 0) << output.str();
    EXPECT_NE(output.str().find("quit by the exit popup"), std::string::npos) << output.str();
    // A run that lasts its full time also exits with 0, so the status cannot tell the two endings
    // apart. The screenshot belongs to the full run, and its absence shows the early quit.
    EXPECT_FALSE(fs::exists(dir / "never.png")) << "the game went on to the end instead of quitting";
    // Opened only after the child has ended, so this reads what was left on disk. The default of 0
    // makes a missing key fail the check.
    engine::PreferenceStore store(data / engine::DataDirectory::kPrefsFileName);
    EXPECT_EQ(store.GetInt("hasPlayed", 0), 1) << "the store lost the launch's writes";
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}

}  // namespace
