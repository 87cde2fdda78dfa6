// Item components authored in a scene file: enum names, references and the capacity rule survive loading.
#include <memory>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/ui/UiTypes.h"
#include "items/ItemPool.h"
#include "tests/items/ItemsFixture.h"

TEST_F(ItemsTest, AScenePileLoadsWithItsItemsInTheirSlots) {
    engine::RegisterUiTypes();
    auto icon = std::make_shared<engine::Sprite>();
    // The sprite is registered under the name the scene uses for it, before the scene is read. The
    // loaded item must then share this very object, not a copy.
    engine::Assets::Register<engine::Sprite>("CakeIcon", icon);
    // The fields refer to objects by path, and the stack names its items before they appear
    // further down in the text. One item gives its type by name and the other as the number 2,
    // which must load as Coin. The limit of 99 is more than the grid holds.
    const char* json = R"({"objects": [
      {"name": "Pile", "components": [
         {"type": "Stack", "fields": {"stackBase": "Pile/Base", "numRows": 2, "numCols": 2, "numHigh": 2,
                                      "maxNumItems": 99, "stackItems": ["Pile/Base/A", "Pile/Base/B"]}},
         {"type": "ItemPool", "fields": {"poolType": "Sink", "itemType": "Coin", "stack": "Pile"}}],
       "children": [{"name": "Base", "layer": "Station", "children": [
         {"name": "A", "components": [{"type": "StackItem", "fields": {"itemType": "Cooked",
            "foodType": "ChocolateCake", "icone": "CakeIcon", "height": 0.4}}]},
         {"name": "B", "components": [{"type": "StackItem", "fields": {"itemType": 2}}]}]}]}
    ]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(world, "Pile", json);
    // The loader's own message is printed on failure, since a wrong field name is hard to find
    // otherwise.
    ASSERT_TRUE(r.ok) << r.error;
    auto* stack = world.FindObject("Pile")->GetComponent<Stack>();
    auto* pool = world.FindObject("Pile")->GetComponent<ItemPool>();
    ASSERT_NE(stack, nullptr);
    // The capacity is cut down to the number of slots: 2 rows * 2 columns * 2 high = 8.
    EXPECT_EQ(stack->maxNumItems, 8);
    ASSERT_EQ(stack->Count(), 2);
    StackItem* a = stack->Items()[0];
    EXPECT_EQ(a->itemType, StackItem::ItemType::Cooked);
    EXPECT_EQ(a->foodType, FoodType::ChocolateCake);
    EXPECT_EQ(a->icone, icon);
    EXPECT_FLOAT_EQ(a->height, 0.4f);
    EXPECT_EQ(stack->Items()[1]->itemType, StackItem::ItemType::Coin);
    EXPECT_EQ(pool->poolType, ItemPool::PoolType::Sink);
    EXPECT_EQ(pool->stack.Get(), stack);

    // Laid out once before the first frame.
    Settle();
    // Item B has index 1, so it must end up at the position the stack works out for that slot.
    ExpectNear(stack->Items()[1]->transform().localPosition(), stack->GetPos(1));
}

// "Sushi" is not a known food name. The load has to fail instead of falling back to a default, and
// the message must name the field so that the author can find it.
TEST_F(ItemsTest, AnUnknownFoodNameIsALoadError) {
    const char* json = R"({"objects": [{"name": "Bad", "components": [
        {"type": "StackItem", "fields": {"foodType": "Sushi"}}]}]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(world, "Bad", json);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("foodType"), std::string::npos) << r.error;
}
