// One-shot effect copies go away on their own, counted from their first frame, templates never.
#include "util/DestroyAfter.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(DestroyAfterTest, TheCopyGoesAfterItsTimeAndTheTemplateStays) {
    engine::World world;
    world.RegisterTemplate("Effects/Puff", [](engine::World&, engine::SceneObject& root) {
        root.AddComponent<DestroyAfter>()->seconds = 0.5f;
        return engine::LoadResult{};
    });
    engine::SceneObject* original = world.LoadTemplate("Effects/Puff");
    world.Advance(1.0f, 0.1f);  // a template never runs, so it never starts its clock
    engine::Handle<engine::SceneObject> copy(world.Spawn(*original));
    world.Advance(0.4f, 0.1f);
    EXPECT_TRUE(copy);
    world.Advance(0.3f, 0.1f);
    EXPECT_FALSE(copy);
    EXPECT_NE(world.LoadTemplate("Effects/Puff"), nullptr);
}
