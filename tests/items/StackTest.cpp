// Stack layout, adding, every search and removal, the slot move and the collider blink.
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "items/StackCount.h"
#include "tests/items/ItemsFixture.h"

using ItemType = StackItem::ItemType;

namespace {

// These tests drive a stack through its public calls and check the slot positions, the item list,
// the parenting and the colliders that result. A test builds its stack and items through the
// fixture, adds or removes items, then steps the world, because the list changes inside the call
// while the move into a slot runs over later frames. Checks made before a step therefore see the
// immediate effect, and checks after Settle see the resting layout. One table feeds the slot
// arithmetic and another the searches; the remaining tests cover refusals, destroyed items and the
// fill label.
struct SlotCase {
    int rows, cols, high;
    float width, height, length;
    int n;
    engine::Vector3 expected;
};

// Read n as layer = n / (rows * cols), then row and column from the remainder, with columns and
// rows centred on the base. For 3 x 1 and n = 5: layer 5 / 3 = 1 gives y = 0.4, and remainder 2 is
// the last row, one length behind the middle, so z = -0.8. An even count has no middle slot, hence
// the half steps of 0.325.
const SlotCase kSlots[] = {
    // 2 x 2, all 0.65: +x within a row, then -z row by row, then up.
    {2, 2, 3, 0.65f, 0.65f, 0.65f, 0, {-0.325f, 0, 0.325f}},
    {2, 2, 3, 0.65f, 0.65f, 0.65f, 1, {0.325f, 0, 0.325f}},
    {2, 2, 3, 0.65f, 0.65f, 0.65f, 2, {-0.325f, 0, -0.325f}},
    {2, 2, 3, 0.65f, 0.65f, 0.65f, 3, {0.325f, 0, -0.325f}},
    {2, 2, 3, 0.65f, 0.65f, 0.65f, 4, {-0.325f, 0.65f, 0.325f}},
    // Three columns: the middle one is on the base.
    {1, 3, 2, 0.65f, 0.65f, 0.65f, 1, {0, 0, 0}},
    {1, 3, 2, 0.65f, 0.65f, 0.65f, 5, {0.65f, 0.65f, 0}},
    // Three rows, other sizes per axis.
    {3, 1, 2, 0.5f, 0.4f, 0.8f, 0, {0, 0, 0.8f}},
    {3, 1, 2, 0.5f, 0.4f, 0.8f, 1, {0, 0, 0}},
    {3, 1, 2, 0.5f, 0.4f, 0.8f, 5, {0, 0.4f, -0.8f}},
    // The default single column.
    {1, 1, 5, 0.65f, 0.65f, 0.65f, 3, {0, 1.95f, 0}},
};

}  // namespace

// The sizes are set after creation and no frame is stepped, so GetPos has to work from the current
// field values and not from anything stored at creation.
TEST_F(ItemsTest, SlotPositionsFollowRowsColumnsAndLayers) {
    for (const SlotCase& c : kSlots) {
        Stack* s = MakeStack(c.rows, c.cols, c.high);
        s->itemWidth = c.width;
        s->itemHeight = c.height;
        s->itemLength = c.length;
        ExpectNear(s->GetPos(c.n), c.expected,
                   std::to_string(c.rows) + "x" + std::to_string(c.cols) + " n=" + std::to_string(c.n));
    }
}

// The product rows * cols * high is what counts: 2 * 3 * 4 = 24. MakeStack sets the three fields
// inside a batch, so they are already in place when the stack computes its capacity.
TEST_F(ItemsTest, CapacityIsRecomputedWhenTheObjectIsCreated) {
    Stack* s = MakeStack(2, 3, 4);
    EXPECT_EQ(s->maxNumItems, 24);
    EXPECT_EQ(MakeStack(1, 1, 5)->maxNumItems, 5);
}

TEST_F(ItemsTest, AddedItemsTravelIntoTheirSlotsUnderTheBase) {
    Stack* s = MakeStack(2, 2, 3);
    engine::Transform& base = *s->stackBase.Get();
    std::vector<StackItem*> items;
    // Five items in a 2 x 2 layout fill the first layer and put the last item, index 4, at the
    // start of the second, so the loop also covers the step upwards.
    for (int i = 0; i < 5; ++i) {
        StackItem* item = MakeItem(ItemType::Raw);
        // The start position and rotation differ from the slot's, so a skipped move or a rotation
        // left as it was would show up in the checks below.
        item->transform().SetPosition({5, 0, 5});
        item->transform().SetEulerAngles({0, 90, 0});
        ASSERT_TRUE(s->AddItem(item));
        items.push_back(item);
    }
    // Re-parented with the world position kept, so it visibly travels.
    ExpectNear(items[4]->transform().position(), {5, 0, 5});
    EXPECT_EQ(items[4]->transform().parent(), &base);
    EXPECT_EQ(items[4]->sceneObject().layerName(), "StackLayer");
    // The rotation snaps to the base inside AddItem, before any frame has run; only the position
    // is animated.
    EXPECT_EQ(items[4]->transform().localRotation(), engine::Quaternion::identity());
    // Two frames are about 0.067 s, which is still inside the slot move. Settle then adds six
    // frames, enough for it to finish.
    Frame(2);
    EXPECT_TRUE(items[4]->IsMovingToSlot());
    Settle();
    for (int i = 0; i < 5; ++i) ExpectNear(items[i]->transform().localPosition(), s->GetPos(i), "item " + std::to_string(i));
    EXPECT_EQ(s->Count(), 5);
}

// Each item's height offset is the sum of the heights below it, not n times a common height: 0,
// then 0.4, then 0.4 + 0.9 = 1.3. The top item's own 0.3 never enters a position. Without the
// bottom item the sums become 0 and 0.9.
TEST_F(ItemsTest, SingleStackPilesItemsByTheirOwnHeights) {
    auto* s = MakeStack<SingleStack>(1, 1, 5);
    const float heights[] = {0.4f, 0.9f, 0.3f};
    std::vector<StackItem*> items;
    for (float h : heights) {
        items.push_back(MakeItem(ItemType::Cooked, FoodType::Cake, "Cake", h));
        ASSERT_TRUE(s->AddItem(items.back()));
    }
    Settle();
    ExpectNear(items[0]->transform().localPosition(), {0, 0, 0});
    ExpectNear(items[1]->transform().localPosition(), {0, 0.4f, 0});
    ExpectNear(items[2]->transform().localPosition(), {0, 1.3f, 0});
    // Taking the bottom one drops the others onto the new sums.
    s->RemoveItem(items[0]);
    Settle();
    ExpectNear(items[1]->transform().localPosition(), {0, 0, 0});
    ExpectNear(items[2]->transform().localPosition(), {0, 0.9f, 0});
}

TEST_F(ItemsTest, AFullStackRefusesAndLeavesTheItemUntouched) {
    Stack* s = MakeStack(1, 1, 2);
    ASSERT_TRUE(s->AddItem(MakeItem(ItemType::Raw)));
    ASSERT_TRUE(s->AddItem(MakeItem(ItemType::Raw)));
    EXPECT_TRUE(s->IsFull());

    engine::SceneObject* holder = world.CreateObject("Holder");
    StackItem* extra = MakeItem(ItemType::Raw);
    // A parent, offset and layer of its own give the refused item a state that a partly done add
    // would overwrite.
    extra->transform().SetParent(&holder->transform(), false);
    extra->transform().SetLocalPosition({1, 2, 3});
    extra->sceneObject().SetLayer("Other");
    EXPECT_FALSE(s->AddItem(extra));
    EXPECT_EQ(extra->transform().parent(), &holder->transform());
    ExpectNear(extra->transform().localPosition(), {1, 2, 3});
    EXPECT_EQ(extra->sceneObject().layerName(), "Other");
    // An accepted item has its collider switched off at once, so a collider still on shows that
    // the refusal comes before the slot move is started.
    EXPECT_TRUE(ColliderOn(extra));
    EXPECT_EQ(s->Count(), 2);
}

TEST_F(ItemsTest, ALoweredCapacityKeepsTheStackFullUntilItShrinks) {
    Stack* s = MakeStack(1, 1, 5);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(s->AddItem(MakeItem(ItemType::Raw)));
    // Lowering the limit evicts nothing: the stack now holds 4 with room for 2. IsFull must
    // therefore treat a count above the limit as full, not only an equal one. Three removals bring
    // the count to 1, the first value below 2.
    s->maxNumItems = 2;
    EXPECT_TRUE(s->IsFull());
    EXPECT_FALSE(s->AddItem(MakeItem(ItemType::Raw)));
    s->RemoveTopItem();
    s->RemoveTopItem();
    s->RemoveTopItem();
    EXPECT_FALSE(s->IsFull());
}

TEST_F(ItemsTest, EverySearchAndRemovalFindsTheRightItem) {
    // Bottom to top: raw burger, cooked fries, raw pizza.
    struct Case {
        const char* what;
        std::function<StackItem*(Stack&)> op;
        // Indexes the three items in the order they were added, so 0 is the bottom and 2 the top.
        int expectedIndex;  // -1: none
        bool removes;
    };
    const std::vector<Case> cases = {
        {"RemoveItemOfType(Raw) takes the top raw", [](Stack& s) { return s.RemoveItemOfType(ItemType::Raw); }, 2, true},
        {"RemoveItemOfType(Cooked)", [](Stack& s) { return s.RemoveItemOfType(ItemType::Cooked); }, 1, true},
        {"RemoveItemOfType(Coin) finds none", [](Stack& s) { return s.RemoveItemOfType(ItemType::Coin); }, -1, false},
        {"RemoveBottomItemOfType(Raw) takes the bottom raw",
         [](Stack& s) { return s.RemoveBottomItemOfType(ItemType::Raw); }, 0, true},
        {"RemoveBottomItemOfType(Cooked) looks past another kind at the bottom",
         [](Stack& s) { return s.RemoveBottomItemOfType(ItemType::Cooked); }, 1, true},
        {"RemoveTopItem", [](Stack& s) { return s.RemoveTopItem(); }, 2, true},
        {"RemoveItemOfFoodType(Fries)", [](Stack& s) { return s.RemoveItemOfFoodType(FoodType::Fries); }, 1, true},
        {"RemoveItemOfFoodType(Steak) finds none",
         [](Stack& s) { return s.RemoveItemOfFoodType(FoodType::Steak); }, -1, false},
        {"PeekItemOfFoodType(Burger) removes nothing",
         [](Stack& s) { return s.PeekItemOfFoodType(FoodType::Burger); }, 0, false},
        {"PeekItemOfFoodType(Taco) finds none", [](Stack& s) { return s.PeekItemOfFoodType(FoodType::Taco); }, -1, false},
    };
    // A fresh stack for each case keeps one removal from shifting the indexes the next case relies
    // on. No frame is stepped, so the searches have to work on items that are still travelling.
    for (const Case& c : cases) {
        Stack* s = MakeStack(1, 1, 5);
        std::vector<StackItem*> items = {MakeItem(ItemType::Raw, FoodType::Burger),
                                         MakeItem(ItemType::Cooked, FoodType::Fries),
                                         MakeItem(ItemType::Raw, FoodType::Pizza)};
        for (StackItem* it : items) ASSERT_TRUE(s->AddItem(it));
        engine::Transform* base = s->stackBase.Get();

        StackItem* got = c.op(*s);
        EXPECT_EQ(got, c.expectedIndex < 0 ? nullptr : items[static_cast<size_t>(c.expectedIndex)]) << c.what;
        EXPECT_EQ(s->Count(), c.removes ? 2 : 3) << c.what;
        if (got) {
            // Handed back still under the base, never destroyed.
            EXPECT_EQ(got->transform().parent(), base) << c.what;
            EXPECT_FALSE(got->sceneObject().IsDestroying()) << c.what;
        }
        // Comparing the whole list, not just its size, shows that the right item left and that the
        // others kept their order from bottom to top.
        if (c.removes) {
            std::vector<StackItem*> rest;
            for (StackItem* it : items)
                if (it != got) rest.push_back(it);
            EXPECT_EQ(s->Items(), rest) << c.what;
        }
    }
}

// The result runs opposite to the order of adding, with the cooked item between the two raw ones
// left out. These queries only read, so the count is still 3 at the end.
TEST_F(ItemsTest, TypeQueriesListTheTopmostFirst) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* bottomRaw = MakeItem(ItemType::Raw);
    StackItem* cooked = MakeItem(ItemType::Cooked);
    StackItem* topRaw = MakeItem(ItemType::Raw);
    for (StackItem* it : {bottomRaw, cooked, topRaw}) s->AddItem(it);
    EXPECT_EQ(s->GetAllOfType(ItemType::Raw), (std::vector<StackItem*>{topRaw, bottomRaw}));
    EXPECT_TRUE(s->GetAllOfType(ItemType::Coin).empty());
    EXPECT_TRUE(s->HasItemOfType(ItemType::Cooked));
    EXPECT_FALSE(s->HasItemOfType(ItemType::Coin));
    EXPECT_EQ(s->Count(), 3);
}

TEST_F(ItemsTest, AnEmptyStackHandsOutNothing) {
    Stack* s = MakeStack(1, 1, 5);
    EXPECT_EQ(s->RemoveItemOfType(ItemType::Raw), nullptr);
    EXPECT_EQ(s->RemoveBottomItemOfType(ItemType::Raw), nullptr);
    EXPECT_EQ(s->RemoveTopItem(), nullptr);
    EXPECT_EQ(s->RemoveItemOfFoodType(FoodType::Burger), nullptr);
    EXPECT_EQ(s->PeekItemOfFoodType(FoodType::Burger), nullptr);
    // This item was never added. Removing it must be a quiet no-op that leaves the count at 0, not
    // a step below it.
    s->RemoveItem(MakeItem(ItemType::Raw));
    EXPECT_EQ(s->Count(), 0);
}

TEST_F(ItemsTest, RemovalReLaysTheRestExceptForTheTopItem) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* a = MakeItem(ItemType::Raw);
    StackItem* b = MakeItem(ItemType::Raw);
    StackItem* c = MakeItem(ItemType::Raw);
    for (StackItem* it : {a, b, c}) s->AddItem(it);
    Settle();

    // The top item leaves without the others moving or blinking.
    s->RemoveTopItem();
    // These checks run straight after the call, without a frame, because a re-lay switches
    // colliders off at once and would already be visible here.
    EXPECT_TRUE(ColliderOn(a));
    EXPECT_TRUE(ColliderOn(b));
    EXPECT_FALSE(b->IsMovingToSlot());

    // Any other removal sends the rest to their new slots.
    s->RemoveItem(a);
    // With the bottom item gone, b drops from slot 1 to slot 0, so it gets a new move and loses
    // its collider until that move ends.
    EXPECT_FALSE(ColliderOn(b));
    Settle();
    ExpectNear(b->transform().localPosition(), s->GetPos(0));
    EXPECT_TRUE(ColliderOn(b));
}

// The steps bracket the switch-on delay: two frames after a move starts the collider is still off,
// and four frames after it is on. The second add comes at frame 2, so at frame 4 the first delay
// has run out but the newer one has not. A leftover switch-on from the first move would turn the
// collider on too early there.
TEST_F(ItemsTest, TheColliderIsOffForTheWholeSlotMove) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* a = MakeItem(ItemType::Raw);
    s->AddItem(a);
    EXPECT_FALSE(ColliderOn(a));
    Frame(2);  // 0.067 s
    EXPECT_FALSE(ColliderOn(a));
    // A second add re-lays `a` mid-move: its collider waits for the newer move, not the first one.
    s->AddItem(MakeItem(ItemType::Raw));
    Frame(2);  // 0.133 s: past the first switch-on time
    EXPECT_FALSE(ColliderOn(a));
    Frame(2);  // 0.2 s: the second move is over
    EXPECT_TRUE(ColliderOn(a));
}

TEST_F(ItemsTest, ItemsAlreadyInTheirSlotsStillBlink) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* a = MakeItem(ItemType::Raw);
    s->AddItem(a);
    Settle();
    // Confirms the collider came back on after the first move; otherwise the check for it being
    // off below could pass without a second blink.
    ASSERT_TRUE(ColliderOn(a));
    // The new item takes slot 1 and slot 0 stays where it is, yet the add lays out the whole stack
    // again, so `a` gets a move of zero distance.
    s->AddItem(MakeItem(ItemType::Raw));
    EXPECT_FALSE(ColliderOn(a));
    EXPECT_TRUE(a->IsMovingToSlot());
}

TEST_F(ItemsTest, ANewSlotMoveSupersedesTheRunningOne) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* bottom = MakeItem(ItemType::Raw);
    StackItem* top = MakeItem(ItemType::Raw);
    s->AddItem(bottom);
    s->AddItem(top);
    // One frame leaves the first move unfinished, so the removal below has a running tween to
    // replace. If the old one were kept, KillTweens would report 2.
    Frame();
    s->RemoveItem(bottom);
    // Only the newest move is left running on the item.
    EXPECT_EQ(engine::KillTweens(top->transform()), 1);
}

TEST_F(ItemsTest, ADestroyedItemLeavesTheStack) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* a = MakeItem(ItemType::Raw);
    StackItem* b = MakeItem(ItemType::Cooked);
    s->AddItem(a);
    s->AddItem(b);
    world.Destroy(&a->sceneObject());
    // The count is read only after a frame, so the test does not depend on the item leaving the
    // list within the Destroy call itself.
    Frame();
    EXPECT_EQ(s->Count(), 1);
    EXPECT_EQ(s->RemoveBottomItemOfType(ItemType::Cooked), b);
    EXPECT_EQ(s->Count(), 0);
}

TEST_F(ItemsTest, BadAddsAreRefusedWithALogLine) {
    Stack* s = MakeStack(1, 1, 5);
    StackItem* a = MakeItem(ItemType::Raw);
    // Capturing begins before the first add, so both refusals, the null item and the duplicate,
    // are counted. The accepted add in between must not log a line with this text, or the total
    // would be 3.
    engine::Log::Capture log;
    EXPECT_FALSE(s->AddItem(nullptr));
    ASSERT_TRUE(s->AddItem(a));
    EXPECT_FALSE(s->AddItem(a));
    EXPECT_EQ(s->Count(), 1);
    EXPECT_EQ(log.Count("Stack on 'Stack'"), 2);
}

TEST_F(ItemsTest, ZeroColumnsAreLaidOutAsOneWithALogLine) {
    // The capture has to exist before MakeStack, because the complaint is logged while the stack
    // is being created.
    engine::Log::Capture log;
    Stack* s = MakeStack(0, 0, 3);
    EXPECT_TRUE(log.Contains("numCols 0"));
    // The capacity still uses the raw fields, 0 * 0 * 3 = 0, while the layout treats the stack as
    // one column and one row: n = 2 is then the third layer, at 2 * 0.65 = 1.3.
    EXPECT_EQ(s->maxNumItems, 0);
    ExpectNear(s->GetPos(2), {0, 1.3f, 0});
}

TEST_F(ItemsTest, AStackWithoutABaseLaysOutFromItsOwnTransform) {
    engine::SceneObject* obj = world.CreateObject("Bare");
    // No batch and no fields set: the stack runs on its defaults, which must leave room for at
    // least one item.
    Stack* s = obj->AddComponent<Stack>();
    StackItem* a = MakeItem(ItemType::Coin);
    ASSERT_TRUE(s->AddItem(a));
    EXPECT_EQ(a->transform().parent(), &obj->transform());
}

TEST_F(ItemsTest, StackCountShowsTheFillOrInfinite) {
    Stack* s = MakeStack(1, 1, 5);
    engine::SceneObject* label = world.CreateObject("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* counter = label->AddComponent<StackCount>();
    counter->countText = text;
    counter->stack = s;
    for (int i = 0; i < 3; ++i) s->AddItem(MakeItem(ItemType::Raw));
    Frame();
    EXPECT_EQ(text->text, "3/5");
    // The flag is static and outlives this world, which is why the fixture resets it before and
    // after each test. It changes only what the label shows; the stack's count and limit are
    // untouched, so 3/5 returns once it is off.
    BoosterFlags::infiniteStackEnabled = true;
    Frame();
    EXPECT_EQ(text->text, "无限");
    BoosterFlags::infiniteStackEnabled = false;
    Frame();
    EXPECT_EQ(text->text, "3/5");
}
