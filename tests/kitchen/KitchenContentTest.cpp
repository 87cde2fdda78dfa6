// The kitchen's content fields: a station scene authored as JSON loads, links its templates and runs.
#include "engine/content/Content.h"
#include "items/ItemsTypes.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/KitchenTypes.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "tests/kitchen/KitchenFixture.h"

namespace {

// Loads a small kitchen written as JSON and checks that its fields, references and templates
// arrive in working stations. The component types are registered first, then the item and food
// files are added, then the scene is loaded, because each step relies on names supplied by the one
// before. The test reads the linked components after one frame and then runs the scene for six
// seconds to see cups and raw items move.
class KitchenContentTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        // Type names in the JSON, such as StackItem and Cooker, are resolved through these
        // registrations, so they must come before any loading.
        RegisterItemsTypes();
        RegisterKitchenTypes();
    }
};

// Each pair is a file path and its content. References elsewhere leave out the extension: the food
// link Foods/Fish means Foods/Fish.json.
const char* kFiles[][2] = {
    {"Foods/Fish.json", R"({"root": {"name": "Fish", "components": [{"type": "Food", "fields": {"foodType": "Fish"}}]}})"},
    {"Items/Fish.json", R"({"root": {"name": "Fish", "components": [
        {"type": "StackItem", "fields": {"itemType": "Cooked", "foodType": "Fish", "height": 0.4}},
        {"type": "FoodLinker", "fields": {"food": "Foods/Fish"}}]}})"},
    {"Items/RawFish.json", R"({"root": {"name": "RawFish", "components": [{"type": "StackItem", "fields": {"itemType": "Raw"}}]}})"},
};

// Objects refer to each other by full path from the scene root, such as FishPad/Cooker/Raw, so
// renaming or moving one means changing every path through it. DropOff is listed after the truck
// that points to it, so references may also run forward.
const char* kScene = R"({"objects": [
  {"name": "FishPad", "children": [
    {"name": "Cooker", "components": [{"type": "Cooker", "fields": {
        "level": 1, "rawStack": "FishPad/Cooker/Raw", "cookedStack": "FishPad/Cooker/Cooked",
        "startPos": "FishPad/Cooker/Start", "cookedItemPrefab": "Items/Fish", "rawItemPrefab": "Items/RawFish",
        "rawStackLevelMax": [4, 6], "cookedStackLevelMax": [3, 7]}}],
     "children": [
       {"name": "Raw", "position": [2, 0, 2], "components": [{"type": "Stack", "fields": {"numHigh": 5}}]},
       {"name": "Cooked", "position": [2, 0, -4], "components": [{"type": "Stack", "fields": {"numHigh": 5}}]},
       {"name": "Start", "position": [0, 0, 1.5]}]}]},
  {"name": "SodaPad", "children": [
    {"name": "Machine", "components": [{"type": "DrinkMachine", "fields": {
        "filledStack": "SodaPad/Machine/Cups", "filledItemPrefab": "Items/Fish", "timeBetweenItems": 2.5,
        "filledStackLevelMax": [2]}}],
     "children": [{"name": "Cups", "components": [{"type": "Stack", "fields": {"numHigh": 4}}]}]}]},
  {"name": "Truck1", "position": [0, 0, 20], "components": [{"type": "Truck", "fields": {
      "rawStack": "Truck1/Load", "unloadedRawStack": "DropOff", "rawItemPrefab": "Items/RawFish",
      "capacity": 4, "moveSpeed": 0.2, "unloadDelay": 0.5, "shakeAmount": 0.01, "truckBody": "Truck1",
      "unloaderTarget": "DropOff"}}],
   "children": [{"name": "Load", "components": [{"type": "Stack", "fields": {"numHigh": 10}}]}]},
  {"name": "DropOff", "components": [{"type": "Stack", "fields": {"numHigh": 8}}]},
  {"name": "Worker", "components": [{"type": "Unloader", "fields": {"stackUpgradeSizes": [3, 5], "upgradeSpeeds": [2, 2.5]}}]}
]})";

TEST_F(KitchenContentTest, AuthoredStationsLoadAndRun) {
    std::map<std::string, std::string> files;
    for (auto& f : kFiles) files[f[0]] = f[1];
    // Added before the scene, whose stations name these files as their item prefabs.
    ASSERT_TRUE(engine::Content::AddFiles(*world, files).ok);
    engine::LoadResult r = engine::Content::LoadSceneFromJson(*world, "Kitchen", kScene);
    ASSERT_TRUE(r.ok) << r.error;
    Frames(1);

    auto* cooker = world->FindFirst<Cooker>();
    ASSERT_NE(cooker, nullptr);
    EXPECT_EQ(cooker->level, 1);
    // Level 1 selects the second entry of each list, 6 from [4, 6] and 7 from [3, 7], in place of
    // the authored height of 5.
    EXPECT_EQ(cooker->rawStack->maxNumItems, 6);
    EXPECT_EQ(cooker->cookedStack->maxNumItems, 7);
    // The height comes from the Items/Fish template, which shows that the prefab link was
    // followed.
    EXPECT_FLOAT_EQ(cooker->cookedStack->itemHeight, 0.4f);
    ASSERT_NE(cooker->GetFood(), nullptr);
    EXPECT_EQ(cooker->GetFood()->foodType, FoodType::Fish);

    auto* machine = world->FindFirst<DrinkMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_FLOAT_EQ(machine->timeBetweenItems, 2.5f);
    // The machine has no authored level and gets the first list entry, which lowers its capacity
    // from 4 to 2.
    EXPECT_EQ(machine->filledStack->maxNumItems, 2);
    // Both stations reach Foods/Fish through the same item, and comparing pointers proves that it
    // is shared and not loaded twice.
    EXPECT_EQ(machine->GetFood(), cooker->GetFood()) << "one record per food";

    auto* truck = world->FindFirst<Truck>();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->capacity, 4);
    // The truck starts with its capacity of 4 items, although its stack has room for 10.
    EXPECT_EQ(truck->rawStack->Count(), 4);
    EXPECT_EQ(truck->unloaderTarget.Get(), &world->FindObject("DropOff")->transform());

    auto* worker = world->FindFirst<Unloader>();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->stackUpgradeSizes, (std::vector<int>{3, 5}));

    Seconds(6);
    // At 2.5 seconds a cup, the two cups arrive at about 2.5 and 5 seconds and fill the stack.
    EXPECT_EQ(machine->filledStack->Count(), 2);
    // Only a lower bound is checked, so the truck's timing can be tuned without breaking the test.
    EXPECT_GT(truck->unloadedRawStack->Count(), 0);
}

}  // namespace
