// Shared fixture for the navigation tests: a fresh world with helpers to lay out floors, boxes and agents.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace navtest {

using namespace engine;

// Builds small navigation scenes inside a fresh world per test and drives them at a fixed frame
// time. The helpers create an object, place it before adding its component, then set the
// component's fields and return it for further changes. RunUntil advances the shared world, and
// Run is built on top of it. The distance helper ignores y, so height differences between an agent
// and its goal don't count.
inline float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct NavFixture : ::testing::Test {
    World world;
    static constexpr float dt = 1.0f / 30.0f;

    NavSystem& nav() { return world.GetSystem<NavSystem>(); }

    NavMeshSurface* Floor(Vector3 center, Vector2 size) {
        auto* o = world.CreateObject("Floor");
        o->transform().SetPosition(center);
        auto* s = o->AddComponent<NavMeshSurface>();
        s->size = size;
        return s;
    }
    NavMeshObstacle* Box(Vector3 center, Vector3 size, bool carve = true) {
        auto* o = world.CreateObject("Box");
        o->transform().SetPosition(center);
        auto* b = o->AddComponent<NavMeshObstacle>();
        b->size = size;
        b->carve = carve;
        return b;
    }
    NavMeshAgent* Agent(Vector3 pos, float speed = 3.5f, const char* name = "Agent") {
        auto* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = speed;
        return a;
    }
    // Steps frames until `done` holds (checked after each frame) or `seconds` pass; `each` runs after every frame.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        // Rounds up so a part frame still runs: 0.05 s is 1.5 frames, so 2 are stepped. With zero
        // seconds no frame runs and the result is false, even if the condition already holds.
        const int frames = static_cast<int>(std::ceil(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
            // Runs before the check, so the condition can depend on what this callback has just
            // recorded.
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds, const std::function<void()>& each = {}) {
        // The condition never holds, so the full time is always stepped.
        RunUntil([] { return false; }, seconds, each);
    }
};

}  // namespace navtest
