// restaurant-headless: runs a scene with no window at a fixed frame time and prints a one-line JSON summary.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace {

struct Options {
    std::string scene = "Empty";
    float seconds = 10.0f;
    float dt = 1.0f / 30.0f;
    uint32_t seed = 1;
    bool help = false;
};

const char* kUsage =
    "usage: restaurant-headless [--scene NAME] [--seconds S] [--dt S] [--seed N] [--data-dir DIR]\n"
    "  Runs NAME for S seconds of game time at a fixed frame time (default 1/30 s) and prints a JSON summary.\n"
    "  The preference store lives in DIR (default: $RESTAURANT_DATA_DIR, then the XDG data directory).\n";

bool ParseFloat(const char* text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (!end || *end || !(v == v)) return false;
    out = v;
    return true;
}

// Returns an error message, empty when the arguments are good.
std::string Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return "--scene needs a scene name";
            o.scene = v;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v || !ParseFloat(v, o.seconds) || o.seconds < 0) return "--seconds needs a number of seconds >= 0";
        } else if (a == "--dt") {
            const char* v = value("--dt");
            if (!v || !ParseFloat(v, o.dt) || o.dt <= 0 || o.dt > 1) return "--dt needs a frame time in (0, 1]";
        } else if (a == "--seed") {
            const char* v = value("--seed");
            char* end = nullptr;
            unsigned long s = v ? std::strtoul(v, &end, 10) : 0;
            if (!v || *end) return "--seed needs a whole number";
            o.seed = static_cast<uint32_t>(s);
        } else if (a == "--data-dir") {
            if (!value("--data-dir")) return "--data-dir needs a directory";
        } else if (a.rfind("--data-dir=", 0) == 0) {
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
    Options opt;
    std::string err = Parse(argc, argv, opt);
    if (!err.empty()) {
        std::fprintf(stderr, "restaurant-headless: %s\n%s", err.c_str(), kUsage);
        return 2;
    }
    if (opt.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto store = engine::Prefs::OpenUserStore(argc, argv);
    engine::Prefs::SetStore(store.get());
    engine::Random::InitState(opt.seed);

    engine::World world;
    // An empty scene always exists, so the runner can measure the bare frame loop.
    world.RegisterScene("Empty", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    engine::LoadResult r = world.LoadSceneNow(opt.scene);
    if (!r.ok) {
        std::fprintf(stderr, "restaurant-headless: %s\n", r.error.c_str());
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    double totalMs = 0, worstMs = 0;
    int frames = 0;
    const int target = static_cast<int>(std::ceil(opt.seconds / opt.dt - 1e-4));
    for (; frames < target; ++frames) {
        auto t0 = Clock::now();
        world.Step(opt.dt);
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
    engine::Prefs::SetStore(nullptr);
    return 0;
}
