// Content registration of the kitchen's components and of the food catalogue's records.
#include "kitchen/KitchenTypes.h"

#include "engine/content/FieldList.h"
#include "engine/view/AssetCodec.h"
#include "items/Food.h"
#include "items/FoodLinker.h"
#include "items/FoodManager.h"
#include "items/ItemsTypes.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/CookerHelper.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/GarbageCan.h"
#include "kitchen/IdleBooth.h"
#include "ui/TextLabel.h"
#include "kitchen/ScrollTexture.h"
#include "kitchen/TrashHelper.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "kitchen/UnloaderHelper.h"
#include "kitchen/WaiterHelper.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "economy/CoinGroup.h"
#include "economy/Upgradable.h"
#include "player/Player.h"

// Binds the quoted names used by content to C++ members, one RegisterComponent call per component
// type. Each call passes a lambda that fills a FieldList with name and member-pointer pairs, so no
// component instance is needed here. The strings are independent of the members: renaming a member
// leaves its content name alone, while editing a string changes the name content must use. State
// that a component works out while running, such as the booth's coin group, is left out of its
// list.
void RegisterKitchenTypes() {
    using engine::FieldList;
    engine::RegisterComponent<Food>("Food", [](FieldList<Food>& f) {
        // The member is a pointer to a shared sprite rather than a plain value, so the codec that
        // handles asset pointers is passed explicitly.
        f.Add("icon", &Food::icon, engine::AssetPtrCodec<const engine::Sprite>{});
        f.AddEnum("foodType", &Food::foodType, FoodTypeNames());
        f.Add("prefab", &Food::prefab);
    });
    engine::RegisterComponent<FoodLinker>("FoodLinker", [](FieldList<FoodLinker>& f) { f.Add("food", &FoodLinker::food); });
    engine::RegisterComponent<FoodManager>("FoodManager", [](FieldList<FoodManager>& f) {
        f.Add("numTablesToSecondFoodItem", &FoodManager::numTablesToSecondFoodItem);
        f.Add("numTablesToThirdFoodItem", &FoodManager::numTablesToThirdFoodItem);
        f.Add("numTablesToFourthFoodItem", &FoodManager::numTablesToFourthFoodItem);
        f.Add("numTablesToFirstDrink", &FoodManager::numTablesToFirstDrink);
        f.Add("numTablesToSecondDrink", &FoodManager::numTablesToSecondDrink);
    });
    // textureOffset is not listed because OnStart reads the starting offset back from the
    // material, and a value set here would be overwritten.
    engine::RegisterComponent<ScrollTexture>("ScrollTexture", [](FieldList<ScrollTexture>& f) {
        f.Add("direction", &ScrollTexture::direction);
        // Scaled by delta time times 60, so it is the offset per sixtieth of a second: with a
        // direction of length 1, a speed of 0.01 moves the texture 0.6 per second at any frame
        // rate.
        f.Add("speed", &ScrollTexture::speed);
        f.Add("rotateSpeed", &ScrollTexture::rotateSpeed);
        f.Add("mat", &ScrollTexture::mat);
        f.Add("textureName", &ScrollTexture::textureName);
    });
    engine::RegisterComponent<Cooker>("Cooker", [](FieldList<Cooker>& f) {
        f.Add("scrollTex", &Cooker::scrollTex);
        f.Add("treadWheels", &Cooker::treadWheels);
        f.Add("level", &Cooker::level);
        f.Add("rawStack", &Cooker::rawStack);
        f.Add("cookedStack", &Cooker::cookedStack);
        f.Add("startPos", &Cooker::startPos);
        f.Add("cookedItemPrefab", &Cooker::cookedItemPrefab);
        f.Add("rawItemPrefab", &Cooker::rawItemPrefab);
        f.Add("iconeRenderer", &Cooker::iconeRenderer);
        f.Add("timer", &Cooker::timer);
        f.Add("rawStackLevelMax", &Cooker::rawStackLevelMax);
        f.Add("cookedStackLevelMax", &Cooker::cookedStackLevelMax);
    });
    engine::RegisterComponent<DrinkMachine>("DrinkMachine", [](FieldList<DrinkMachine>& f) {
        f.Add("level", &DrinkMachine::level);
        f.Add("filledStack", &DrinkMachine::filledStack);
        f.Add("filledItemPrefab", &DrinkMachine::filledItemPrefab);
        f.Add("timeBetweenItems", &DrinkMachine::timeBetweenItems);
        f.Add("filledStackLevelMax", &DrinkMachine::filledStackLevelMax);
        f.Add("startPos", &DrinkMachine::startPos);
    });
    engine::RegisterComponent<Truck>("Truck", [](FieldList<Truck>& f) {
        f.Add("leftDoor", &Truck::leftDoor);
        f.Add("rightDoor", &Truck::rightDoor);
        f.Add("rawStack", &Truck::rawStack);
        f.Add("unloadedRawStack", &Truck::unloadedRawStack);
        f.Add("rawItemPrefab", &Truck::rawItemPrefab);
        f.Add("capacity", &Truck::capacity);
        f.Add("moveSpeed", &Truck::moveSpeed);
        f.Add("unloadDelay", &Truck::unloadDelay);
        f.Add("shakeAmount", &Truck::shakeAmount);
        f.Add("truckBody", &Truck::truckBody);
        f.Add("unloaderTarget", &Truck::unloaderTarget);
    });
    engine::RegisterComponent<Unloader>("Unloader", [](FieldList<Unloader>& f) {
        f.Add("stackUpgradeSizes", &Unloader::stackUpgradeSizes);
        f.Add("upgradeSpeeds", &Unloader::upgradeSpeeds);
    });
    engine::RegisterComponent<UnloaderHelper>("UnloaderHelper", [](FieldList<UnloaderHelper>& f) {
        // The shared fields are members of HelperBase, added through a template so that one list
        // serves every concrete prompt. A field added there reaches all four prompts registered
        // here. The slot currActiveHelper is static and therefore belongs to no single prompt's
        // fields.
        HelperBase::AddFields(f);
    });
    engine::RegisterComponent<WaiterHelper>("WaiterHelper", [](FieldList<WaiterHelper>& f) {
        HelperBase::AddFields(f);
    });
    engine::RegisterComponent<CookerHelper>("CookerHelper", [](FieldList<CookerHelper>& f) {
        HelperBase::AddFields(f);
    });
    // No fields: the can only takes what the carrying rules hand it.
    engine::RegisterComponent<GarbageCan>("GarbageCan", [](FieldList<GarbageCan>&) {});
    engine::RegisterComponent<TrashHelper>("TrashHelper", [](FieldList<TrashHelper>& f) {
        HelperBase::AddFields(f);
        // Only this prompt adds a field of its own on top of the shared ones.
        f.Add("playerStack", &TrashHelper::playerStack);
    });
    // The time of the last coin and the number of coins are missing on purpose: Setup restores
    // both from the preferences, not from content.
    engine::RegisterComponent<IdleBooth>("IdleBooth", [](FieldList<IdleBooth>& f) {
        f.Add("coinStack", &IdleBooth::coinStack);
        f.Add("upgradable", &IdleBooth::upgradable);
        // Counts only while maxCoinUpgrades is empty; otherwise ApplyLevel replaces it with the
        // list's entry for the pad's level. The same holds for ratePerMin and its own list.
        f.Add("maxCoins", &IdleBooth::maxCoins);
        // Coins per minute. At 0.5 a coin is added once more than two minutes have passed since
        // the last one, and ten minutes away earn five coins, cut to the room left under the cap.
        f.Add("ratePerMin", &IdleBooth::ratePerMin);
        // The template's root needs both a StackItem and a Coin; AddCoin destroys a copy that
        // lacks either and adds nothing.
        f.Add("coinPrefab", &IdleBooth::coinPrefab);
        // Indexed by the pad's level, clamped to the list: with three entries, level 5 uses the
        // last one and a negative level the first. The two lists are clamped separately, so their
        // lengths may differ.
        f.Add("maxCoinUpgrades", &IdleBooth::maxCoinUpgrades);
        f.Add("ratePerMinUpgrades", &IdleBooth::ratePerMinUpgrades);
        f.Add("currCoinText", &IdleBooth::currCoinText);
    });
}
