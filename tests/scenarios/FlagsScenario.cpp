// The feature switches as the shipped levels meet them: the fluid-gameplay swap of the kitchen's doors and walls.
#include "tests/scenarios/Scenario.h"

#include <string>

#include "flags/ABTestManager.h"
#include "flags/GamePlayFluidityABManagerDoorsWalls.h"
#include "flow/Level.h"

namespace {

class FlagsScenario : public Scenario {};

// Each authored level is built with its closed kitchen wall showing and the open counter hidden; by the first
// frames the swap has turned them round, as the fluid-gameplay switch (always on) asks.
TEST_F(FlagsScenario, EveryLevelSwapsItsClosedKitchenWallForTheOpenCounter) {
    ASSERT_TRUE(ABTestManager::GameplayFluidity);
    for (int number = 0; number < 3; ++number) {
        const std::string name = "Level" + std::to_string(number + 1);
        SCOPED_TRACE(name);
        if (number == 0) {
            Start();
        } else {
            Boot next;
            next.ints = {{"levelNumber", number}, {"hasPlayed", 1}};
            Restart(next);
        }
        ASSERT_NE(CurrentLevel(), nullptr);
        ASSERT_EQ(CurrentLevel()->sceneObject().name(), name + "(Clone)");

        // The template itself: the original layout is what a level shows unless the swap runs.
        engine::SceneObject* authored = world().LoadTemplate("Levels/" + name);
        ASSERT_NE(authored, nullptr);
        engine::Transform* original = authored->transform().Find("DoorsWalls/Original");
        engine::Transform* fluid = authored->transform().Find("DoorsWalls/Fluid");
        ASSERT_TRUE(original && fluid) << "the level has no DoorsWalls/Original and DoorsWalls/Fluid";
        EXPECT_TRUE(original->sceneObject().activeSelf());
        EXPECT_FALSE(fluid->sceneObject().activeSelf());

        const std::string root = name + "(Clone)/DoorsWalls";
        auto* swap = Get<GamePlayFluidityABManagerDoorsWalls>(root);
        ASSERT_NE(swap, nullptr) << root << " carries no GamePlayFluidityABManagerDoorsWalls";
        EXPECT_EQ(swap->OriginalGroup.Get(), Find(root + "/Original"));
        EXPECT_EQ(swap->FluidGroup.Get(), Find(root + "/Fluid"));
        Seconds(1);
        ASSERT_NE(Find(root + "/Original"), nullptr);
        ASSERT_NE(Find(root + "/Fluid/Counter"), nullptr);
        EXPECT_FALSE(Find(root + "/Original")->activeInHierarchy()) << "the closed wall still stands";
        EXPECT_TRUE(Find(root + "/Fluid/Counter")->activeInHierarchy()) << "the serving counter is not there";
    }
}

}  // namespace
