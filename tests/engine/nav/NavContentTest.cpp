// Navigation components written in content files: fields by name, and a loaded level that works at once.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavContent.h"
#include "engine/nav/PathFollower.h"
#include "tests/engine/nav/NavTestSupport.h"

using namespace engine;
using navtest::Flat;

namespace {

struct NavContentTest : navtest::NavFixture {
    // The loader looks components up by the type names in the JSON, so they must be registered
    // before a level is loaded. The fixture is built anew for each test, so this call is repeated
    // within one process.
    NavContentTest() { RegisterNavTypes(); }
};

}  // namespace

TEST_F(NavContentTest, ALoadedLevelWalksAndDrives) {
    LoadResult r = Content::LoadSceneFromJson(world, "Diner", R"({"objects": [
        {"name": "Floor", "components": [{"type": "NavMeshSurface", "fields": {"size": [20, 20]}}]},
        {"name": "Counter", "position": [0, 0.5, 0],
         "components": [{"type": "NavMeshObstacle", "fields": {"size": [10, 1, 0.5], "carve": true}}]},
        {"name": "Guest", "position": [0, 0, -4],
         "components": [{"type": "NavMeshAgent", "fields": {"speed": 5, "stoppingDistance": 0.2,
                                                            "avoidancePriority": 12}}]},
        {"name": "Road", "position": [0, 0, 20], "components": [{"type": "SplinePath",
            "fields": {"points": [[0, 0, 0], [10, 0, 0]], "mode": "Polyline"}}]},
        {"name": "Car", "components": [{"type": "PathFollower",
            "fields": {"path": "Road", "followSpeed": 2, "endBehaviour": "PingPong"}}]}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;

    auto* guest = world.FindObject("Guest")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(guest->speed, 5.0f);
    EXPECT_EQ(guest->avoidancePriority, 12);
    ASSERT_TRUE(guest->SetDestination({0, 0, 4}));
    // The counter spans x = -5..5 between start and goal, so a path that ignored it would be only
    // 8 m long. No frame has run yet: the obstacle from the file already shapes this first query.
    EXPECT_GT(guest->remainingDistance(), 13.0f);  // round the counter
    EXPECT_TRUE(RunUntil([&] { return guest->hasArrived(); }, 10.0f));
    // The bound is the stopping distance of 0.2 given in the file, which shows that the field
    // reached the agent's behaviour.
    EXPECT_LE(Flat(guest->transform().position(), {0, 0, 4}), 0.2f + 1e-3f);

    auto* car = world.FindObject("Car")->GetComponent<PathFollower>();
    // The file gives the path as an object's name; loading turns it into a pointer to that
    // object's SplinePath.
    EXPECT_EQ(car->path(), world.FindObject("Road")->GetComponent<SplinePath>());
    EXPECT_EQ(car->endBehaviour, PathFollower::EndBehaviour::PingPong);
    // The frames run for the guest's walk moved the car as well.
    EXPECT_GT(car->progress(), 0.0f);
    // The spline's points have z = 0 and the car has no position of its own, so 20 can only come
    // from the Road object: points are relative to their object.
    EXPECT_NEAR(car->transform().position().z, 20.0f, 1e-4f);
}

TEST_F(NavContentTest, BadFieldsAreRefusedWithTheirName) {
    LoadResult r = Content::LoadSceneFromJson(world, "Bad", R"({"objects": [
        {"name": "Car", "components": [{"type": "PathFollower", "fields": {"endBehaviour": "Bounce"}}]}
    ]})");
    // An unknown enum name fails the load and does not fall back to a default, and the error names
    // the field so that its writer can find it.
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("endBehaviour"), std::string::npos) << r.error;
}
