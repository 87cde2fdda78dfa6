// Cost of one frame of 10,000 updating components against a plain loop of 10,000 virtual calls (target: <= 2x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/PlainLoop.h"
#include "engine/core/World.h"

namespace {

constexpr int kCount = 10000;

class Spinner : public engine::Component {
public:
    void OnUpdate() override { ++ticks; }
    int ticks = 0;
};

template <size_t Pad>
struct Plain : bench::Updatable {
    void OnUpdate() override { ++ticks; }
    int ticks = 0;
    char pad[Pad];
};

// The baseline: 10,000 small objects, one virtual call each.
template <size_t Pad>
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bench::Updatable>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<Plain<Pad>>());
    for (auto _ : state) {
        bench::UpdateAll(items);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop<4>)->Name("BM_PlainVirtualLoop");
// The same loop over objects as large as a component with a few fields, which separates the frame's own overhead
// from the cost of touching more memory per call.
BENCHMARK(BM_PlainVirtualLoop<sizeof(Spinner)>)->Name("BM_PlainVirtualLoop/ComponentSized");

void BM_WorldFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kCount; ++i) world.CreateObject("S")->AddComponent<Spinner>();
    // A 1/60 s frame takes no physics step, so the frame is the update loop plus the fixed per-frame work.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WorldFrame);

// Both loops in one process, in alternating blocks, so that a busy machine slows both alike; reports the ratio
// the target is stated in.
void BM_FrameToPlainRatio(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kCount; ++i) world.CreateObject("S")->AddComponent<Spinner>();
    std::vector<std::unique_ptr<bench::Updatable>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<Plain<4>>());
    world.Step(1.0f / 60.0f);
    constexpr int kBlock = 16;
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBlock; ++k) {
            world.Step(1.0f / 60.0f);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int k = 0; k < kBlock; ++k) {
            bench::UpdateAll(items);
            benchmark::ClobberMemory();
        }
        frames += t1 - t0;
        plain += Clock::now() - t1;
    }
    const double blocks = static_cast<double>(state.iterations()) * kBlock;
    state.counters["frame_us"] = std::chrono::duration<double, std::micro>(frames).count() / blocks;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plain).count() / blocks;
    state.counters["ratio"] = static_cast<double>(frames.count()) / static_cast<double>(plain.count());
}
BENCHMARK(BM_FrameToPlainRatio);

}  // namespace

BENCHMARK_MAIN();
