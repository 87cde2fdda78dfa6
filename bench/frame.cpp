// Cost of one frame of 10,000 updating components against a plain loop of 10,000 virtual calls (target: <= 2x).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {

constexpr int kCount = 10000;

class Spinner : public engine::Component {
public:
    void OnUpdate() override { ++ticks; }
    int ticks = 0;
};

struct Plain {
    virtual ~Plain() = default;
    virtual void OnUpdate() { ++ticks; }
    int ticks = 0;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& p : items) p->OnUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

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

}  // namespace

BENCHMARK_MAIN();
