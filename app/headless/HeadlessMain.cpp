// restaurant-headless: runs the game with no window at a fixed frame time and prints a one-line JSON summary.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/RestaurantBot.h"
#include "app/game/AutoplayBot.h"
#include "app/game/CommandLine.h"
#include "app/game/DrawnText.h"
#include "app/game/SceneRenderer.h"
#include "app/game/GameApp.h"
#include "app/game/InputScript.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/view/Screen.h"

namespace {

struct Options {
    app::GameOptions game;
    float seconds = 10.0f;
    float dt = 1.0f / 30.0f;
    std::string inputFile;
    std::string drawListFile;
    bool autoplay = false;
};

const char* kUsage =
    "usage: restaurant-headless [--scene NAME] [--seconds S] [--dt S] [--seed N] [--data-dir DIR]\n"
    "                           [--content-dir DIR] [--input FILE] [--autoplay] [--draw-list FILE]\n"
    "                           [--settings=FILE] [--group.key=V]\n"
    "  Runs the game (default: its first scene) for S seconds (0..86400) of game time at a fixed frame time\n"
    "  (--dt, 0.001..1 s, default 1/30 s) and prints a one-line JSON summary. --input plays a scripted input file (format: app/README.md);\n"
    "  --autoplay lets the registered bot steer the cook; --draw-list writes the last frame's texts as JSON. The preference store lives in DIR (default:\n"
    "  $RESTAURANT_DATA_DIR, then the XDG data directory). Platform settings: platform/README.md.\n";

// The runner's own options; the shared ones are read by app::ParseArgs.
bool ReadOwnArg(Options& o, const std::string& a, const std::function<const char*()>& value, std::string& error) {
    if (a == "--seconds") {
        const char* v = value();
        if (!v || !app::ParseFloatArg(v, o.seconds) || o.seconds < 0 || o.seconds > 86400)
            error = "--seconds needs a number of seconds in 0..86400";
    } else if (a == "--dt") {
        const char* v = value();
        // Below a millisecond a frame stops being a frame: --seconds 60 would ask for billions of them.
        if (!v || !app::ParseFloatArg(v, o.dt) || o.dt < 0.001f || o.dt > 1)
            error = "--dt needs a frame time of 0.001..1 seconds";
    } else if (a == "--input") {
        const char* v = value();
        if (!v || !*v) error = "--input needs a file";
        else o.inputFile = v;
    } else if (a == "--draw-list") {
        const char* v = value();
        if (!v || !*v) error = "--draw-list needs a file";
        else o.drawListFile = v;
    } else if (a == "--autoplay") {
        o.autoplay = true;
    } else {
        return false;
    }
    return true;
}

long PeakMemoryKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The last frame as the window would draw it at the engine's screen size; a text that is not valid UTF-8 is
// written with replacement characters rather than failing the whole file.
bool WriteDrawList(engine::World& world, const std::string& file) {
    app::SceneView view;
    view.width = engine::Screen::width();
    view.height = engine::Screen::height();
    render::DrawList list;
    app::ExtractScene(world, view, list);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << app::DrawListJson(list, view).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.flush();
    if (!out) {
        std::fprintf(stderr, "restaurant-headless: cannot write the draw list to '%s'\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    const int stop = app::ReadCommandLine(argc, argv, "restaurant-headless", kUsage, opt.game,
                                          [&opt](const std::string& a, const auto& value, std::string& error) {
                                              return ReadOwnArg(opt, a, value, error);
                                          });
    if (stop >= 0) return stop;
    std::string err;
    std::vector<app::InputStep> script;
    if (!opt.inputFile.empty() && !app::LoadInputScript(opt.inputFile, script, err)) {
        std::fprintf(stderr, "restaurant-headless: %s\n", err.c_str());
        return 2;
    }

    auto game = app::GameApp::Create(opt.game, argc, argv, err);
    if (!game) {
        std::fprintf(stderr, "restaurant-headless: %s\n", err.c_str());
        return 1;
    }
    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    app::QueueInputScript(script, *input);
    std::unique_ptr<app::AutoplayBot> bot;
    if (opt.autoplay) {
        app::RegisterRestaurantBot();
        bot = app::Autoplay::Create();
        engine::Log::Info("autoplay: bot '" + bot->name() + "'");
    }

    using Clock = std::chrono::steady_clock;
    double totalMs = 0, worstMs = 0;
    int frames = 0;
    const int target = static_cast<int>(std::ceil(opt.seconds / opt.dt - 1e-4));
    engine::World& world = game->world();
    for (; frames < target; ++frames) {
        auto t0 = Clock::now();
        if (bot) bot->Update(world, *input, opt.dt);
        game->Step(opt.dt);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
    }

    nlohmann::json summary = {
        {"scene", world.activeSceneName()},
        {"levelNumber", engine::Prefs::GetInt("levelNumber", 0)},
        {"coins", engine::Prefs::GetInt("CoinCount", 0)},
        {"gems", engine::Prefs::GetInt("gems", 0)},
        {"frames", frames},
        {"gameSeconds", world.time().time},
        {"meanFrameMs", frames ? totalMs / frames : 0.0},
        {"worstFrameMs", worstMs},
        {"peakMemoryKb", PeakMemoryKb()},
    };
    if (!opt.drawListFile.empty() && !WriteDrawList(world, opt.drawListFile)) {
        game.reset();
        return 1;
    }
    std::printf("%s\n", summary.dump().c_str());
    game.reset();
    return 0;
}
