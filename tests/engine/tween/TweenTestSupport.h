// A fresh world stepped at 0.1 s per frame, for the tween tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

inline constexpr float kDt = 0.1f;
inline constexpr float kTol = 1e-4f;

struct TweenFixture : ::testing::Test {
    engine::World world;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    engine::SceneObject* Make(const char* name, engine::Vector3 position = {}, engine::Transform* parent = nullptr) {
        auto* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    int ActiveTweens() const {
        auto* s = world.FindSystem<engine::TweenSystem>();
        return s ? s->activeCount() : 0;
    }
};

// A component whose fields generic tweens drive; reading them after it is freed would be caught by ASan.
class Props : public engine::Component {
public:
    float value = 0;
    engine::Vector2 offset{};
    engine::Color tint = engine::Color::white();
    int writes = 0;
};

}  // namespace tweentest

#define EXPECT_VEC3_NEAR(actual, ex, ey, ez)                     \
    do {                                                         \
        const engine::Vector3 v_ = (actual);                     \
        EXPECT_NEAR(v_.x, (ex), tweentest::kTol) << #actual;     \
        EXPECT_NEAR(v_.y, (ey), tweentest::kTol) << #actual;     \
        EXPECT_NEAR(v_.z, (ez), tweentest::kTol) << #actual;     \
    } while (0)
