// Cost of the tween phase: many concurrent transform tweens, and sequences, advanced frame by frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Objects each carrying one endless yoyo move, so the count stays constant while measuring.
void BM_TransformTweens(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* o = world.CreateObject("Coin");
        DoMove(o->transform(), {static_cast<float>(i), 1, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) world.Step(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformTweens)->Arg(100)->Arg(1000)->Arg(5000);

void BM_Sequences(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < count; ++i) {
        Transform& t = world.CreateObject("Stack")->transform();
        CreateSequence()
            .Append(DoMoveY(t, 1, 0.2f))
            .Join(DoScale(t, 1.2f, 0.2f))
            .AppendCallback([&calls] { ++calls; })
            .Append(DoMoveY(t, 0, 0.2f))
            .SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) world.Step(1.0f / 30.0f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

// Creating and finishing short tweens: the churn of coin pickups.
void BM_TweenChurn(benchmark::State& state) {
    World world;
    std::vector<Transform*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(&world.CreateObject("Pickup")->transform());
    for (auto _ : state) {
        for (Transform* t : objects) DoScale(*t, 1.1f, 0.05f);
        world.Step(1.0f / 30.0f);
        world.Step(1.0f / 30.0f);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_TweenChurn);

}  // namespace

BENCHMARK_MAIN();
