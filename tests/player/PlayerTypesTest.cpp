// The player folder's components load from content with the fields a scene writes.
#include "PlayerFixture.h"
#include "engine/content/Content.h"
#include "items/ItemsTypes.h"
#include "player/MobileInput.h"
#include "player/PlayerTypes.h"

namespace {

TEST_F(PlayerTest, CookLoadsFromAScene) {
    // The scene names its components by type string, so the types are registered before the text
    // is loaded.
    RegisterItemsTypes();
    RegisterPlayerTypes();
    // The stack and maxIndicator paths point at children that appear further down in the same
    // text, so loading has to resolve references to objects it has not reached yet. The first
    // names a component by its object, the second the object itself, and a null prefab must be
    // accepted.
    const std::string scene = R"({"objects": [
        {"name": "MainPlayer", "components": [
            {"type": "Player", "fields": {"stack": "MainPlayer/Stack", "pickupDelay": 0.2, "maxIndicator": "MainPlayer/Max",
                                          "spendCoinPrefab": null}},
            {"type": "MainPlayer", "fields": {"model": "MainPlayer/Max", "rollerSkateMovementSpeed": 11}},
            {"type": "MobileInput", "fields": {"screenPercent": 0.05, "showVirtualJoystick": false}},
            {"type": "JoystickManager"}],
         "children": [{"name": "Stack", "components": [{"type": "Stack"}]}, {"name": "Max"}]}]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(world, "CookScene", scene);
    ASSERT_TRUE(r.ok) << r.error;
    auto* cook = world.FindObject("MainPlayer");
    ASSERT_NE(cook, nullptr);
    auto* player = cook->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->pickupDelay, 0.2f);
    EXPECT_EQ(player->stack.Get(), cook->FindChild("Stack")->GetComponent<Stack>());
    EXPECT_EQ(player->maxIndicator.Get(), cook->FindChild("Max"));
    EXPECT_FLOAT_EQ(cook->GetComponent<MainPlayer>()->rollerSkateMovementSpeed, 11.0f);
    EXPECT_FLOAT_EQ(cook->GetComponent<MobileInput>()->screenPercent, 0.05f);
    EXPECT_FALSE(cook->GetComponent<MobileInput>()->showVirtualJoystick);
    // isMainPlayer is not among the fields written in the scene. It is checked after a step, once
    // the components have had a frame to run, while the loaded fields are checked before it.
    world.Step(0.02f);
    EXPECT_TRUE(player->isMainPlayer);
}

}  // namespace
