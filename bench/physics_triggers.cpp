// Trigger detection cost per collider for 200, 2,000 and 20,000 colliders spread at a constant density.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// A level-like mix on a square lattice of 3-unit cells: a quarter static trigger zones, half kinematic bodies with
// a sphere (every other one inside a zone), a quarter static walls. Bodies shuffle each step, so pairs enter, stay
// and exit.
void TriggerDetection(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n) / 4.0f)));
    std::vector<Transform*> bodies;
    int made = 0;
    for (int cell = 0; made < n; ++cell) {
        const float x = static_cast<float>(cell % side) * 3.0f, z = static_cast<float>(cell / side) * 3.0f;
        SceneObject* zone = world.CreateObject("zone");
        zone->transform().SetPosition({x, 1, z});
        zone->AddComponent<BoxCollider>(Vector3{2, 2, 2})->isTrigger = true;
        ++made;
        for (int k = 0; k < 2 && made < n; ++k, ++made) {
            SceneObject* b = world.CreateObject("body");
            b->transform().SetPosition({x + (k == 0 ? 0.0f : 1.5f), 1, z + 1.5f * static_cast<float>(k)});
            b->AddComponent<Rigidbody>()->isKinematic = true;
            b->AddComponent<SphereCollider>(0.4f);
            bodies.push_back(&b->transform());
        }
        if (made < n) {
            SceneObject* wall = world.CreateObject("wall");
            wall->transform().SetPosition({x + 1.5f, 1, z - 1.2f});
            wall->AddComponent<BoxCollider>(Vector3{1, 2, 0.4f});
            ++made;
        }
    }
    int tick = 0;
    for (auto _ : state) {
        const float shift = (tick++ % 2 == 0) ? 0.6f : -0.6f;
        for (Transform* t : bodies) t->Translate({shift, 0, 0});
        physics.PhysicsStep(0.02f);
    }
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["pairs"] = static_cast<double>(physics.overlapPairCount());
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(TriggerDetection)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
