// Authored paths and the path follower: progress as a fraction, stop and resume, jumps, the ends of the path.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/SplinePath.h"

using namespace engine;

namespace {

// Puts followers on authored paths and checks where they stand after known amounts of game time.
// The helpers create path and follower on separate objects, so a path can be moved or destroyed
// independently of its followers. Expected values come from simple arithmetic: speed times time
// gives metres, and metres over path length give progress from 0 to 1. Attaching a path places the
// follower at once, before any step, which several tests rely on.
struct PathFollowerTest : ::testing::Test {
    World world;
    static constexpr float dt = 1.0f / 30.0f;

    SplinePath* Path(std::vector<Vector3> points, SplinePath::Mode mode = SplinePath::Mode::Polyline,
                     bool closed = false) {
        auto* p = world.CreateObject("Road")->AddComponent<SplinePath>();
        p->points = std::move(points);
        p->mode = mode;
        p->closed = closed;
        return p;
    }
    PathFollower* Follower(SplinePath* path, float speed) {
        auto* f = world.CreateObject("Car")->AddComponent<PathFollower>();
        f->followSpeed = speed;
        f->SetPath(path);
        return f;
    }
    void Run(float seconds) {
        // The small subtraction keeps rounding from adding a frame: 3 s is 90 frames, and a
        // quotient a hair above 90 would otherwise round up to 91 and shift the expected
        // positions.
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / dt - 1e-4f)); i < n; ++i) world.Step(dt);
    }
};

}  // namespace

TEST_F(PathFollowerTest, ProgressStopResumeAndJumpAhead) {
    auto* road = Path({{0, 0, 0}, {10, 0, 0}});
    auto* car = Follower(road, 2.0f);
    EXPECT_EQ(car->progress(), 0.0f);
    EXPECT_EQ(car->transform().position(), Vector3(0, 0, 0));
    EXPECT_LT(Vector3::Angle(car->transform().forward(), Vector3::right()), 0.01f);  // faces along the road

    // 30 frames at 2 m/s cover 2 m of the 10 m road, so progress is 0.2.
    Run(1.0f);
    EXPECT_NEAR(car->progress(), 0.2f, 1e-4f);
    EXPECT_NEAR(car->transform().position().x, 2.0f, 1e-4f);

    car->Stop();
    // A stopped follower keeps its progress while the world goes on stepping.
    Run(1.0f);
    EXPECT_NEAR(car->progress(), 0.2f, 1e-4f);
    EXPECT_FALSE(car->isFollowing());

    // A jump takes effect at once, also while stopped.
    car->JumpAhead(1.0f);
    // The jump is given in metres, not as a fraction: 2 m plus 1 m is 3 m, or 0.3. No step runs in
    // between, so both progress and position must be updated inside the call.
    EXPECT_NEAR(car->progress(), 0.3f, 1e-4f);
    EXPECT_NEAR(car->transform().position().x, 3.0f, 1e-4f);

    car->Resume();
    // Half a second at 2 m/s adds 1 m to the 3 m already covered.
    Run(0.5f);
    EXPECT_NEAR(car->progress(), 0.4f, 1e-4f);
    EXPECT_NEAR(car->distance(), 4.0f, 1e-3f);

    // Game time, not real time: nothing moves while paused.
    world.SetTimeScale(0);
    Run(1.0f);
    EXPECT_NEAR(car->progress(), 0.4f, 1e-4f);
}

// Three followers share one road and start together, differing just in what they do at its end.
// The stopper keeps the default behaviour.
TEST_F(PathFollowerTest, EndBehaviours) {
    auto* road = Path({{0, 0, 0}, {10, 0, 0}});
    int stopEnds = 0, loopEnds = 0, pingEnds = 0;
    auto* stopper = Follower(road, 4.0f);
    stopper->SetOnEndReached([&](PathFollower&) { ++stopEnds; });
    auto* looper = Follower(road, 4.0f);
    looper->endBehaviour = PathFollower::EndBehaviour::Loop;
    looper->SetOnEndReached([&](PathFollower&) { ++loopEnds; });
    auto* pinger = Follower(road, 4.0f);
    pinger->endBehaviour = PathFollower::EndBehaviour::PingPong;
    pinger->SetOnEndReached([&](PathFollower&) { ++pingEnds; });

    Run(3.0f);  // 12 m on a 10 m road
    EXPECT_EQ(stopper->progress(), 1.0f);
    EXPECT_FALSE(stopper->isFollowing());
    EXPECT_EQ(stopEnds, 1);
    // The 2 m beyond the end carry over to the start, so the looper stands at 2 m instead of
    // snapping to 0.
    EXPECT_NEAR(looper->progress(), 0.2f, 1e-3f);
    EXPECT_EQ(loopEnds, 1);
    // The 2 m beyond the end are run backwards: 10 - 2 = 8 m, or 0.8.
    EXPECT_NEAR(pinger->progress(), 0.8f, 1e-3f);
    // The way back is held as a negative sign on the public speed field, so code that reads it
    // after a turn must expect values below zero.
    EXPECT_LT(pinger->followSpeed, 0);
    EXPECT_LT(Vector3::Angle(pinger->transform().forward(), Vector3::left()), 0.01f);  // turned round
    EXPECT_EQ(pingEnds, 1);

    // At the end already: more time or another jump does not end it again.
    stopper->Resume();
    Run(1.0f);
    stopper->JumpAhead(1.0f);
    EXPECT_EQ(stopEnds, 1);
    // Jumping back and driving on ends it once more.
    stopper->JumpAhead(-2.0f);
    // 10 m minus 2 m is 8 m. Leaving the end also arms the callback again, which the second count
    // below depends on.
    EXPECT_NEAR(stopper->progress(), 0.8f, 1e-4f);
    stopper->Resume();
    // 4 m of travel with 2 m left reaches the end again and stops there.
    Run(1.0f);
    EXPECT_EQ(stopEnds, 2);
}

TEST_F(PathFollowerTest, SplinesPassThroughTheirPointsAtAnEvenSpeed) {
    auto* road = Path({{0, 0, 0}, {10, 0, 5}, {20, 0, 0}, {30, 0, 10}}, SplinePath::Mode::CatmullRom);
    for (const Vector3& p : road->points) {
        // Projecting a point gives the fraction of the path nearest to it, and evaluating that
        // fraction must lead back to the point. The 2 cm tolerance leaves room for an approximate
        // projection.
        const float f = road->Project(p);
        EXPECT_LT((road->EvaluatePosition(f) - p).magnitude(), 0.02f) << p.x;
    }
    EXPECT_EQ(road->EvaluatePosition(0), Vector3(0, 0, 0));
    EXPECT_LT((road->EvaluatePosition(1) - Vector3(30, 0, 10)).magnitude(), 1e-4f);
    // The curve bends through the middle points, so it must be longer than the straight line
    // between its ends.
    EXPECT_GT(road->Length(), Vector3::Distance({0, 0, 0}, {30, 0, 10}));

    auto* car = Follower(road, 6.0f);
    Vector3 last = car->transform().position();
    float slowest = INFINITY, fastest = 0;
    // Ends because the default behaviour stops the follower at the end of the path. With looping
    // or turning back this would run forever.
    while (car->isFollowing()) {
        world.Step(dt);
        const float step = Vector3::Distance(car->transform().position(), last);
        last = car->transform().position();
        // The final step is left out because the end of the path cuts it short, which would spoil
        // the slowest value.
        if (car->isFollowing()) {
            slowest = std::min(slowest, step);
            fastest = std::max(fastest, step);
        }
    }
    // Each full step should be 6 / 30 = 0.2 m, within one percent, however the points are spaced
    // and however sharply the curve bends.
    EXPECT_GT(slowest, 6.0f * dt * 0.99f);
    EXPECT_LT(fastest, 6.0f * dt * 1.01f);
}

TEST_F(PathFollowerTest, ClosedPathsInTheirObjectsSpace) {
    auto* ring = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, SplinePath::Mode::Polyline, true);
    ring->transform().SetPosition({100, 0, 0});
    ring->transform().SetEulerAngles({0, 90, 0});  // local +x becomes world -z
    // Four sides of 10 m, counting the one that closes the ring from the last point back to the
    // first.
    EXPECT_NEAR(ring->Length(), 40.0f, 1e-3f);
    // A quarter of 40 m is the second point, local (10, 0, 0). Turned and then moved by the
    // object's transform it lands at (100, 0, -10).
    EXPECT_LT((ring->EvaluatePosition(0.25f) - Vector3(100, 0, -10)).magnitude(), 1e-3f);
    EXPECT_LT((ring->EvaluatePosition(1.25f) - ring->EvaluatePosition(0.25f)).magnitude(), 1e-3f);  // wraps

    auto* car = Follower(ring, 10.0f);
    car->endBehaviour = PathFollower::EndBehaviour::Loop;
    car->SetProgress(0.5f);
    // Half way is the third point, local (10, 0, 10), which the turn takes to (10, 0, -10) before
    // the offset of 100 is added.
    EXPECT_LT((car->transform().position() - Vector3(110, 0, -10)).magnitude(), 1e-3f);
    // 30 m of 40 m is 0.75, and 0.5 + 0.75 = 1.25.
    Run(3.0f);  // 30 m: round the corner at 1.0 to 0.25
    EXPECT_NEAR(car->progress(), 0.25f, 1e-3f);
}

TEST_F(PathFollowerTest, MissingAndDegeneratePathsDoNothingHarmful) {
    auto* lone = world.CreateObject("Car")->AddComponent<PathFollower>();
    Log::Capture log;
    lone->JumpAhead(1.0f);
    lone->SetProgress(0.5f);
    // Both calls are refused with a log line and leave progress at 0. The steps that follow must
    // cope with the missing path as well.
    EXPECT_EQ(log.Count("without a path"), 2);
    Run(0.5f);
    EXPECT_EQ(lone->progress(), 0.0f);

    // A single point gives a path of no length, where dividing distance by length has no meaning.
    // The follower goes to the point and its progress stays 0.
    auto* dot = Path({{3, 0, 3}});
    lone->SetPath(dot);
    Run(0.5f);
    EXPECT_EQ(lone->transform().position(), Vector3(3, 0, 3));
    EXPECT_EQ(lone->progress(), 0.0f);

    // The road goes away under a moving car: the car stays where it was.
    auto* road = Path({{0, 0, 0}, {10, 0, 0}});
    auto* car = Follower(road, 2.0f);
    Run(0.5f);
    world.Destroy(&road->sceneObject());
    world.Step(dt);  // gone at the end of this frame
    // Read after the frame in which the road is destroyed, since the car may still have moved
    // during that frame.
    const Vector3 at = car->transform().position();
    Run(0.5f);
    EXPECT_EQ(car->transform().position(), at);
    // Progress falls back to 0 without a path to measure against, although the position is kept.
    EXPECT_EQ(car->progress(), 0.0f);
}

TEST_F(PathFollowerTest, SpawnedCopiesKeepThePathButNotTheCallback) {
    auto* road = Path({{0, 0, 0}, {10, 0, 0}});
    auto* car = Follower(road, 2.0f);
    int ends = 0;
    car->SetOnEndReached([&](PathFollower&) { ++ends; });
    auto* copy = world.Spawn(car->sceneObject())->GetComponent<PathFollower>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->path(), road);
    // 20 m overshoots the 10 m road, so the copy ends at exactly 1. Had the callback been copied,
    // this would have raised the count.
    copy->JumpAhead(20.0f);
    EXPECT_EQ(copy->progress(), 1.0f);
    EXPECT_EQ(ends, 0);
}
