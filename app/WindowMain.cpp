// restaurant: the windowed game; --screenshot FILE --seconds S renders S seconds of game time and saves the frame.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/RestaurantBot.h"
#include "app/game/CommandLine.h"
#include "app/window/WindowGame.h"
#include "channel/PopupExitGame.h"

namespace {

// Turns the command line into options, opens the game and drives it in one of two ways. ReadOwnArg
// fills an Options value that main then passes on, so parsing must finish before WindowGame::Open.
// Without a screenshot file, control goes to the game's own Run loop; with one, main steps a fixed
// number of frames itself. Both ways share the same optional bot.
const char* kUsage =
    "usage: restaurant [--scene NAME] [--seed N] [--data-dir DIR] [--content-dir DIR] [--size WxH]\n"
    "                  [--screenshot FILE] [--seconds S] [--autoplay] [--record FILE] [--input FILE]\n"
    "                  [--settings=FILE]\n"
    "                  [--group.key=V]\n"
    "  Opens the game in a window (540x960 by default). With --screenshot, runs S seconds of game time\n"
    "  (default 3) at a fixed 1/30 s frame, writes the last frame as PNG and exits. Otherwise --seconds\n"
    "  closes the game after S seconds of play. --autoplay lets the registered bot play (also in the\n"
    "  screenshot's frames). --record writes\n"
    "  every frame's time step and input to FILE, for restaurant-headless --replay FILE. --input plays\n"
    "  an input script (the headless runner's format) from the first frame on.\n";

struct Options {
    app::WindowGameOptions window;
    std::string screenshot;
    float seconds = 3.0f;
    // Tells a typed --seconds 3 from the default 3, which applies to screenshots only.
    bool secondsGiven = false;
    bool autoplay = false;
};

// The window's own options; the shared ones are read by app::ParseArgs.
bool ReadOwnArg(Options& o, const std::string& a, const std::function<const char*()>& value, std::string& error) {
    // The result says whether the option was recognised, not whether its value was good: a bad
    // value sets error and still returns true. Only options that take a value call value().
    if (a == "--seconds") {
        const char* v = value();
        float s = -1;
        if (!v || !app::ParseFloatArg(v, s) || s < 0 || s > 3600) error = "--seconds needs a number in 0..3600";
        else o.seconds = s, o.secondsGiven = true;
    } else if (a == "--screenshot") {
        const char* v = value();
        // An empty name is refused because main takes an empty screenshot string to mean windowed
        // play.
        if (!v || !*v) error = "--screenshot needs a file";
        else o.screenshot = v;
    } else if (a == "--input") {
        const char* v = value();
        // The script is loaded during parsing, so a bad one is reported before a window opens.
        if (!v || !*v) error = "--input needs a file";
        else if (!app::LoadInputScript(v, o.window.inputSteps, error)) error = "--input: " + error;
    } else if (a == "--autoplay") {
        o.autoplay = true;
    } else if (a == "--record") {
        const char* v = value();
        if (!v || !*v) error = "--record needs a file";
        else o.window.recordFile = v;
    } else if (a == "--size") {
        const char* v = value();
        int w = 0, h = 0;
        char extra = 0;
        // The trailing %c catches leftovers: "540x960" converts 2 fields and passes, "540x960p"
        // converts 3 and "540" only 1, so both are refused.
        if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
            error = "--size needs WIDTHxHEIGHT, each 64..8192";
        } else {
            o.window.width = w;
            o.window.height = h;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    const int stop = app::ReadCommandLine(argc, argv, "restaurant", kUsage, opt.window.game,
                                          [&opt](const std::string& a, const auto& value, std::string& error) {
                                              return ReadOwnArg(opt, a, value, error);
                                          });
    // A negative result means carry on; anything else is the exit code.
    if (stop >= 0) return stop;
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
    std::unique_ptr<app::AutoplayBot> bot;
    if (opt.autoplay) {
        // Registration has to come before Create, which builds the registered bot.
        app::RegisterRestaurantBot();
        bot = app::Autoplay::Create();
    }
    // Zero stands for no --seconds here, so --seconds 0 behaves the same as leaving it out.
    if (opt.screenshot.empty()) return game->Run(bot.get(), opt.secondsGiven ? opt.seconds : 0);

    constexpr float dt = 1.0f / 30.0f;
    // The small subtraction keeps float rounding from adding a frame: 3 s gives 90, not 91. Part
    // frames round up, so 0.05 s is 1.5 and gives 2, and 0 s still gives 1.
    const int frames = std::max(1, static_cast<int>(std::ceil(opt.seconds / dt - 1e-4)));
    for (int i = 0; i < frames; ++i) {
        game->PumpEvents();
        // A picture of play: the bot plays the fixed frames as it would the window's.
        if (bot) game->LetBotAct(*bot, dt);
        // Checked before the frame is drawn, so i equals the frames completed. This exit succeeds
        // without writing the picture.
        if (PopupExitGame::QuitRequested) {
            std::printf("quit by the exit popup after %d frames\n", i);
            return 0;
        }
        const bool last = i + 1 == frames;
        // Earlier frames get an empty name; only the last one carries the file to save.
        if (!game->Frame(dt, last ? opt.screenshot : std::string())) return 1;
    }
    const auto& stats = game->lastFrameStats();
    std::printf("screenshot %s: %d frames, %d draw calls, %d instances\n", opt.screenshot.c_str(), frames,
                stats.total(), stats.instances);
    return 0;
}
