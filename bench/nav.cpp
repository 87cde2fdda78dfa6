// Navigation costs on a 40 × 40 m level with 24 boxes: a path query, a mesh rebuild, a frame of 100 agents.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace {

using namespace engine;

// Tables and counters on a 6 × 4 grid, like a busy dining room.
void BuildLevel(World& world) {
    auto* floor = world.CreateObject("Floor")->AddComponent<NavMeshSurface>();
    floor->size = {40, 40};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            auto* o = world.CreateObject("Table");
            // The grid is centred on the origin: x runs from -15 to 15 in steps of 6, z from -12
            // to 12 in steps of 8.
            const float x = -15.0f + 6.0f * static_cast<float>(i), z = -12.0f + 8.0f * static_cast<float>(j);
            o->transform().SetPosition({x, 0.5f, z});
            // Angles run from 0 to 120 degrees, so most boxes are not aligned with the axes.
            o->transform().SetEulerAngles({0, 15.0f * static_cast<float>(i + j), 0});
            auto* box = o->AddComponent<NavMeshObstacle>();
            box->size = {2.5f, 1.0f, 1.5f};
            box->carve = true;
        }
}

// Braces evaluate left to right, so x is drawn before z and a given seed yields the same spots on
// each run.
Vector3 RandomSpot(XorShiftRandom& r) { return {r.Range(-19.0f, 19.0f), 0, r.Range(-19.0f, 19.0f)}; }

void BM_NavPathQuery(benchmark::State& state) {
    World world;
    BuildLevel(world);
    auto& nav = world.GetSystem<NavSystem>();
    // The mesh is built before timing starts, so the loop measures queries alone.
    nav.RebuildNow();
    XorShiftRandom random(7);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    // Pairs are drawn up front to keep random number costs out of the timing. The loop cycles
    // through them, so query 256 uses pair 0 again.
    for (int i = 0; i < 256; ++i) pairs.push_back({RandomSpot(random), RandomSpot(random)});
    NavMeshPath path;
    size_t k = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[k++ % pairs.size()];
        benchmark::DoNotOptimize(nav.CalculatePath(from, to, path));
    }
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

void BM_NavMeshRebuild(benchmark::State& state) {
    World world;
    BuildLevel(world);
    auto& nav = world.GetSystem<NavSystem>();
    for (auto _ : state) nav.RebuildNow();
    // This is read after the loop, so it reports the mesh left by the last rebuild.
    state.counters["polygons"] = static_cast<double>(nav.polygonCount());
}
BENCHMARK(BM_NavMeshRebuild)->Unit(benchmark::kMillisecond);

void BM_NavFrame100Agents(benchmark::State& state) {
    World world;
    BuildLevel(world);
    XorShiftRandom random(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto* o = world.CreateObject("Guest");
        o->transform().SetPosition(RandomSpot(random));
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    world.Step(1.0f / 30.0f);
    // Each agent gets a goal before timing starts, so the first measured frame already has work to
    // do.
    for (auto* a : agents) a->SetDestination(RandomSpot(random));
    // Goals handed out inside the loop are timed too, so the result covers both the step and the
    // new destination requests.
    for (auto _ : state) {
        world.Step(1.0f / 30.0f);
        // Keep everyone walking: a new goal for whoever arrived (a handful per frame).
        for (auto* a : agents)
            if (a->hasArrived() || !a->hasPath()) a->SetDestination(RandomSpot(random));
    }
}
BENCHMARK(BM_NavFrame100Agents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
