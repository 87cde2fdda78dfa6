// The first minutes of a new player: the loading flow, the restaurant it opens, the finger and what is drawn.
#include "tests/scenarios/Scenario.h"

#include "engine/prefs/Prefs.h"
#include "flow/Level.h"
#include "player/MainPlayer.h"

namespace {

using engine::Vector3;

class StartUpScenario : public Scenario {};

// With nothing passed to Start(), the first restaurant must load straight into SampleScene.
TEST_F(StartUpScenario, AFreshStoreOpensLevelOneAndTheFingerWalksTheCook) {
    Start();
    EXPECT_EQ(world().activeSceneName(), "SampleScene");
    ASSERT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(CurrentLevel()->sceneObject().name(), "Level1(Clone)");
    ASSERT_NE(Cook(), nullptr);
    const Vector3 from = Cook()->transform().position();
    // The target is an offset from where the cook stands, so the test does not depend on the spawn
    // point: 2 along x and 1.5 along z make a walk of 2.5 units.
    const Vector3 to = from + Vector3{2, 0, 1.5f};
    EXPECT_TRUE(WalkTo(to, 10)) << "the cook did not follow the finger";
}

TEST_F(StartUpScenario, TheDrawnTextsSayWhereTheyLand) {
    Start();
    Seconds(2);
    const std::vector<app::DrawnText> texts = Texts();
    ASSERT_FALSE(texts.empty());
    int screen = 0, world = 0;
    for (const app::DrawnText& t : texts) {
        if (t.screenSpace) {
            ++screen;
        } else {
            ++world;
            // Just the texts outside screen space need a world position; the failing text is
            // printed to tell which one lacks it.
            EXPECT_TRUE(t.world.has_value()) << t.text;
        }
    }
    EXPECT_GT(screen, 0);
    EXPECT_GT(world, 0);
}

TEST_F(StartUpScenario, AStoredLevelGoesThroughTheTownToItsRestaurant) {
    // Stored levels count from zero, so 1 opens Level2.
    Start(1);
    ASSERT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(CurrentLevel()->sceneObject().name(), "Level2(Clone)");
    // No level is passed here, so the second check rests on what the store kept.
    Restart();
    ASSERT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(CurrentLevel()->sceneObject().name(), "Level2(Clone)");
}

}  // namespace
