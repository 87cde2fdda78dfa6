// restaurant-headless: runs the game with no window at a fixed frame time and prints a one-line JSON summary.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/AutoplayBot.h"
#include "app/game/GameApp.h"
#include "app/game/InputScript.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "platform/DesktopSettings.h"

namespace {

struct Options {
    app::GameOptions game;
    float seconds = 10.0f;
    float dt = 1.0f / 30.0f;
    std::string inputFile;
    bool autoplay = false;
    bool help = false;
};

const char* kUsage =
    "usage: restaurant-headless [--scene NAME] [--seconds S] [--dt S] [--seed N] [--data-dir DIR]\n"
    "                           [--content-dir DIR] [--input FILE] [--autoplay] [--settings=FILE] [--group.key=V]\n"
    "  Runs the game (default: its first scene) for S seconds of game time at a fixed frame time (default 1/30 s)\n"
    "  and prints a one-line JSON summary. --input plays a scripted input file (format: app/README.md);\n"
    "  --autoplay lets the registered bot steer the cook. The preference store lives in DIR (default:\n"
    "  $RESTAURANT_DATA_DIR, then the XDG data directory). Platform settings: platform/README.md.\n";

bool ParseFloat(const char* text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (!end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Returns an error message, empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const char* { return i + 1 < args.size() ? args[++i].c_str() : nullptr; };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            const char* v = value();
            if (!v || !*v) return "--scene needs a scene name";
            o.game.scene = v;
        } else if (a == "--seconds") {
            const char* v = value();
            if (!v || !ParseFloat(v, o.seconds) || o.seconds < 0 || o.seconds > 86400)
                return "--seconds needs a number of seconds in 0..86400";
        } else if (a == "--dt") {
            const char* v = value();
            if (!v || !ParseFloat(v, o.dt) || o.dt <= 0 || o.dt > 1) return "--dt needs a frame time in (0, 1]";
        } else if (a == "--seed") {
            const char* v = value();
            char* end = nullptr;
            unsigned long long s = v ? std::strtoull(v, &end, 10) : 0;
            if (!v || !*v || *end || *v == '-' || s > 0xffffffffull) return "--seed needs a whole number 0..4294967295";
            o.game.seed = static_cast<uint32_t>(s);
        } else if (a == "--data-dir") {
            if (!value()) return "--data-dir needs a directory";
        } else if (a.rfind("--data-dir=", 0) == 0) {
        } else if (a == "--content-dir") {
            const char* v = value();
            if (!v || !*v) return "--content-dir needs a directory";
            o.game.contentDir = v;
        } else if (a == "--input") {
            const char* v = value();
            if (!v || !*v) return "--input needs a file";
            o.inputFile = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else {
            return "unknown option '" + a + "'";
        }
    }
    return {};
}

long PeakMemoryKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::SettingsLoad settings = platform::LoadDesktopSettings(args, "restaurant-settings.json");
    Options opt;
    opt.game.settings = settings.settings;
    std::string err = Parse(settings.otherArgs, opt);
    if (!err.empty()) {
        std::fprintf(stderr, "restaurant-headless: %s\n%s", err.c_str(), kUsage);
        return 2;
    }
    if (opt.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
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
    std::printf("%s\n", summary.dump().c_str());
    game.reset();
    return 0;
}
