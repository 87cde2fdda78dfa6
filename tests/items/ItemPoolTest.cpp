// The base item pool: sources hand out their kind, sinks refuse once their stack is full.
#include "items/ItemPool.h"

#include "tests/items/ItemsFixture.h"

using ItemType = StackItem::ItemType;

class ItemPoolTest : public ItemsTest {
protected:
    // The stack may be null, which gives a pool that holds nothing.
    ItemPool* MakePool(ItemPool::PoolType type, ItemType kind, Stack* stack) {
        engine::SceneObject* obj = world.CreateObject("Pool");
        auto* pool = obj->AddComponent<ItemPool>();
        pool->poolType = type;
        pool->itemType = kind;
        pool->stack = stack;
        return pool;
    }
};

// The search runs from the top and skips items of another kind. The raw item on top is passed
// over, so the upper cooked item comes out first and then the lower one. The third call finds no
// match, returns null and leaves the raw item in place.
TEST_F(ItemPoolTest, AFullSourceStillHandsOutItsTopmostItemOfItsKind) {
    Stack* s = MakeStack(1, 1, 3);
    StackItem* lowCooked = MakeItem(ItemType::Cooked);
    StackItem* highCooked = MakeItem(ItemType::Cooked);
    StackItem* raw = MakeItem(ItemType::Raw);
    for (StackItem* it : {lowCooked, highCooked, raw}) ASSERT_TRUE(s->AddItem(it));
    ItemPool* source = MakePool(ItemPool::PoolType::Source, ItemType::Cooked, s);
    EXPECT_EQ(source->Count(), 3);
    EXPECT_EQ(source->MaxCount(), 3);

    EXPECT_EQ(source->TakeItem(), highCooked);
    EXPECT_EQ(source->TakeItem(), lowCooked);
    EXPECT_EQ(source->TakeItem(), nullptr);  // only raw left
    EXPECT_EQ(source->Count(), 1);
}

// The stack has room for two, and room is the sole test. The third item is refused although its
// kind matches, and the count stays at 2.
TEST_F(ItemPoolTest, AFullSinkRefusesAnyItem) {
    Stack* s = MakeStack(1, 1, 2);
    ItemPool* sink = MakePool(ItemPool::PoolType::Sink, ItemType::Raw, s);
    StackItem* first = MakeItem(ItemType::Raw);
    EXPECT_TRUE(sink->CanAddItem(first));
    EXPECT_TRUE(sink->AddItem(first));
    // The base pool does not look at the item: a cooked one fits while there is room.
    StackItem* cooked = MakeItem(ItemType::Cooked);
    EXPECT_TRUE(sink->CanAddItem(cooked));
    EXPECT_TRUE(sink->AddItem(cooked));

    StackItem* extra = MakeItem(ItemType::Raw);
    EXPECT_FALSE(sink->CanAddItem(extra));
    EXPECT_FALSE(sink->AddItem(extra));
    EXPECT_EQ(sink->Count(), 2);
}

// Without a stack both counts are zero, adding is refused and taking returns null. The closing
// frame checks that the pool's own update also copes with the missing stack.
TEST_F(ItemPoolTest, APoolWithoutAStackNeitherTakesNorGives) {
    ItemPool* pool = MakePool(ItemPool::PoolType::Sink, ItemType::Raw, nullptr);
    StackItem* item = MakeItem(ItemType::Raw);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->MaxCount(), 0);
    EXPECT_FALSE(pool->CanAddItem(item));
    EXPECT_FALSE(pool->AddItem(item));
    EXPECT_EQ(pool->TakeItem(), nullptr);
    Frame();
}
