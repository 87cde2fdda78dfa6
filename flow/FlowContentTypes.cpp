// Content registration of the start-up, level and wallet components, and of the label stand-ins they point at.
#include "flow/FlowContentTypes.h"

#include "dining/Table.h"
#include "engine/content/FieldList.h"
#include "engine/ui/UiEvent.h"
#include "flow/CompleteLevel.h"
#include "flow/CoinCount.h"
#include "flow/GemCount.h"
#include "flow/Global.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/LevelManager.h"
#include "flow/LoadingController.h"
#include "flow/LoadingScreenView.h"
#include "flow/PlayButton.h"
#include "flow/PlayerProfile.h"
#include "flow/Setup.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/Truck.h"
#include "ui/FillImage.h"
#include "world/LevelGenerator.h"
#include "ui/Pulse.h"
#include "ui/TextLabel.h"

// Binds the start-up, level and wallet components to the type names content uses and, for types
// with authored data, binds field names to C++ members. It first publishes the methods that
// authored buttons call by name, then registers the types. One guard covers the whole set, so a
// repeated call changes nothing. The strings are the contract with content: a C++ member can be
// renamed freely, but a changed string no longer matches the content that uses it.
void RegisterFlowContentTypes() {
    auto& reg = engine::TypeRegistry::Get();
    // LevelManager stands for the whole set: were it registered elsewhere first, everything below
    // would be skipped, the button methods included.
    if (reg.Find(std::type_index(typeid(LevelManager)))) return;
    using engine::FieldList;
    // What buttons authored in content may call.
    engine::UiMethods::Register<PlayButton>("PlayButton", "Play", &PlayButton::Play);
    // Only the button methods of CompleteLevel are bound here, not the type itself. Continue takes
    // an int, so the button has to supply the multiplier: 1 pays 10 gems, 3 pays 30.
    engine::UiMethods::Register<CompleteLevel>("CompleteLevel", "Continue", &CompleteLevel::Continue);
    engine::UiMethods::Register<CompleteLevel>("CompleteLevel", "RewardedContinue", &CompleteLevel::RewardedContinue);
    engine::RegisterComponent<TextLabel>("TextLabel", [](FieldList<TextLabel>& f) { f.Add("text", &TextLabel::text); });
    engine::RegisterComponent<FillImage>("FillImage");
    engine::RegisterComponent<LoadingController>("LoadingController");
    engine::RegisterComponent<LoadingScreenView>("LoadingScreenView", [](FieldList<LoadingScreenView>& f) {
        f.Add("_loadingBar", &LoadingScreenView::_loadingBar);
        f.Add("_controller", &LoadingScreenView::_controller);
    });
    // Registered without a field list, so the public showGamingInterstitial gets no value from
    // content through this entry.
    engine::RegisterComponent<Global>("Global");
    engine::RegisterComponent<Setup>("Setup");
    engine::RegisterComponent<PlayButton>("PlayButton",
                                          [](FieldList<PlayButton>& f) { f.Add("levelNumText", &PlayButton::levelNumText); });
    engine::RegisterComponent<CoinCount>("CoinCount", [](FieldList<CoinCount>& f) {
        f.Add("coinCountText", &CoinCount::coinCountText);
        f.Add("pulse", &CoinCount::pulse);
    });
    engine::RegisterComponent<GemCount>("GemCount", [](FieldList<GemCount>& f) { f.Add("gemText", &GemCount::gemText); });
    engine::RegisterComponent<PlayerProfile>("PlayerProfile");
    engine::RegisterComponent<LevelManager>("LevelManager", [](FieldList<LevelManager>& f) {
        f.Add("levelPrefabs", &LevelManager::levelPrefabs);
        f.Add("levelPrefabs2", &LevelManager::levelPrefabs2);
        f.Add("levelPrefabs3", &LevelManager::levelPrefabs3);
        f.Add("loopingLevelPrefabs", &LevelManager::loopingLevelPrefabs);
        f.Add("loopingLevelPrefabs2", &LevelManager::loopingLevelPrefabs2);
        f.Add("loopingLevelPrefabs3", &LevelManager::loopingLevelPrefabs3);
        f.Add("genLevels", &LevelManager::genLevels);
        f.Add("levelGenerator", &LevelManager::levelGenerator);
        f.Add("shouldSavePlaytime", &LevelManager::shouldSavePlaytime);
    });
    // cookers, drinkMachines and allUpgradables have no entry because code fills them:
    // Level::Setup collects the first two from the parents listed here, and GetUpgradables
    // searches for the third. A new authored field needs a line here and, if it is a handle, one
    // in RegisterFlowTypes as well.
    engine::RegisterComponent<Level>("Level", [](FieldList<Level>& f) {
        f.Add("tables", &Level::tables);
        f.Add("vipTable", &Level::vipTable);
        f.Add("vipArea", &Level::vipArea);
        f.Add("cookerParents", &Level::cookerParents);
        f.Add("drinkMachinesParents", &Level::drinkMachinesParents);
        f.Add("trucks", &Level::trucks);
        f.Add("garbageCans", &Level::garbageCans);
        f.Add("driveThrus", &Level::driveThrus);
        f.Add("startCoins", &Level::startCoins);
        f.Add("mainPlayerUpgradable", &Level::mainPlayerUpgradable);
        f.Add("mainPlayerUpgradable2", &Level::mainPlayerUpgradable2);
        f.Add("tipsUpgradable", &Level::tipsUpgradable);
        f.Add("maxOrderPerCustomerList", &Level::maxOrderPerCustomerList);
        f.Add("maxCustomerPerTableList", &Level::maxCustomerPerTableList);
        f.Add("overrideFirstTable", &Level::overrideFirstTable);
        f.Add("firstTableNumOrder", &Level::firstTableNumOrder);
        f.Add("firstTableNumCustomer", &Level::firstTableNumCustomer);
        f.Add("levelCompleteArea", &Level::levelCompleteArea);
        f.Add("playerSpawnPos", &Level::playerSpawnPos);
        f.Add("customerSpawnPos", &Level::customerSpawnPos);
        f.Add("levelText", &Level::levelText);
        f.Add("levelStars", &Level::levelStars);
        // Level::OnCreate and OnStart both branch on this, so the authored value has to be in
        // place before they run.
        f.Add("generatedLevel", &Level::generatedLevel);
    });
}
