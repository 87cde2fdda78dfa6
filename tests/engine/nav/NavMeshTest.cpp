// The walkable mesh: what it is built from, the queries on it, and when it is rebuilt.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/nav/NavTestSupport.h"

using namespace engine;
using navtest::Flat;

namespace {

struct NavMeshTest : navtest::NavFixture {};

}  // namespace

TEST_F(NavMeshTest, SamplePositionFindsNearestFloorPointOutsideCarvedBoxes) {
    Floor({0, 0, 0}, {20, 20});
    Box({0, 0.5f, 0}, {4, 1, 4});
    const float erosion = 0.4f;  // agentRadius 0.3 rounded up to whole 0.2 m cells
    struct Case {
        Vector3 point;
        float maxDistance;
        bool hit;
        float expectDistance;  // < 0: not checked
    };
    const Case cases[] = {
        {{5, 0, 5}, 0.5f, true, 0.0f},                // open floor: the point itself
        {{5, 0.3f, 5}, 0.5f, true, 0.3f},             // above the floor: straight down
        {{0, 0, 0}, 5.0f, true, 2.0f + erosion},      // inside the box: out to the grown edge
        {{0, 0, 0}, 1.0f, false, -1},                 // too far from any walkable point
        {{9.9f, 0, 0}, 0.5f, true, erosion - 0.1f},   // the floor's own edge is eroded too
        {{40, 0, 40}, 3.0f, false, -1},               // far off the level
        {{NAN, 0, 0}, 3.0f, false, -1},
        {{5, 0, 5}, 0.0f, false, -1},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(nav().SamplePosition(c.point, c.maxDistance, hit), c.hit)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.hit);
        if (c.hit && c.expectDistance >= 0) {
            EXPECT_NEAR(hit.distance, c.expectDistance, 0.12f) << c.point.x << "," << c.point.z;
            EXPECT_FLOAT_EQ(hit.position.y, 0.0f);
        }
    }
}

TEST_F(NavMeshTest, HeightsComeFromTheFloorsExactly) {
    // Neither height is a multiple of the voxel height.
    Floor({0, 1.25f, 0}, {10, 10});
    auto* ramp = Floor({0, 0, 12}, {4, 8});
    ramp->transform().SetEulerAngles({10, 0, 0});
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition({1, 1.3f, 1}, 1, hit));
    EXPECT_NEAR(hit.position.y, 1.25f, 1e-4f);
    ASSERT_TRUE(nav().SamplePosition({0, 0, 13}, 1, hit));
    // Pitched 10 degrees about x: +z goes down.
    EXPECT_NEAR(hit.position.y, -std::tan(10 * Mathf::Deg2Rad) * 1.0f, 1e-3f);
}

TEST_F(NavMeshTest, PathsGoAroundCarvedObstaclesAndStopAtGaps) {
    Floor({0, 0, 0}, {20, 20});
    Box({-1, 0.5f, 0}, {16, 1, 1});  // a wall from x = -9 to 7 across the middle
    Floor({30, 0, 0}, {10, 10});     // an island nobody can walk to

    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_GT(path.Length(), 14.0f);  // round the open end at x > 7
    for (const Vector3& c : path.corners) EXPECT_FALSE(c.x < 7 && std::fabs(c.z) < 0.5f) << c.x << "," << c.z;
    EXPECT_NEAR(Flat(path.corners.front(), {0, 0, -5}), 0, 1e-3f);
    EXPECT_NEAR(Flat(path.corners.back(), {0, 0, 5}), 0, 1e-3f);
    EXPECT_TRUE(nav().IsReachable({0, 0, -5}, {0, 0, 5}));

    // The island: a partial path that ends as near as this floor allows.
    ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.0f);
    EXPECT_FALSE(nav().IsReachable({0, 0, -5}, {30, 0, 0}));
    // Nothing near either end.
    EXPECT_FALSE(nav().CalculatePath({0, 0, -5}, {100, 0, 100}, path));
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, ChangesRebuildOncePerFrameAtTheNextQueryOrFrame) {
    Floor({0, 0, 0}, {20, 4});
    EXPECT_TRUE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    EXPECT_EQ(nav().buildCount(), 1);
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), 1);

    // A wall across the strip: the next query sees it at once.
    auto* wall = Box({0, 0.5f, 0}, {1, 1, 6});
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    EXPECT_EQ(nav().buildCount(), 2);

    // A second change in the same frame waits for the next frame.
    wall->SetEnabled(false);
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    EXPECT_EQ(nav().buildCount(), 2);
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), 3);
    EXPECT_TRUE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));

    // Many toggles within one frame: one rebuild.
    for (int i = 0; i < 5; ++i) wall->SetEnabled(i % 2 == 0);
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), 4);
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));

    // Nothing changed: no rebuild.
    world.Step(dt);
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), 4);
}

TEST_F(NavMeshTest, MovesPastTheThresholdRebuildNextFrame) {
    auto* floor = Floor({0, 0, 0}, {20, 4});
    auto* wall = Box({0, 0.5f, 0}, {1, 1, 6});
    auto* circle = Box({5, 0.5f, 0}, {1, 1, 1}, false);
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    const int builds = nav().buildCount();

    // Small moves of a carving box, and any move of a standing one, keep the mesh.
    wall->transform().SetPosition({0.05f, 0.5f, 0});
    circle->transform().SetPosition({3, 0.5f, 1});
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), builds);

    // Out of the strip: rebuilt at the next frame.
    wall->transform().SetPosition({0, 0.5f, 20});
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), builds + 1);
    EXPECT_TRUE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));

    // Switching carving off counts as a layout change; a moved floor too.
    wall->transform().SetPosition({0, 0.5f, 0});
    world.Step(dt);
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    wall->carve = false;
    world.Step(dt);
    EXPECT_TRUE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    const int before = nav().buildCount();
    floor->transform().SetPosition({0, 0, 30});
    world.Step(dt);
    EXPECT_EQ(nav().buildCount(), before + 1);
    EXPECT_FALSE(nav().IsReachable({-8, 0, 0}, {8, 0, 0}));
    EXPECT_TRUE(nav().IsReachable({-8, 0, 30}, {8, 0, 30}));
}

TEST_F(NavMeshTest, SurfacesComeAndGoWithTheirObjects) {
    auto* a = Floor({0, 0, 0}, {10, 10});
    auto* b = Floor({10, 0, 0}, {10, 10});  // touching a along x = 5
    EXPECT_TRUE(nav().IsReachable({-3, 0, 0}, {13, 0, 0}));
    b->sceneObject().SetActive(false);
    world.Step(dt);
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({13, 0, 0}, 1, hit));
    b->sceneObject().SetActive(true);
    world.Destroy(&a->sceneObject());
    world.Step(dt);  // destroyed at the end of this frame
    world.Step(dt);
    EXPECT_FALSE(nav().SamplePosition({-3, 0, 0}, 1, hit));
    EXPECT_TRUE(nav().SamplePosition({13, 0, 0}, 1, hit));
}

TEST_F(NavMeshTest, UnbuildableLayoutsLogAndLeaveNoMesh) {
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 5, hit));  // no floors at all: silent, nothing to find
    EXPECT_FALSE(nav().hasMesh());

    Log::Capture log;
    Floor({0, 0, 0}, {1000, 1000});
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 5, hit));
    EXPECT_TRUE(log.Contains("raise the cell size")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_FALSE(nav().hasMesh());

    // The same floor builds with coarser cells.
    NavSettings s = nav().settings();
    s.cellSize = 4.0f;
    nav().SetSettings(s);
    world.Step(dt);
    EXPECT_TRUE(nav().hasMesh());
}

TEST_F(NavMeshTest, FloorsNarrowerThanAnAgentLeaveNothingWalkable) {
    Log::Capture log;
    Floor({0, 0, 0}, {0.6f, 10});
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 2, hit));
    EXPECT_TRUE(log.Contains("leave no room"));
}
