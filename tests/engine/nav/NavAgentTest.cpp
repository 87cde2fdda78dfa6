// Agents: walking round obstacles, arriving and staying put, passing each other, failures and controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/nav/NavTestSupport.h"

using namespace engine;
using navtest::Flat;

namespace {

struct NavAgentTest : navtest::NavFixture {};

}  // namespace

TEST_F(NavAgentTest, WalksAroundAnObstacleToItsGoalAndStaysArrived) {
    Floor({0, 0, 0}, {20, 20});
    Box({0, 0.5f, 0}, {10, 1, 0.5f});  // a wall x = -5..5 between start and goal
    auto* agent = Agent({0, 0, -4});
    const Vector3 goal{0, 0, 4};
    // The path is found inside the call: hasPath is true and nothing is pending before any frame
    // has run.
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // The way round the wall's end is at least 2 × hypot(5.7, 4) ≈ 14 m.
    EXPECT_GT(agent->remainingDistance(), 13.0f);

    float travelled = 0;
    // The length walked is summed from the positions themselves, frame by frame, so it checks the
    // agent's own remainingDistance independently. The straight line would be only 8 m.
    Vector3 last = agent->transform().position();
    const bool arrived = RunUntil([&] { return agent->hasArrived(); }, 15.0f, [&] {
        const Vector3 p = agent->transform().position();
        travelled += Flat(p, last);
        last = p;
        // Never through the wall (grown by the agent's radius, less a little for the voxel rounding).
        EXPECT_FALSE(std::fabs(p.x) < 5.1f && std::fabs(p.z) < 0.4f) << p.x << "," << p.z;
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    });
    // Later checks compare against the resting place, so they make sense only if the agent got
    // there.
    ASSERT_TRUE(arrived);
    EXPECT_GT(travelled, 13.0f);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.1f);

    // Stays arrived: no creeping, no jitter, no turning.
    const Vector3 at = agent->transform().position();
    // The facing is recorded too, since an agent could hold its position and still keep turning.
    const Quaternion facing = agent->transform().rotation();
    Run(3.0f, [&] {
        EXPECT_LT((agent->transform().position() - at).magnitude(), 1e-5f);
        EXPECT_LT(Quaternion::Angle(agent->transform().rotation(), facing), 1e-3f);
        EXPECT_EQ(agent->velocity(), Vector3::zero());
        EXPECT_LT(agent->remainingDistance(), 0.1f);
        EXPECT_TRUE(agent->hasArrived());
    });
    // Arriving does not drop the path; ResetPath, Warp or disabling the agent does, as the tests
    // below show.
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavAgentTest, TwoAgentsPassEachOtherWithoutOverlap) {
    Floor({0, 0, 0}, {4, 24});  // a corridor 4 m wide
    // Both start on the centre line and head straight for each other's start, so neither can
    // arrive without giving way.
    auto* a = Agent({0, 0, -9}, 3.0f, "A");
    auto* b = Agent({0, 0, 9}, 3.0f, "B");
    ASSERT_TRUE(a->SetDestination({0, 0, 9}));
    ASSERT_TRUE(b->SetDestination({0, 0, -9}));
    // Starting from infinity makes the first measured distance the minimum.
    float closest = INFINITY;
    // Both must count as arrived in the same check, so neither may be left displaced by the other.
    const bool done = RunUntil([&] { return a->hasArrived() && b->hasArrived(); }, 20.0f, [&] {
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    });
    EXPECT_TRUE(done);
    // Bodies of radius 0.3 each: centres stay 0.6 apart (a few millimetres of solver slack).
    EXPECT_GE(closest, a->radius + b->radius - 0.01f);
    EXPECT_LT(Flat(a->transform().position(), {0, 0, 9}), 0.1f);
    EXPECT_LT(Flat(b->transform().position(), {0, 0, -9}), 0.1f);
}

TEST_F(NavAgentTest, NoWayLeavesTheAgentStandingAndOthersWalking) {
    Floor({0, 0, 0}, {10, 10});
    Floor({30, 0, 0}, {10, 10});  // an island
    auto* stuck = Agent({0, 0, 0}, 3.5f, "Stuck");
    auto* walker = Agent({-3, 0, -3}, 3.5f, "Walker");
    Log::Capture log;
    world.Step(dt);

    const struct {
        Vector3 target;
        const char* why;
    } cases[] = {
        {{30, 0, 0}, "cannot be reached"},
        {{100, 0, 0}, "no navigation mesh near"},
        {{NAN, 0, 0}, "not a finite point"},
    };
    for (const auto& c : cases) {
        // Clearing the log ties the message found below to this case and not to an earlier one.
        log.Clear();
        EXPECT_FALSE(stuck->SetDestination(c.target)) << c.why;
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
        EXPECT_FALSE(stuck->hasPath());
        EXPECT_EQ(stuck->pathStatus(), NavMeshPathStatus::PathInvalid);
        // Infinity keeps a failed request from looking like an arrival to code that compares the
        // distance with a threshold. With no request at all, the distance is 0 instead.
        EXPECT_TRUE(std::isinf(stuck->remainingDistance()));
        // Resetting between cases keeps the state left by one failure from satisfying the checks
        // of the next.
        stuck->ResetPath();
    }
    // A guest retrying every frame logs once, not every frame.
    log.Clear();
    for (int i = 0; i < 5; ++i) stuck->SetDestination({30, 0, 0});
    EXPECT_EQ(log.Count("cannot be reached"), 1);

    // The walker's straight line from (-3, -3) to (3, 3) runs through the origin, where the stuck
    // agent stands, so the two have to deal with each other.
    const Vector3 at = stuck->transform().position();
    ASSERT_TRUE(walker->SetDestination({3, 0, 3}));
    EXPECT_TRUE(RunUntil([&] { return walker->hasArrived(); }, 10.0f));
    EXPECT_LT(Flat(stuck->transform().position(), at), 0.7f);  // at most nudged aside by the walker
    // The failed state lasts through the frames of the other agent's walk; time alone does not
    // clear it.
    EXPECT_TRUE(std::isinf(stuck->remainingDistance()));

    // A later success clears the failure.
    ASSERT_TRUE(stuck->SetDestination({2, 0, 0}));
    EXPECT_EQ(stuck->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(stuck->remainingDistance(), 2.0f, 0.05f);
}

TEST_F(NavAgentTest, TargetsOffTheMeshGoToTheNearestMeshPoint) {
    Floor({0, 0, 0}, {20, 20});
    Box({0, 0.5f, 5}, {2, 1, 2});  // a table; its seat point is inside
    auto* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // destination() reports the point on the mesh that was chosen, not the one asked for. The
    // table spans z = 4..6, so its near side gives 5 - 1 - 0.4 = 3.6.
    const Vector3 dest = agent->destination();
    EXPECT_NEAR(dest.x, 0, 0.2f);
    EXPECT_NEAR(dest.z, 5 - 1 - 0.4f, 0.15f);  // the table's near edge, grown by the erosion
    EXPECT_FLOAT_EQ(dest.y, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return agent->hasArrived(); }, 10.0f)) << "left " << agent->remainingDistance();
    EXPECT_LT(Flat(agent->transform().position(), dest), 0.1f);
}

TEST_F(NavAgentTest, SpeedAccelerationAndTurningFollowTheTuning) {
    Floor({0, 0, 0}, {40, 10});
    auto* agent = Agent({-15, 0, 0}, 2.0f);
    agent->acceleration = 4.0f;
    agent->angularSpeed = 90.0f;
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));  // along +x while facing +z

    world.Step(dt);
    world.Step(dt);
    world.Step(dt);  // 0.1 s
    // 4 m/s² for 0.1 s gives 0.4 m/s.
    EXPECT_NEAR(agent->velocity().magnitude(), 0.4f, 0.05f);
    EXPECT_GT(agent->velocity().x, 0);
    const float turned = Vector3::Angle(agent->transform().forward(), Vector3::forward());
    EXPECT_GT(turned, 1.0f);
    // 90 degrees per second for 0.1 s allows 9 degrees, plus half a degree of slack.
    EXPECT_LE(turned, 9.0f + 0.5f);

    float fastest = 0;
    // Reaching 2 m/s takes 0.5 s and turning by 90 degrees takes 1 s, so both are finished after 2
    // s, while the 30 m way is still long enough that no braking has begun. The maximum is sampled
    // throughout to catch a brief overshoot that the final speed would hide.
    Run(2.0f, [&] { fastest = std::max(fastest, agent->velocity().magnitude()); });
    EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 0.05f);
    EXPECT_LE(fastest, 2.0f + 1e-3f);
    EXPECT_LT(Vector3::Angle(agent->transform().forward(), Vector3::right()), 2.0f);

    // A new speed takes effect on the next frame.
    agent->speed = 1.0f;
    Run(1.0f);
    EXPECT_NEAR(agent->velocity().magnitude(), 1.0f, 0.05f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkEarly) {
    Floor({0, 0, 0}, {30, 10});
    auto* agent = Agent({-10, 0, 0});
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return agent->hasArrived(); }, 10.0f));
    // The floor is open, so the straight distance equals the way left. The upper bound says the
    // agent got within its stopping distance, the lower one that it did not coast much further in.
    const float left = Flat(agent->transform().position(), {10, 0, 0});
    EXPECT_LE(left, 1.5f + 1e-3f);
    EXPECT_GT(left, 1.2f);
    // The remaining distance is measured to the goal itself; the stopping distance is not
    // subtracted from it.
    EXPECT_NEAR(agent->remainingDistance(), left, 0.01f);
    const Vector3 at = agent->transform().position();
    Run(1.0f);
    EXPECT_LT((agent->transform().position() - at).magnitude(), 1e-5f);

    // Already within the stopping distance: arrived at once.
    ASSERT_TRUE(agent->SetDestination(at + Vector3(1, 0, 0)));
    // The target is 1 m away and the stopping distance is 1.5 m, so this holds before any frame
    // has run.
    EXPECT_TRUE(agent->hasArrived());
}

TEST_F(NavAgentTest, IsStoppedHaltsAndResumesTheSameDestination) {
    Floor({0, 0, 0}, {30, 10});
    auto* agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    Run(1.0f);
    agent->isStopped = true;
    // The flag is acted on in a frame, so the resting place is recorded only after one step.
    world.Step(dt);
    const Vector3 at = agent->transform().position();
    Run(1.0f, [&] { EXPECT_LT((agent->transform().position() - at).magnitude(), 1e-5f); });
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // The way left is still reported while halted, which is how this state differs from ResetPath,
    // where it becomes 0.
    EXPECT_NEAR(agent->remainingDistance(), Flat(at, {10, 0, 0}), 0.02f);

    agent->isStopped = false;
    ASSERT_TRUE(RunUntil([&] { return agent->hasArrived(); }, 10.0f));
    EXPECT_LT(Flat(agent->transform().position(), {10, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, WarpAndResetPathClearTheWay) {
    Floor({0, 0, 0}, {20, 20});
    auto* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Run(0.5f);

    // Warp moves the agent within the call, so the new position is checked without a step. The
    // half second that follows shows the old goal is forgotten and does not pull the agent back.
    ASSERT_TRUE(agent->Warp({3, 0, 7}));
    EXPECT_LT(Flat(agent->transform().position(), {3, 0, 7}), 1e-4f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Run(0.5f);
    EXPECT_LT(Flat(agent->transform().position(), {3, 0, 7}), 1e-4f);

    // Off the mesh: refused, nothing moves.
    Log::Capture log;
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_TRUE(log.Contains("Warp"));
    EXPECT_LT(Flat(agent->transform().position(), {3, 0, 7}), 1e-4f);

    ASSERT_TRUE(agent->SetDestination({-5, 0, 7}));
    Run(0.5f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // One frame passes before the position is recorded, so that any movement left over from
    // walking is not counted as drift.
    world.Step(dt);
    const Vector3 at = agent->transform().position();
    Run(0.5f);
    EXPECT_LT((agent->transform().position() - at).magnitude(), 1e-5f);
}

TEST_F(NavAgentTest, DisabledAgentsStandAndWalkAgainOnceEnabled) {
    Floor({0, 0, 0}, {20, 20});
    auto* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Run(0.5f);
    agent->SetEnabled(false);
    const Vector3 at = agent->transform().position();
    Run(1.0f);
    // Compared exactly, without a tolerance: a disabled agent's transform is not written with even
    // a slightly different value.
    EXPECT_EQ(agent->transform().position(), at);
    EXPECT_FALSE(agent->hasPath());
    Log::Capture log;
    // A request made while disabled is refused with a message; it is not stored for later, so the
    // caller has to ask again once the agent is enabled.
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(log.Contains("disabled"));

    // Enabled and sent off in the same breath, as a leaving guest is.
    agent->SetEnabled(true);
    // No step lies between enabling and this call, so the agent must be able to find a path before
    // its first frame.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    EXPECT_TRUE(RunUntil([&] { return agent->hasArrived(); }, 10.0f));
    EXPECT_LT(Flat(agent->transform().position(), {-5, 0, 5}), 0.1f);
}

TEST_F(NavAgentTest, AgentsMovedByTheGameKeepTheirDestination) {
    Floor({0, 0, 0}, {20, 20});
    auto* agent = Agent({-5, 0, -5});
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    Run(0.5f);
    // Setting the transform directly is no Warp: the goal survives and the way is measured anew
    // from here. From (5, -5) to (5, 5) that is 10 m, less what one frame of walking covers.
    agent->transform().SetPosition({5, 0, -5});
    world.Step(dt);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, -5}), 0.2f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 10.0f, 0.3f);
    EXPECT_TRUE(RunUntil([&] { return agent->hasArrived(); }, 10.0f));
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 0.1f);

    // Bumped a little after arriving (by a body, say): it stays where it was pushed.
    const Vector3 bumped = agent->transform().position() + Vector3(0.2f, 0.3f, 0);
    agent->transform().SetPosition(bumped);
    Run(1.0f);
    // Flat ignores height, so the 0.3 m lift in the bump does not count here; the next check
    // covers it separately.
    EXPECT_LT(Flat(agent->transform().position(), bumped), 1e-3f);
    EXPECT_FLOAT_EQ(agent->transform().position().y, 0.0f);  // back on the floor
    EXPECT_TRUE(agent->hasArrived());
    // Pushed well off its spot: it walks back.
    agent->transform().SetPosition(agent->transform().position() + Vector3(-0.8f, 0, 0));
    // With the earlier bump of 0.2 m the agent now stands about 0.6 m from its goal. Arrival is
    // judged again during the frame, so a step is needed before it reads false.
    world.Step(dt);
    EXPECT_FALSE(agent->hasArrived());
    EXPECT_TRUE(RunUntil([&] { return agent->hasArrived(); }, 5.0f));
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 0.1f);
}

TEST_F(NavAgentTest, AWallDroppedAcrossTheWayIsWalkedAround) {
    Floor({0, 0, 0}, {20, 20});
    auto* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    // The agent is already under way on a straight path when the wall appears, so that path has to
    // be replaced.
    Run(0.5f);
    Box({0, 0.5f, 0}, {12, 1, 0.5f});  // x = -6..6, rebuilt next frame
    // This frame rebuilds the mesh before the checks against the wall begin.
    world.Step(dt);
    const bool arrived = RunUntil([&] { return agent->hasArrived(); }, 20.0f, [&] {
        const Vector3 p = agent->transform().position();
        EXPECT_FALSE(std::fabs(p.x) < 6.1f && std::fabs(p.z) < 0.4f) << p.x << "," << p.z;
    });
    EXPECT_TRUE(arrived);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 8}), 0.1f);
}

TEST_F(NavAgentTest, StandingObstaclesAreSteeredAround) {
    Floor({0, 0, 0}, {10, 24});
    // The last argument turns carving off: the mesh stays whole beneath the box and the path leads
    // straight through it, so only steering keeps the agent clear.
    auto* seated = Box({0, 0.5f, 0}, {0.6f, 1, 0.6f}, false);
    auto* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    float closest = INFINITY;
    const bool arrived = RunUntil([&] { return agent->hasArrived(); }, 15.0f, [&] {
        closest = std::min(closest, Flat(agent->transform().position(), seated->transform().position()));
    });
    EXPECT_TRUE(arrived);
    // Half the box's width plus the agent's radius, less 0.05 m of slack: 0.3 + 0.3 - 0.05 = 0.55
    // m between centres.
    EXPECT_GE(closest, 0.3f + agent->radius - 0.05f);
}

TEST_F(NavAgentTest, AgentsFarFromTheMeshSayWhy) {
    Floor({0, 0, 0}, {10, 10});
    Log::Capture log;
    auto* agent = Agent({40, 0, 40});
    world.Step(dt);
    world.Step(dt);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Two frames have passed but the message appears once, so it is not repeated every frame.
    EXPECT_EQ(log.Count("no navigation mesh within"), 1);
    // This target is on the mesh; the call fails because the agent itself is not. It is also left
    // where it stands and not pulled to the distant floor.
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_EQ(agent->transform().position(), Vector3(40, 0, 40));

    // Brought onto the mesh by the game: placed there on the next frame.
    agent->transform().SetPosition({1, 0.5f, 1});
    world.Step(dt);
    EXPECT_TRUE(agent->isOnNavMesh());
    // Placing the agent also drops it from y = 0.5 to the floor's height.
    EXPECT_FLOAT_EQ(agent->transform().position().y, 0.0f);
    EXPECT_TRUE(agent->SetDestination({0, 0, 0}));
}
