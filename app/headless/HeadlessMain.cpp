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
#include "app/game/Recording.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/view/Screen.h"

namespace {

// main fills Options from the command line, loads an input script or a recording, creates the
// game, steps it a number of times fixed beforehand and reports. Input comes from one of two
// sources: a ScriptedInput, fed by the script file and the bot, or a ReplayInput that goes through
// the recording in step with ReplayClock. The recording's seed, clock and screen size must be in
// place before the game is created, since start-up may already read them. Unusable input files end
// the run with code 2, a failed start or draw-list write with 1.
struct Options {
    app::GameOptions game;
    float seconds = 10.0f;
    float dt = 1.0f / 30.0f;
    std::string inputFile;
    std::string drawListFile;
    std::string replayFile;
    bool autoplay = false;
};

const char* kUsage =
    "usage: restaurant-headless [--scene NAME] [--seconds S] [--dt S] [--seed N] [--data-dir DIR]\n"
    "                           [--content-dir DIR] [--input FILE] [--autoplay] [--replay FILE] [--draw-list FILE]\n"
    "                           [--settings=FILE] [--group.key=V]\n"
    "  Runs the game (default: its first scene) for S seconds (0..86400) of game time at a fixed frame time\n"
    "  (--dt, 0.001..1 s, default 1/30 s) and prints a one-line JSON summary. --input plays a scripted input\n"
    "  file (format: app/README.md); --autoplay lets the registered bot steer the cook. --replay plays a\n"
    "  recording of the windowed game (restaurant --record) step by step with its seed, clock and screen size,\n"
    "  instead of --seconds. --draw-list writes the last frame's texts as JSON. The preference store lives in\n"
    "  DIR (default: $RESTAURANT_DATA_DIR, then the XDG data directory). Platform settings: platform/README.md.\n";

// The runner's own options; the shared ones are read by app::ParseArgs.
bool ReadOwnArg(Options& o, const std::string& a, const std::function<const char*()>& value, std::string& error) {
    // False means only that the option is not one of these; a bad value still returns true and is
    // reported through `error`. `value` is called just in the branches that take one, so
    // --autoplay does not use up the next argument.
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
    } else if (a == "--replay") {
        const char* v = value();
        if (!v || !*v) error = "--replay needs a file";
        else o.replayFile = v;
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

// Linux gives ru_maxrss in kilobytes. It is the peak over the whole life of the process, so
// loading counts as well as the steps.
long PeakMemoryKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The last frame as the window would draw it at the engine's screen size; a text that is not valid UTF-8 is
// written with replacement characters rather than failing the whole file.
bool WriteDrawList(engine::World& world, const std::string& file) {
    // With the view as large as the engine screen both UI scales are 1. No texture resolver is
    // set, so textured sprites are listed as their shapes and glyphs, and raw images are left out.
    app::SceneView view;
    view.width = engine::Screen::width();
    view.height = engine::Screen::height();
    render::DrawList list;
    app::ExtractScene(world, view, list);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << app::DrawListJson(list, view).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Flushed before the test because a full disk may show only when buffered data is written. A
    // file that could not be opened is caught by the same test, as the stream has been in a failed
    // state since then.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "restaurant-headless: cannot write the draw list to '%s'\n", file.c_str());
        return false;
    }
    return true;
}

// What the window saw between two steps: its size, focus changes and taps on the services' overlay.
void ReplayBefore(app::GameApp& game, const app::RecordedStep& step) {
    // The size is set only when it differs, so steps of equal size do not trigger a resize.
    if (engine::Screen::width() != step.width || engine::Screen::height() != step.height)
        engine::Screen::SetSize(step.width, step.height);
    for (const std::string& action : step.before) {
        // Actions run in recorded order. The channel can be null, in which case "close" and
        // "dismiss" do nothing; an unknown action is passed over too.
        const auto& channel = game.services().channel;
        if (action == "focus 0") game.SetFocused(false);
        else if (action == "focus 1") game.SetFocused(true);
        else if (action == "close" && channel) channel->CloseModal();
        else if (action == "dismiss" && channel) channel->DismissDialog();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    const int stop = app::ReadCommandLine(argc, argv, "restaurant-headless", kUsage, opt.game,
                                          [&opt](const std::string& a, const auto& value, std::string& error) {
                                              return ReadOwnArg(opt, a, value, error);
                                          });
    // A negative result means carry on; anything else is the exit code to end with.
    if (stop >= 0) return stop;
    std::string err;
    std::vector<app::InputStep> script;
    if (!opt.inputFile.empty() && !app::LoadInputScript(opt.inputFile, script, err)) {
        std::fprintf(stderr, "restaurant-headless: %s\n", err.c_str());
        return 2;
    }

    app::Recording recording;
    std::unique_ptr<engine::DeviceClock> previousClock;
    app::ReplayClock* replayClock = nullptr;
    if (!opt.replayFile.empty()) {
        // Refused rather than ignored: the recording supplies every poll, so a script or bot would
        // have no effect on the game.
        if (opt.autoplay || !opt.inputFile.empty()) {
            std::fprintf(stderr, "restaurant-headless: --replay plays its own input; drop --autoplay and --input\n");
            return 2;
        }
        if (!app::LoadRecording(opt.replayFile, recording, err)) {
            std::fprintf(stderr, "restaurant-headless: %s\n", err.c_str());
            return 2;
        }
        // The recorded seed replaces one given with --seed, as another seed could make the
        // recorded input meet a different game.
        opt.game.seed = recording.seed;
        auto clock = std::make_unique<app::ReplayClock>(recording.clockStart);
        // engine::Clock takes ownership of the clock, so this plain pointer is kept to advance it.
        // It also serves as the replay flag below, and must not be used once another clock is set.
        replayClock = clock.get();
        previousClock = engine::Clock::Set(std::move(clock));
        // A recording with no steps has no size to give and leaves the screen as it is; the loop
        // then runs zero times.
        if (!recording.steps.empty()) engine::Screen::SetSize(recording.steps[0].width, recording.steps[0].height);
    }

    auto game = app::GameApp::Create(opt.game, argc, argv, err);
    if (!game) {
        std::fprintf(stderr, "restaurant-headless: %s\n", err.c_str());
        return 1;
    }
    auto input = std::make_shared<engine::ScriptedInput>();
    // Holds a reference to `recording`, not a copy, so the recording has to stay alive and
    // unchanged while the game polls.
    auto replay = std::make_shared<app::ReplayInput>(recording);
    if (replayClock) engine::Input::SetSource(replay);
    else engine::Input::SetSource(input);
    app::QueueInputScript(script, *input);
    std::unique_ptr<app::AutoplayBot> bot;
    if (opt.autoplay) {
        // The bot has to be registered before Create is asked for one.
        app::RegisterRestaurantBot();
        bot = app::Autoplay::Create();
        engine::Log::Info("autoplay: bot '" + bot->name() + "'");
    }

    using Clock = std::chrono::steady_clock;
    double totalMs = 0, worstMs = 0;
    int frames = 0;
    // A partial frame counts as a whole one: 1 s at 0.4 s per frame is 2.5, so 3 frames. The small
    // allowance absorbs rounding, so a quotient of 300.00003 gives 300 frames and not 301.
    const int target = replayClock ? static_cast<int>(recording.steps.size())
                                   : static_cast<int>(std::ceil(opt.seconds / opt.dt - 1e-4));
    engine::World& world = game->world();
    for (; frames < target; ++frames) {
        auto t0 = Clock::now();
        float dt = opt.dt;
        if (replayClock) {
            const app::RecordedStep& step = recording.steps[static_cast<std::size_t>(frames)];
            // Everything recorded for this step has to be in place before Step: first what
            // happened before it, then the clock moved by its time, then its polls. Stepping first
            // would let the game read the previous step's clock and input.
            ReplayBefore(*game, step);
            dt = step.dt;
            replayClock->Advance(dt);
            replay->BeginStep(static_cast<std::size_t>(frames));
        }
        // The bot acts on the world as the previous step left it, and its input is ready when the
        // coming step polls.
        if (bot) bot->Update(world, *input, dt);
        game->Step(dt);
        // The time covers the replay's or bot's work as well as the step itself.
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
    }

    // Collected while the game is still alive, because the scene name and game time come from its
    // world. A run of zero frames reports a mean of 0 instead of dividing by zero.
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
    // Written before the summary is printed, so a failed write leaves no summary line on standard
    // output that could pass for success.
    if (!opt.drawListFile.empty() && !WriteDrawList(world, opt.drawListFile)) {
        game.reset();
        return 1;
    }
    std::printf("%s\n", summary.dump().c_str());
    game.reset();
    // The old clock returns only after the game is destroyed, so its shutdown still reads the
    // replayed time.
    if (replayClock) engine::Clock::Set(std::move(previousClock));
    return 0;
}
