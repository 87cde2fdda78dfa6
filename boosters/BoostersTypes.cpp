// Field registration of the booster components and the methods their buttons call.
#include "boosters/BoostersTypes.h"

#include "boosters/BoostButton.h"
#include "boosters/Booster.h"
#include "boosters/BoosterCam.h"
#include "boosters/BoosterHolder.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimerUI.h"
#include "boosters/CheeseTrapBooster.h"
#include "boosters/CoinDoublerBooster.h"
#include "boosters/InfiniteStackBooster.h"
#include "boosters/MagnetBooster.h"
#include "boosters/MoneyBagBooster.h"
#include "boosters/NewBoostersABManager.h"
#include "boosters/RVUIManager.h"
#include "boosters/RollerBladeBooster.h"
#include "boosters/UpgradeBooster.h"
#include "engine/content/FieldList.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiEvent.h"
#include "items/Stack.h"
#include "kitchen/Cooker.h"
#include "ui/TextLabel.h"

namespace {

using engine::FieldList;

// Ties the names that scenes and templates use to C++ members. Each component type gets a callback
// that fills its field list with pairs of name and member pointer, and the booster kinds run the
// shared base fields through one template before adding their own. Button methods go into a
// separate table, keyed by class name and method name. The single entry point does all of this
// once, with the type registry as its memory of an earlier call.
template <class T>
void BoosterFields(FieldList<T>& f) {
    f.Add("visualGO", &Booster::visualGO);
    f.Add("boosterName", &Booster::boosterName);
    f.Add("boosterCNName", &Booster::boosterCNName);
    f.Add("description", &Booster::description);
    f.Add("isPermanent", &Booster::isPermanent);
}

}  // namespace

void RegisterBoostersTypes() {
    auto& reg = engine::TypeRegistry::Get();
    // BoosterManager stands for the whole set: it is registered further down in this same
    // function, so finding it means an earlier call has been through here. If its registration
    // moved elsewhere, this test would no longer speak for the other types.
    if (reg.Find(std::type_index(typeid(BoosterManager)))) return;

    // The strings are independent of the C++ identifiers. Renaming a method in code compiles
    // without touching them, while changing a string breaks the buttons authored with it.
    engine::UiMethods::Register<RVUIManager>("RVUIManager", "BuyFree", &RVUIManager::BuyFree);
    engine::UiMethods::Register<RVUIManager>("RVUIManager", "BuyWithGems", &RVUIManager::BuyWithGems);
    engine::UiMethods::Register<RVUIManager>("RVUIManager", "ShowRV", &RVUIManager::ShowRV);
    engine::UiMethods::Register<RVUIManager>("RVUIManager", "CloseRV", &RVUIManager::CloseRV);
    engine::UiMethods::Register<RVUIManager>("RVUIManager", "ClickClose", &RVUIManager::ClickClose);
    engine::UiMethods::Register<BoostButton>("BoostButton", "WatchRV", &BoostButton::WatchRV);

    // These three are the authored settings. The wait timer, the pad that is out and the list of
    // used names are runtime state and stay unregistered.
    engine::RegisterComponent<BoosterManager>("BoosterManager", [](FieldList<BoosterManager>& f) {
        f.Add("boosters", &BoosterManager::boosters);
        f.Add("spawnPositions", &BoosterManager::spawnPositions);
        f.Add("spawnTimer", &BoosterManager::spawnTimer);
    });
    engine::RegisterComponent<BoosterHolder>("BoosterHolder", [](FieldList<BoosterHolder>& f) {
        f.Add("boosterPrefabs", &BoosterHolder::boosterPrefabs);
        f.Add("boosterPrefabs2", &BoosterHolder::boosterPrefabs2);
        f.Add("boosterPrefabs3", &BoosterHolder::boosterPrefabs3);
        f.Add("boosterPrefabs4", &BoosterHolder::boosterPrefabs4);
        f.Add("boosterPrefabs5", &BoosterHolder::boosterPrefabs5);
    });
    // The plain base type has the shared fields and nothing more; the kinds below call the same
    // helper first, so a field added there reaches all of them.
    engine::RegisterComponent<Booster>("Booster", [](FieldList<Booster>& f) { BoosterFields(f); });
    // The authored amount is a starting value: MoneyBagBooster::OnStart replaces it with a random
    // draw when the second booster set is being tested.
    engine::RegisterComponent<MoneyBagBooster>("MoneyBagBooster", [](FieldList<MoneyBagBooster>& f) {
        BoosterFields(f);
        f.Add("coinAmt", &MoneyBagBooster::coinAmt);
        f.Add("coinPrefab", &MoneyBagBooster::coinPrefab);
    });
    // The duration is called "time" here and on the magnet, but "timer" on the infinite stack,
    // roller blade and cheese trap, so the names are not interchangeable between templates.
    engine::RegisterComponent<CoinDoublerBooster>("CoinDoublerBooster", [](FieldList<CoinDoublerBooster>& f) {
        BoosterFields(f);
        f.Add("time", &CoinDoublerBooster::time);
    });
    engine::RegisterComponent<UpgradeBooster>("UpgradeBooster", [](FieldList<UpgradeBooster>& f) {
        BoosterFields(f);
        f.Add("camPrefab", &UpgradeBooster::camPrefab);
    });
    engine::RegisterComponent<InfiniteStackBooster>("InfiniteStackBooster", [](FieldList<InfiniteStackBooster>& f) {
        BoosterFields(f);
        f.Add("timer", &InfiniteStackBooster::timer);
    });
    engine::RegisterComponent<MagnetBooster>("MagnetBooster", [](FieldList<MagnetBooster>& f) {
        BoosterFields(f);
        f.Add("time", &MagnetBooster::time);
    });
    engine::RegisterComponent<RollerBladeBooster>("RollerBladeBooster", [](FieldList<RollerBladeBooster>& f) {
        BoosterFields(f);
        f.Add("timer", &RollerBladeBooster::timer);
    });
    engine::RegisterComponent<CheeseTrapBooster>("CheeseTrapBooster", [](FieldList<CheeseTrapBooster>& f) {
        BoosterFields(f);
        f.Add("timer", &CheeseTrapBooster::timer);
    });
    // RVUIManager::ReportTimer calls Setup on each row it spawns, which overwrites an authored
    // "timer" value.
    engine::RegisterComponent<BoosterTimerUI>("BoosterTimerUI", [](FieldList<BoosterTimerUI>& f) {
        f.Add("titleText", &BoosterTimerUI::titleText);
        f.Add("timerText", &BoosterTimerUI::timerText);
        f.Add("timer", &BoosterTimerUI::timer);
    });
    engine::RegisterComponent<BoostButton>(
        "BoostButton", [](FieldList<BoostButton>& f) { f.Add("buttonGO", &BoostButton::buttonGO); });
    // Registered without a field list, so it offers no authored fields.
    engine::RegisterComponent<BoosterCam>("BoosterCam");
    // The cooker list and the recorded capacities are public too, but they are filled when a
    // period starts and so are not authored.
    engine::RegisterComponent<NewBoostersABManager>("NewBoostersABManager", [](FieldList<NewBoostersABManager>& f) {
        f.Add("Testing", &NewBoostersABManager::Testing);
        f.Add("playerStack", &NewBoostersABManager::playerStack);
    });
    // The offered booster and the live countdown rows are left out because ShowUI and ReportTimer
    // set them at run time.
    engine::RegisterComponent<RVUIManager>("RVUIManager", [](FieldList<RVUIManager>& f) {
        f.Add("popup", &RVUIManager::popup);
        f.Add("titleText", &RVUIManager::titleText);
        f.Add("descriptionText", &RVUIManager::descriptionText);
        f.Add("imgDescText", &RVUIManager::imgDescText);
        f.Add("rvButton", &RVUIManager::rvButton);
        f.Add("rvButton2", &RVUIManager::rvButton2);
        f.Add("firstTimeGroup", &RVUIManager::firstTimeGroup);
        f.Add("defaultGroup", &RVUIManager::defaultGroup);
        f.Add("rawImg", &RVUIManager::rawImg);
        f.Add("timersParent", &RVUIManager::timersParent);
        f.Add("timerPrefab", &RVUIManager::timerPrefab);
    });
}
