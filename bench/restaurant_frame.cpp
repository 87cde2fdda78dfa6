// Logic cost of a restaurant frame (busiest authored level, every pad bought, the autoplay bot playing) at 1, 4 and 16
// times the tables (and so the guests): the game's own frame, and the frame with the bot's turn; then the time from
// launch to the first interactive frame of the restaurant.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/autoplay/RestaurantBot.h"
#include "app/game/GameTypes.h"
#include "dining/Customer.h"
#include "dining/CustomerManager.h"
#include "dining/Table.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/SaveKeys.h"
#include "player/MainPlayer.h"

namespace {

// Only warnings and errors reach the terminal: the game's info lines would dominate a frame's cost.
const bool kQuietLog = [] {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    return true;
}();

constexpr float kDt = 1.0f / 30.0f;
const std::string kContent = std::string(RESTAURANT_SOURCE_DIR) + "/content";

struct Restaurant {
    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::EventInput> input = std::make_shared<engine::EventInput>();
    std::unique_ptr<app::AutoplayBot> bot = app::MakeRestaurantBot();

    // The restaurant of `levelNumber` with every pad bought and `warmup` seconds of the bot playing.
    Restaurant(int levelNumber, int tableCopies, float warmup) {
        static const bool registered = (app::RegisterAllTypes(), true);
        (void)registered;
        world = std::make_unique<engine::World>();
        world->GetSystem<engine::UISystem>();
        engine::Input::SetSource(input);
        engine::LoadResult r = engine::Content::Install(*world, kContent);
        if (r.ok) {
            engine::Prefs::SetInt(SaveKeys::LevelNumber, levelNumber);
            engine::Prefs::SetInt(SaveKeys::HasPlayed, 1);
            r = world->LoadSceneNow("SampleScene");
        }
        if (!r.ok) fprintf(stderr, "restaurant bench: %s\n", r.error.c_str());
        Frames(3);
        BuyEverything();
        // The completion pad would end the level mid-measurement once the bot has saved for it: closed for good.
        if (UnlockArea* end = CompletionPad()) end->SetCanUnlock(false);
        if (tableCopies > 0) CopyTables(tableCopies);
        for (float t = 0; t < warmup; t += kDt) Frame();
    }
    ~Restaurant() {
        world.reset();
        engine::Input::SetSource(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kDt);
    }
    void Frame() {
        bot->Update(*world, *input, kDt);
        world->Step(kDt);
    }
    static UnlockArea* CompletionPad() {
        Level* level = Level::CurrentLevel.Get();
        return level && level->levelCompleteArea ? level->levelCompleteArea->unlockArea.Get() : nullptr;
    }
    void BuyEverything() {
        // Everything but the completion pad, which would end the level.
        const UnlockArea* completion = CompletionPad();
        for (int round = 0; round < 60; ++round) {
            for (UnlockArea* a : world->FindAll<UnlockArea>()) {
                auto* c = a->GetComponent<engine::Collider>();
                if (a != completion && !a->IsUnlocked() && c && c->enabled()) a->AddCoins(a->GetAmountLeft());
            }
            Frames(2);
            for (Upgradable* u : world->FindAll<Upgradable>()) {
                auto* c = u->GetComponent<engine::Collider>();
                if (u->HasUpgrade() && c && c->enabled()) u->AddCoins(u->GetAmountLeft());
            }
            Frames(40);
        }
    }
    // Copies every table `copies` times into new dining rooms beside the first, each with its own floor.
    void CopyTables(int copies) {
        Level* level = Level::CurrentLevel.Get();
        if (!level) return;
        const auto originals = level->tables;
        for (int k = 1; k <= copies; ++k) {
            const engine::Vector3 shift{0, 0, -24.0f * static_cast<float>(k)};
            engine::SceneObject* floor = world->CreateObject("BenchFloor" + std::to_string(k), &level->transform());
            floor->transform().SetPosition(shift + engine::Vector3{0, 0, -1});
            floor->AddComponent<engine::NavMeshSurface>()->size = {16, 26};
            for (const auto& h : originals) {
                Table* t = h.Get();
                if (!t) continue;
                engine::SceneObject* copy = world->Spawn(t->sceneObject(), &level->transform());
                copy->transform().SetPosition(t->transform().position() + shift);
                if (auto* table = copy->GetComponent<Table>()) level->tables.emplace_back(table);
            }
        }
        if (CustomerManager* m = CustomerManager::Instance.Get()) m->tables = level->tables;
    }
};

// The restaurant of one size, built once and kept playing across the benchmarks and repetitions of that size
// (building the 16 times larger one takes seconds). One at a time: the game reaches its world and input globally.
std::unique_ptr<Restaurant> current;
int currentTimes = 0;
Restaurant& RestaurantOfSize(int times) {
    if (!current || currentTimes != times) {
        current.reset();
        current = std::make_unique<Restaurant>(2, times - 1, 60.0f);
        currentTimes = times;
    }
    return *current;
}

// Kept out of line so that a profiler can count the game's frame and the bot's turn apart
// (valgrind --tool=callgrind --toggle-collect='*GameFrame*').
[[gnu::noinline]] void GameFrame(Restaurant& r) { r.world->Step(kDt); }
[[gnu::noinline]] void BotTurn(Restaurant& r) { r.bot->Update(*r.world, *r.input, kDt); }

// The game's frame is the measured time; the bot plays between frames so the restaurant stays busy, and its turn
// is timed on the same frames: bot_us, and with_bot_us for the two together.
void RunFrames(benchmark::State& state, int times) {
    Restaurant& r = RestaurantOfSize(times);
    using Clock = std::chrono::steady_clock;
    if (!Level::CurrentLevel) {
        state.SkipWithError("no level is playing");
        return;
    }
    auto& physics = r.world->GetSystem<engine::PhysicsWorld>();
    const int stepsBefore = physics.stepCount();
    Clock::duration bot{}, game{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        BotTurn(r);
        const auto t1 = Clock::now();
        GameFrame(r);
        const auto t2 = Clock::now();
        bot += t1 - t0;
        game += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double frames = static_cast<double>(state.iterations());
    const double botUs = std::chrono::duration<double, std::micro>(bot).count() / frames;
    state.counters["bot_us"] = botUs;
    state.counters["with_bot_us"] = botUs + std::chrono::duration<double, std::micro>(game).count() / frames;
    const Level* level = Level::CurrentLevel.Get();
    state.counters["tables"] = level ? static_cast<double>(level->tables.size()) : 0;
    state.counters["guests"] = static_cast<double>(r.world->FindAll<Customer>().size());
    state.counters["objects"] = static_cast<double>(r.world->objectCount());
    state.counters["timeScale"] = r.world->timeScale();
    state.counters["steps"] = static_cast<double>(physics.stepCount() - stepsBefore) / frames;
}

// From an empty world to the first frame in which the cook takes input, stepping frames at 1/30 s of game time.
// "seconds" is the launch time a player sees: the game time of those frames plus the real time spent computing
// them (target: at most 1.5 s; the loading scene alone waits 1 s).
void BM_LaunchToInteractive(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Prefs::ScopedStore store;
        static const bool registered = (app::RegisterAllTypes(), true);
        (void)registered;
        auto world = std::make_unique<engine::World>();
        world->GetSystem<engine::UISystem>();
        engine::Content::Install(*world, kContent);
        world->LoadSceneNow("Loading");
        int frames = 0;
        while (frames < 600) {
            world->Step(kDt);
            ++frames;
            MainPlayer* cook = MainPlayer::Instance.Get();
            if (cook && cook->sceneObject().activeInHierarchy() && Level::CurrentLevel) break;
        }
        const double compute = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds = frames * kDt + compute;
        state.counters["frames"] = frames;
        world.reset();
    }
    state.counters["seconds"] = seconds;
}

}  // namespace

// Targets: the game's frame at most 150 µs at 1x and at most 16 times that at 16x. RESTAURANT_BENCH_FRAMES fixes the
// frames per repetition (for instruction counts under callgrind); otherwise the library picks them.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* fixed = std::getenv("RESTAURANT_BENCH_FRAMES");
    const int frames = fixed ? std::atoi(fixed) : 0;
    for (int times : {1, 4, 16}) {
        const std::string name = "RestaurantFrame/" + std::to_string(times) + "x";
        auto* b = benchmark::RegisterBenchmark(name.c_str(), [times](benchmark::State& s) { RunFrames(s, times); })
                      ->Unit(benchmark::kMicrosecond)
                      ->UseManualTime()
                      ->Repetitions(5)
                      ->ReportAggregatesOnly(true);
        if (frames > 0) b->Iterations(frames);
        else b->MinTime(0.5);
    }
    benchmark::RegisterBenchmark("LaunchToInteractive", [](benchmark::State& s) {
        current.reset();
        BM_LaunchToInteractive(s);
    })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    current.reset();
    benchmark::Shutdown();
    return 0;
}
