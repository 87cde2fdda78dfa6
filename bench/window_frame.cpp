// Frame cost of the windowed game (under Xvfb software GL when DISPLAY is set), draw calls and peak memory;
// also the headless frame and the headless runner's peak memory.
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game/BuiltinScenes.h"
#include "app/game/GameApp.h"
#include "app/window/WindowGame.h"
#include "cosmetics/ScrollRing.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/Skins.h"
#include "shop/ShopManager.h"

namespace {

// The busiest scene there is; RESTAURANT_BENCH_SCENE picks another (e.g. an authored level's scene).
std::string Scene() {
    // A variable that is set but empty counts as unset, so the default scene runs.
    const char* s = std::getenv("RESTAURANT_BENCH_SCENE");
    return s && *s ? s : app::BuiltinScenes::DemoBusy;
}

std::string DataArg() {
    // Built once per process, so the windowed, in-process and separate headless runs all use the
    // same directory; nothing here empties it between them.
    static const std::string dir = (std::filesystem::temp_directory_path() / "restaurant-bench-data").string();
    return "--data-dir=" + dir;
}

// This is the high-water mark of the whole process, so it never falls and includes whatever ran
// before the call.
double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux reports ru_maxrss in kilobytes: 204800 becomes 200 MB.
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_WindowFrame(benchmark::State& state) {
    app::WindowGameOptions options;
    options.game.scene = Scene();
    options.offline = true;
    const std::string data = DataArg();
    // Slot 0 stands for the program name. The pointers reach into data, which therefore has to
    // outlive the Open call.
    const char* argv[] = {"bench", data.c_str()};
    std::string error;
    auto game = app::WindowGame::Open(options, 2, argv, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    // These frames run before the timed loop, so one-time set-up costs stay out of the average.
    for (int i = 0; i < 10; ++i) game->Frame(1.0f / 30);  // shaders, first glyphs, particles under way
    for (auto _ : state) {
        game->PumpEvents();
        game->Frame(1.0f / 30);
    }
    // kIsRate divides the count by the elapsed time: 600 frames in 3 s show as 200.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Both draw figures describe the last frame only, not a mean over the run.
    state.counters["drawCalls"] = game->lastFrameStats().total();
    state.counters["instances"] = game->lastFrameStats().instances;
    state.counters["peakRssMB"] = PeakRssMb();
}

// The shipped game at 540 x 960 through the loading scene into the restaurant, or none (the state says why).
std::unique_ptr<app::WindowGame> OpenInRestaurant(benchmark::State& state) {
    app::WindowGameOptions options;
    options.offline = true;
    const std::string data = DataArg();
    const char* argv[] = {"bench", data.c_str()};
    std::string error;
    auto game = app::WindowGame::Open(options, 2, argv, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 90; ++i) game->Frame(1.0f / 30);
    return game;
}

// The shipped game at 540 x 960 with the gem shop open, so every frame also films the shop's 3D previews.
void BM_WindowShopFrame(benchmark::State& state) {
    auto game = OpenInRestaurant(state);
    if (!game) return;
    if (!ShopManager::Instance) {
        state.SkipWithError("the game has no gem shop");
        return;
    }
    ShopManager::Instance->ShowUI(false);
    for (int i = 0; i < 30; ++i) game->Frame(1.0f / 30);  // the panel has slid in, the previews are filmed
    long passes = 0;
    for (auto _ : state) {
        game->PumpEvents();
        game->Frame(1.0f / 30);
        passes += game->cameraTargets().drawnLastFrame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["previews"] = game->cameraTargets().count();
    // Offscreen passes per frame: a still model is filmed once, not every frame.
    state.counters["previewPasses"] = static_cast<double>(passes) / static_cast<double>(std::max<long>(state.iterations(), 1));
    state.counters["drawCalls"] = game->lastFrameStats().total();
    state.counters["peakRssMB"] = PeakRssMb();
}

// The shipped game at 540 x 960 with the skin browser open and a finger turning its ring all the time, so every
// frame also films the ring's figures anew.
void BM_WindowSkinsFrame(benchmark::State& state) {
    auto game = OpenInRestaurant(state);
    if (!game) return;
    if (!SkinManager::Instance) {
        state.SkipWithError("the game has no skin manager");
        return;
    }
    SkinManager::Instance->ShowUI();
    for (int i = 0; i < 30; ++i) game->Frame(1.0f / 30);  // the panel has slid in
    ScrollRing* ring = Skins::Instance ? Skins::Instance->skinsScrollRing.Get() : nullptr;
    if (!ring) {
        state.SkipWithError("the skin browser has no ring");
        return;
    }
    ring->StartedTouching();
    long passes = 0;
    for (auto _ : state) {
        ring->Scroll(1.5f);
        game->PumpEvents();
        game->Frame(1.0f / 30);
        passes += game->cameraTargets().drawnLastFrame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Offscreen passes per frame: 1 while the ring turns.
    state.counters["ringPasses"] = static_cast<double>(passes) / static_cast<double>(std::max<long>(state.iterations(), 1));
    state.counters["drawCalls"] = game->lastFrameStats().total();
    state.counters["peakRssMB"] = PeakRssMb();
}

void BM_HeadlessFrame(benchmark::State& state) {
    app::GameOptions options;
    options.scene = Scene();
    const std::string data = DataArg();
    const char* argv[] = {"bench", data.c_str()};
    std::string error;
    auto game = app::GameApp::Create(options, 2, argv, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) game->Step(1.0f / 30);
}

// The headless runner in its own process, so its peak memory is not mixed with this program's.
void BM_HeadlessRunnerPeakMemory(benchmark::State& state) {
    // The quotes keep a path or scene name with spaces in one piece. Dropping stderr leaves just
    // the runner's standard output to be parsed as JSON.
    const std::string command = std::string("'") + RESTAURANT_BIN_DIR + "/restaurant-headless' --scene '" + Scene() +
                                "' --seconds 20 " + DataArg() + " 2>/dev/null";
    long peakKb = 0;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot start restaurant-headless");
            return;
        }
        std::string out;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        // The output is read to its end before pclose waits for the exit status. A failed or
        // silent runner stops here, before the parser, which throws on text that is not JSON.
        if (pclose(pipe) != 0 || out.empty()) {
            state.SkipWithError("restaurant-headless failed");
            return;
        }
        // A report without this key gives 0 rather than an error.
        peakKb = nlohmann::json::parse(out).value("peakMemoryKb", 0L);
    }
    state.counters["peakRssMB"] = static_cast<double>(peakKb) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("HeadlessRunnerPeakMemory", BM_HeadlessRunnerPeakMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HeadlessFrame", BM_HeadlessFrame)->Unit(benchmark::kMillisecond);
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        benchmark::RegisterBenchmark("WindowFrame", BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
        benchmark::RegisterBenchmark("WindowShopFrame", BM_WindowShopFrame)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();
        benchmark::RegisterBenchmark("WindowSkinsFrame", BM_WindowSkinsFrame)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0)
            ->UseRealTime();
    } else {
        std::printf("note: DISPLAY is not set, so the windowed frame is not measured; run this program under\n"
                    "      xvfb-run -a -s \"-screen 0 1280x1024x24\" for fps, draw calls and peak memory.\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
