// The carried-items panel: counter names, tallies, counters appearing and disappearing, the gem counter.
#include "items/ItemsCount.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemCount.h"
#include "tests/items/ItemsFixture.h"

using ItemType = StackItem::ItemType;

namespace {

// The label and the picture are children of the counter's root. When the template is copied, both
// references can therefore be redirected to objects inside the copy.
ItemCount* AddCounter(engine::World& w, engine::SceneObject& root) {
    engine::SceneObject* label = w.CreateObject("Count", &root.transform());
    engine::SceneObject* picture = w.CreateObject("Picture", &root.transform());
    auto* counter = root.AddComponent<ItemCount>();
    counter->countText = label->AddComponent<engine::Text>();
    counter->img = picture->AddComponent<engine::Image>();
    return counter;
}

std::string CountOf(ItemCount* c) { return c->countText->text; }

}  // namespace

// The panel has one fixed counter for raw items and makes the others from a template, held in a
// map by item name. The carried stack is separate, so a test changes it first and then calls
// UpdateItemsCount.
class ItemsCountTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        world.RegisterTemplate("UI/ItemCount", [](engine::World& w, engine::SceneObject& root) {
            AddCounter(w, root);
            return engine::LoadResult{};
        });
        // The batch spans the creation of the panel and the setting of its fields, so the raw
        // counter, the template path and the gem counter are all assigned before it ends.
        world.BeginBatch();
        panel = world.CreateObject("Panel");
        engine::SceneObject* raw = world.CreateObject("RawCount", &panel->transform());
        gems = world.CreateObject("GemCount", &panel->transform());
        counts = panel->AddComponent<ItemsCount>();
        counts->rawCount = AddCounter(world, *raw);
        counts->itemCountPrefab.path = "UI/ItemCount";
        counts->gemCount = gems;
        world.EndBatch();
        carried = MakeStack(1, 1, 10, "Carried");
        burgerIcon = std::make_shared<engine::Sprite>();
        burgerIcon->name = "BurgerIcon";
    }

    // The burgers share one icon, which lets a test compare the counter's picture with it
    // directly.
    StackItem* Burger(const std::string& name = "Burger") {
        StackItem* item = MakeItem(ItemType::Cooked, FoodType::Burger, name);
        item->icone = burgerIcon;
        return item;
    }
    // Uses find, because indexing the map would add an empty entry and change the size that the
    // tests check.
    ItemCount* Counter(const std::string& name) {
        auto it = counts->itemCounts.find(name);
        return it == counts->itemCounts.end() ? nullptr : it->second.Get();
    }
    ItemCount* RawCounter() { return counts->rawCount.Get(); }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* gems = nullptr;
    ItemsCount* counts = nullptr;
    Stack* carried = nullptr;
    std::shared_ptr<engine::Sprite> burgerIcon;
};

// Characters are removed from the end until one is neither a digit, a bracket nor a space. "Burger
// (12)" loses five characters and then the space, while "Fries(Clone)" loses just its last bracket
// because the letter e stops the cut. Leading digits stay, as in "7 Up", and "(1)" is used up
// completely.
TEST(ItemNameTest, TrailingDigitsBracketsAndSpacesAreDropped) {
    const std::pair<const char*, const char*> cases[] = {
        {"Burger", "Burger"},          {"Burger (1)", "Burger"},   {"Burger (12)", "Burger"},
        {"Burger1", "Burger"},         {"Hot Dog 2", "Hot Dog"},   {"Fries(Clone)", "Fries(Clone"},
        {"Fries(Clone) (3)", "Fries(Clone"}, {"7 Up", "7 Up"},     {"(1)", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ItemsCount::ItemName(in), out) << "\"" << in << "\"";
}

// Raw items go into one tally whatever their food is, so the burger and the fries give 2. The
// cooked burgers are grouped by their shortened names, so "Burger", "Burger (1)" and "Burger (2)"
// share one counter that shows 3.
TEST_F(ItemsCountTest, TwoRawAndThreeBurgersShowTwoCounters) {
    carried->AddItem(MakeItem(ItemType::Raw, FoodType::Burger, "RawBurger"));
    carried->AddItem(Burger());
    carried->AddItem(MakeItem(ItemType::Raw, FoodType::Fries, "RawFries"));
    carried->AddItem(Burger("Burger (1)"));
    carried->AddItem(Burger("Burger (2)"));
    counts->UpdateItemsCount(carried);

    EXPECT_TRUE(RawCounter()->sceneObject().activeSelf());
    EXPECT_EQ(CountOf(RawCounter()), "2");
    ASSERT_EQ(counts->itemCounts.size(), 1u);
    ItemCount* burgers = Counter("Burger");
    ASSERT_NE(burgers, nullptr);
    EXPECT_EQ(CountOf(burgers), "3");
    EXPECT_EQ(burgers->img->sprite, burgerIcon);
    // The copy's references point inside the copy, not at the template.
    EXPECT_EQ(burgers->countText->transform().parent(), &burgers->transform());
    EXPECT_EQ(burgers->transform().parent(), &panel->transform());
}

TEST_F(ItemsCountTest, DroppingTheLastBurgerRemovesItsCounterAndANewOneComesLast) {
    StackItem* burger = Burger();
    carried->AddItem(burger);
    carried->AddItem(MakeItem(ItemType::Cooked, FoodType::Fries, "Fries"));
    counts->UpdateItemsCount(carried);
    ItemCount* first = Counter("Burger");
    ASSERT_NE(first, nullptr);
    engine::Handle<ItemCount> firstHandle(first);

    // The map entry goes during the update, but the counter's object is checked a frame later. The
    // handle then turns empty, which a raw pointer could not show.
    carried->RemoveItem(burger);
    counts->UpdateItemsCount(carried);
    EXPECT_EQ(Counter("Burger"), nullptr);
    EXPECT_NE(Counter("Fries"), nullptr);
    Frame();
    EXPECT_FALSE(firstHandle);  // its object is gone

    carried->AddItem(burger);
    counts->UpdateItemsCount(carried);
    ItemCount* again = Counter("Burger");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(CountOf(again), "1");
    // The new counter is appended behind the one for fries, so an item that comes back does not
    // regain its old place.
    EXPECT_EQ(again->transform().GetSiblingIndex(), panel->transform().childCount() - 1);
}

TEST_F(ItemsCountTest, CarryingOnlyCoinsShowsNoCounter) {
    // A burger counter is shown first, so the empty map at the end proves that it was removed and
    // not just never made.
    carried->AddItem(Burger());
    counts->UpdateItemsCount(carried);
    carried->RemoveTopItem();
    // The coins carry the burger food type on purpose: the item type decides, so they must not
    // bring the burger counter back.
    for (int i = 0; i < 3; ++i) carried->AddItem(MakeItem(ItemType::Coin, FoodType::Burger, "Coin"));
    counts->UpdateItemsCount(carried);
    EXPECT_FALSE(RawCounter()->sceneObject().activeSelf());
    EXPECT_TRUE(counts->itemCounts.empty());
}

TEST_F(ItemsCountTest, TheGemCounterFollowsTheGemsUISwitch) {
    // The switch is set before the panel is created, and a new panel is built for each value, so
    // the result does not depend on changing it while a panel runs.
    for (bool on : {false, true}) {
        ABTestManager::TestingGemsUI = on;
        engine::SceneObject* p = world.CreateObject("OtherPanel");
        engine::SceneObject* g = world.CreateObject("Gems", &p->transform());
        auto* c = p->AddComponent<ItemsCount>();
        c->gemCount = g;
        Frame();
        EXPECT_EQ(g->activeSelf(), on) << "TestingGemsUI " << on;
    }
}

// An unknown template path must not leave an empty entry in the map, and the log has to name the
// path.
TEST_F(ItemsCountTest, AMissingCounterTemplateIsLoggedAndNothingIsShown) {
    counts->itemCountPrefab.path = "UI/Nothing";
    carried->AddItem(Burger());
    engine::Log::Capture log;
    counts->UpdateItemsCount(carried);
    EXPECT_TRUE(counts->itemCounts.empty());
    EXPECT_TRUE(log.Contains("UI/Nothing"));
}
