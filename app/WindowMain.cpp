// restaurant: the windowed game; --screenshot FILE --seconds S renders S seconds of game time and saves the frame.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window/WindowGame.h"
#include "platform/DesktopSettings.h"

namespace {

const char* kUsage =
    "usage: restaurant [--scene NAME] [--seed N] [--data-dir DIR] [--content-dir DIR] [--size WxH]\n"
    "                  [--screenshot FILE [--seconds S]] [--settings=FILE] [--group.key=V]\n"
    "  Opens the game in a window (540x960 by default). With --screenshot, runs S seconds of game time\n"
    "  (default 3) at a fixed 1/30 s frame, writes the last frame as PNG and exits.\n";

struct Options {
    app::WindowGameOptions window;
    std::string screenshot;
    float seconds = 3.0f;
    bool help = false;
};

std::string Parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const char* { return i + 1 < args.size() ? args[++i].c_str() : nullptr; };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            const char* v = value();
            if (!v || !*v) return "--scene needs a scene name";
            o.window.game.scene = v;
        } else if (a == "--seconds") {
            const char* v = value();
            char* end = nullptr;
            const float s = v ? std::strtof(v, &end) : -1;
            if (!v || *end || !std::isfinite(s) || s < 0 || s > 3600) return "--seconds needs a number in 0..3600";
            o.seconds = s;
        } else if (a == "--seed") {
            const char* v = value();
            char* end = nullptr;
            const unsigned long long s = v ? std::strtoull(v, &end, 10) : 0;
            if (!v || !*v || *end || *v == '-' || s > 0xffffffffull) return "--seed needs a whole number 0..4294967295";
            o.window.game.seed = static_cast<uint32_t>(s);
        } else if (a == "--data-dir") {
            if (!value()) return "--data-dir needs a directory";
        } else if (a.rfind("--data-dir=", 0) == 0) {
        } else if (a == "--content-dir") {
            const char* v = value();
            if (!v || !*v) return "--content-dir needs a directory";
            o.window.game.contentDir = v;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return "--screenshot needs a file";
            o.screenshot = v;
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            char extra = 0;
            if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return "--size needs WIDTHxHEIGHT, each 64..8192";
            o.window.width = w;
            o.window.height = h;
        } else {
            return "unknown option '" + a + "'";
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::SettingsLoad settings = platform::LoadDesktopSettings(args, "restaurant-settings.json");
    Options opt;
    opt.window.game.settings = settings.settings;
    const std::string err = Parse(settings.otherArgs, opt);
    if (!err.empty()) {
        std::fprintf(stderr, "restaurant: %s\n%s", err.c_str(), kUsage);
        return 2;
    }
    if (opt.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        // SDL would otherwise fall back to a console driver and draw where nobody sees it.
        std::fprintf(stderr, "restaurant: no display (DISPLAY is not set); try xvfb-run, or restaurant-headless\n");
        return 1;
    }
    opt.window.offline = !opt.screenshot.empty();
    std::string error;
    auto game = app::WindowGame::Open(opt.window, argc, argv, error);
    if (!game) {
        std::fprintf(stderr, "restaurant: %s\n", error.c_str());
        return 1;
    }
    if (opt.screenshot.empty()) return game->Run();

    constexpr float dt = 1.0f / 30.0f;
    const int frames = std::max(1, static_cast<int>(std::ceil(opt.seconds / dt - 1e-4)));
    for (int i = 0; i < frames; ++i) {
        game->PumpEvents();
        const bool last = i + 1 == frames;
        if (!game->Frame(dt, last ? opt.screenshot : std::string())) return 1;
    }
    const auto& stats = game->lastFrameStats();
    std::printf("screenshot %s: %d frames, %d draw calls, %d instances\n", opt.screenshot.c_str(), frames,
                stats.total(), stats.instances);
    return 0;
}
