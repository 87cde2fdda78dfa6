// Content registration of the item components.
#include "items/ItemsTypes.h"

#include "engine/content/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/AssetCodec.h"
#include "items/ItemCount.h"
#include "items/ItemsCount.h"
#include "items/SingleStack.h"
#include "items/Stack.h"
#include "items/StackCount.h"

// Maps the names used in content to enum values and component fields. The three name tables are
// built on first use and returned by reference, so they stay valid for later callers.
// RegisterItemsTypes then describes each component through a callback that ties field names to
// member pointers, using these tables for the enum fields.
const engine::EnumNames<StackItem::ItemType>& ItemTypeNames() {
    static const engine::EnumNames<StackItem::ItemType> names = {
        {"Raw", StackItem::ItemType::Raw}, {"Cooked", StackItem::ItemType::Cooked}, {"Coin", StackItem::ItemType::Coin}};
    return names;
}

// A new FoodType needs an entry here as well, or content has no name for it.
const engine::EnumNames<FoodType>& FoodTypeNames() {
    static const engine::EnumNames<FoodType> names = {
        {"Burger", FoodType::Burger},       {"Fries", FoodType::Fries},
        {"Pizza", FoodType::Pizza},         {"Hotdog", FoodType::Hotdog},
        {"Slushie", FoodType::Slushie},     {"Donut", FoodType::Donut},
        {"CoffeeCup", FoodType::CoffeeCup}, {"Cake", FoodType::Cake},
        {"Pie", FoodType::Pie},             {"Lollipop", FoodType::Lollipop},
        {"CandyCane", FoodType::CandyCane}, {"Nuggets", FoodType::Nuggets},
        {"IceCreamCone", FoodType::IceCreamCone}, {"Fish", FoodType::Fish},
        {"Crab", FoodType::Crab},           {"Taco", FoodType::Taco},
        {"Burrito", FoodType::Burrito},     {"Spaghetti", FoodType::Spaghetti},
        {"Steak", FoodType::Steak},         {"Croissant", FoodType::Croissant},
        {"ChocolateCake", FoodType::ChocolateCake}};
    return names;
}

const engine::EnumNames<ItemPool::PoolType>& PoolTypeNames() {
    static const engine::EnumNames<ItemPool::PoolType> names = {{"Source", ItemPool::PoolType::Source},
                                                                {"Sink", ItemPool::PoolType::Sink}};
    return names;
}

namespace {

// S is the component being registered. Pointers to Stack members also fit a class derived from
// Stack, so one list serves both Stack and SingleStack and keeps their field names the same.
template <class S>
void StackFields(engine::FieldList<S>& f) {
    f.Add("stackBase", &Stack::stackBase);
    // Stack::OnCreate replaces this with the product of the three counts below: 1 x 1 x 5 gives 5,
    // whatever was authored.
    f.Add("maxNumItems", &Stack::maxNumItems);
    f.Add("numRows", &Stack::numRows);
    f.Add("numCols", &Stack::numCols);
    f.Add("numHigh", &Stack::numHigh);
    f.Add("itemHeight", &Stack::itemHeight);
    f.Add("itemWidth", &Stack::itemWidth);
    f.Add("itemLength", &Stack::itemLength);
    // Lets content author a stack that already holds items; Stack::OnStart then places them.
    f.Add("stackItems", &Stack::stackItems);
}

}  // namespace

void RegisterItemsTypes() {
    using engine::FieldList;
    // The collider is not listed, because the item looks it up on its own object.
    engine::RegisterComponent<StackItem>("StackItem", [](FieldList<StackItem>& f) {
        f.AddEnum("itemType", &StackItem::itemType, ItemTypeNames());
        f.AddEnum("foodType", &StackItem::foodType, FoodTypeNames());
        // The icon is a shared asset pointer, so its codec is named explicitly.
        f.Add("icone", &StackItem::icone, engine::AssetPtrCodec<const engine::Sprite>{});
        f.Add("height", &StackItem::height);
    });
    engine::RegisterComponent<Stack>("Stack", [](FieldList<Stack>& f) { StackFields(f); });
    // Takes the full grid fields, though SingleStack::GetPos reads only the items' own heights, so
    // itemHeight, itemWidth and itemLength do not affect its slots.
    engine::RegisterComponent<SingleStack>("SingleStack", [](FieldList<SingleStack>& f) { StackFields(f); });
    engine::RegisterComponent<StackCount>("StackCount", [](FieldList<StackCount>& f) {
        f.Add("countText", &StackCount::countText);
        f.Add("stack", &StackCount::stack);
    });
    engine::RegisterComponent<ItemPool>("ItemPool", [](FieldList<ItemPool>& f) {
        f.AddEnum("poolType", &ItemPool::poolType, PoolTypeNames());
        f.AddEnum("itemType", &ItemPool::itemType, ItemTypeNames());
        f.Add("stack", &ItemPool::stack);
    });
    // The itemCounts map is left out: SetItemCount fills it at run time.
    engine::RegisterComponent<ItemsCount>("ItemsCount", [](FieldList<ItemsCount>& f) {
        f.Add("rawCount", &ItemsCount::rawCount);
        f.Add("itemCountPrefab", &ItemsCount::itemCountPrefab);
        f.Add("gemCount", &ItemsCount::gemCount);
    });
    engine::RegisterComponent<ItemCount>("ItemCount", [](FieldList<ItemCount>& f) {
        f.Add("countText", &ItemCount::countText);
        f.Add("img", &ItemCount::img);
    });
}
