// Content registration of the town sites, the build and task panels, and the restaurant entries.
#include "world/WorldTypes.h"

#include "cosmetics/ShopUI3DRenderer.h"
#include "engine/content/FieldList.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/Camera.h"
#include "tutorial/CameraPan.h"
#include "tutorial/FocusOn.h"
#include "ui/Popup.h"
#include "ui/TextLabel.h"
#include "world/BuildButton.h"
#include "world/BuildGroup.h"
#include "world/BuildIsland.h"
#include "world/BuildManager.h"
#include "world/BuildOption.h"
#include "world/BuildTown.h"
#include "world/BuildUI.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"
#include "world/LevelEntryUI.h"
#include "world/MapBooth.h"
#include "world/MapCam.h"
#include "world/MapHelper.h"
#include "world/MapPlayer.h"
#include "world/MapSceneButton.h"
#include "world/MapUIPopup.h"
#include "world/NextWorldUI.h"
#include "world/TaskButton.h"
#include "world/TaskUI.h"
#include "world/WorldEntry.h"

namespace {

using engine::FieldList;
using engine::UiMethods::Register;

// Ties a pair of names, component and method, to a member function so that a button authored in a
// scene can call it by name. The strings are the contract with the scene data: renaming a C++
// method is harmless as long as its string stays, while changing a string breaks the buttons that
// use it. A method without an entry here can still be called from code.
void RegisterButtonMethods() {
    Register<BuildManager>("BuildManager", "ShowTasks", &BuildManager::ShowTasks);
    Register<BuildManager>("BuildManager", "ShowBuild", &BuildManager::ShowBuild);
    Register<BuildManager>("BuildManager", "HideBuild", &BuildManager::HideBuild);
    Register<BuildManager>("BuildManager", "ShowButtons", &BuildManager::ShowButtons);
    Register<BuildManager>("BuildManager", "PlayLevel", &BuildManager::PlayLevel);
    Register<BuildManager>("BuildManager", "Reload", &BuildManager::Reload);
    // The cast picks the version of SelectBuildGroup that takes an int, so the address names one
    // function even when the name is overloaded. The extra int in the template arguments marks a
    // method that takes a value from its caller.
    Register<BuildManager, int>("BuildManager", "SelectBuildGroup",
                                static_cast<void (BuildManager::*)(int)>(&BuildManager::SelectBuildGroup));
    Register<BuildManager, int>("BuildManager", "SelectRestaurantBuildGroup",
                                &BuildManager::SelectRestaurantBuildGroup);
    Register<BuildManager, int>("BuildManager", "SelectOption", &BuildManager::SelectOption);
    Register<BuildManager, int>("BuildManager", "BuildOption", &BuildManager::BuildOption);
    Register<BuildUI>("BuildUI", "Hide", &BuildUI::Hide);
    Register<BuildUI, int>("BuildUI", "Select", &BuildUI::Select);
    Register<BuildUI>("BuildUI", "Build", &BuildUI::Build);
    Register<BuildUI>("BuildUI", "RewardBuild", &BuildUI::RewardBuild);
    // RefreshTaskCount and IsPopupShown are not registered here, so they are for code to call
    // rather than for buttons.
    Register<TaskUI>("TaskUI", "Show", &TaskUI::Show);
    Register<TaskUI>("TaskUI", "Hide", &TaskUI::Hide);
    Register<TaskUI, int>("TaskUI", "DoTask", &TaskUI::DoTask);
    // A task row's button should be bound to this method and not to TaskUI.DoTask. Click takes the
    // stars first and stops if there are too few, while DoTask opens the build popup without
    // charging.
    Register<TaskButton>("TaskButton", "Click", &TaskButton::Click);
    Register<LevelEntryUI>("LevelEntryUI", "PlayLevel", &LevelEntryUI::PlayLevel);
    Register<MapUIPopup>("MapUIPopup", "ShowUI", &MapUIPopup::ShowUI);
    Register<MapUIPopup>("MapUIPopup", "HideUI", &MapUIPopup::HideUI);
    Register<IslandManager>("IslandManager", "NextIsland", &IslandManager::NextIsland);
    Register<IslandManager>("IslandManager", "BackToTown", &IslandManager::BackToTown);
    Register<MapSceneButton>("MapSceneButton", "GoToMapScene", &MapSceneButton::GoToMapScene);
    // These two take a bool, so one method can serve a pair of buttons, one passing true and the
    // other false.
    Register<MapCam, bool>("MapCam", "SetIsland", &MapCam::SetIsland);
    Register<MapCam, bool>("MapCam", "SetBoat", &MapCam::SetBoat);
}

// Gives each town component its scene name and the list of fields a scene may set. Each Add pairs
// an authored name with a member pointer, so the string has to keep matching the scene data even
// if the member is renamed. Members left out are runtime state and start from their C++
// initialisers.
void RegisterTownTypes() {
    engine::RegisterComponent<BuildOption>("BuildOption", [](FieldList<BuildOption>& f) { f.Add("cost", &BuildOption::cost); });
    // startBuilt and startBuiltIndex are the authored starting state. isBuilt, which TaskUI::Show
    // checks to skip finished sites, is not a field here.
    engine::RegisterComponent<BuildGroup>("BuildGroup", [](FieldList<BuildGroup>& f) {
        f.Add("options", &BuildGroup::options);
        f.Add("isAvailable", &BuildGroup::isAvailable);
        f.Add("description", &BuildGroup::description);
        // This is the text TaskUI::Show puts on a task row; description is not used there.
        f.Add("cnDescription", &BuildGroup::cnDescription);
        // Becomes the star price of the site's task row: TaskUI::Show passes it to
        // TaskButton::Setup, and Click spends that amount.
        f.Add("cost", &BuildGroup::cost);
        f.Add("autoAddOptions", &BuildGroup::autoAddOptions);
        f.Add("unlockLevel", &BuildGroup::unlockLevel);
        f.Add("roads", &BuildGroup::roads);
        f.Add("startBuilt", &BuildGroup::startBuilt);
        f.Add("startBuiltIndex", &BuildGroup::startBuiltIndex);
    });
    // Scenes fill the two reorderable lists. buildGroups, the list that TaskUI::Show walks and
    // whose positions it uses as task indices, is not authored here, so an index must not be read
    // as a place in either authored list.
    engine::RegisterComponent<BuildTown>("BuildTown", [](FieldList<BuildTown>& f) {
        f.Add("reorderableRestaurantBuildGroups", &BuildTown::reorderableRestaurantBuildGroups);
        f.Add("reorderableBuildGroups", &BuildTown::reorderableBuildGroups);
        f.Add("focusOn", &BuildTown::focusOn);
        f.Add("buildManager", &BuildTown::buildManager);
        f.Add("completedFocusPoint", &BuildTown::completedFocusPoint);
    });
    engine::RegisterComponent<BuildIsland>("BuildIsland", [](FieldList<BuildIsland>& f) {
        f.Add("reorderableBuildGroups", &BuildIsland::reorderableBuildGroups);
    });
    engine::RegisterComponent<BuildManager>("BuildManager", [](FieldList<BuildManager>& f) {
        // TaskUI::Show reaches the sites through this handle; while it is empty, the task list has
        // no task rows.
        f.Add("buildTown", &BuildManager::buildTown);
        f.Add("taskUI", &BuildManager::taskUI);
        f.Add("buildUI", &BuildManager::buildUI);
        f.Add("buttonGroup", &BuildManager::buttonGroup);
        f.Add("smoothPosition", &BuildManager::smoothPosition);
        f.Add("focusOn", &BuildManager::focusOn);
        f.Add("cameraPan", &BuildManager::cameraPan);
    });
    engine::RegisterComponent<BuildUI>("BuildUI", [](FieldList<BuildUI>& f) {
        f.Add("buildButtons", &BuildUI::buildButtons);
        f.Add("selectedIcon", &BuildUI::selectedIcon);
        f.Add("buildButton", &BuildUI::buildButton);
        f.Add("buildButtonFree", &BuildUI::buildButtonFree);
        f.Add("buildButtonVideo", &BuildUI::buildButtonVideo);
        f.Add("buildPopup", &BuildUI::buildPopup);
        f.Add("costText", &BuildUI::costText);
        f.Add("openShopButton", &BuildUI::openShopButton);
    });
    engine::RegisterComponent<BuildButton>("BuildButton", [](FieldList<BuildButton>& f) {
        f.Add("rawImage", &BuildButton::rawImage);
        f.Add("ui3DRenderer", &BuildButton::ui3DRenderer);
    });
    // spawnedButtons is left out because Show fills and clears it. buttonPrefab, textPrefab and
    // root are needed for rows to appear: without them AddRow logs an error and adds nothing.
    engine::RegisterComponent<TaskUI>("TaskUI", [](FieldList<TaskUI>& f) {
        f.Add("buttonPrefab", &TaskUI::buttonPrefab);
        f.Add("root", &TaskUI::root);
        f.Add("taskPopup", &TaskUI::taskPopup);
        f.Add("taskCountText", &TaskUI::taskCountText);
        f.Add("textPrefab", &TaskUI::textPrefab);
    });
    // taskUI and taskIdx are missing on purpose, since Setup supplies them for each spawned row.
    // Setup also overwrites numStars, so an authored price lasts only on a button that never goes
    // through Setup.
    engine::RegisterComponent<TaskButton>("TaskButton", [](FieldList<TaskButton>& f) {
        f.Add("descriptionText", &TaskButton::descriptionText);
        f.Add("starsText", &TaskButton::starsText);
        f.Add("numStars", &TaskButton::numStars);
    });
}

// Covers the restaurants, their level entries and the popups they use. IslandRestaurant has a
// levelEntry field and LevelEntry an islandRestaurant field; they are authored separately, so a
// change to one usually needs the same change on the other.
void RegisterEntryTypes() {
    engine::RegisterComponent<IslandRestaurant>("IslandRestaurant", [](FieldList<IslandRestaurant>& f) {
        f.Add("doorsDestination", &IslandRestaurant::doorsDestination);
        f.Add("levelEntry", &IslandRestaurant::levelEntry);
        f.Add("playerSpawn", &IslandRestaurant::playerSpawn);
        f.Add("level", &IslandRestaurant::level);
    });
    engine::RegisterComponent<LevelEntry>("LevelEntry", [](FieldList<LevelEntry>& f) {
        f.Add("islandRestaurant", &LevelEntry::islandRestaurant);
        f.Add("completed", &LevelEntry::completed);
        f.Add("levelText", &LevelEntry::levelText);
        f.Add("levelEntryUI", &LevelEntry::levelEntryUI);
    });
    engine::RegisterComponent<LevelEntryUI>("LevelEntryUI", [](FieldList<LevelEntryUI>& f) {
        f.Add("levelText", &LevelEntryUI::levelText);
    });
    engine::RegisterComponent<MapUIPopup>("MapUIPopup", [](FieldList<MapUIPopup>& f) { f.Add("popup", &MapUIPopup::popup); });
}

// Covers the islands, the way to the next world, and the map's camera, helper and player.
void RegisterMapTypes() {
    engine::RegisterComponent<Island>("Island", [](FieldList<Island>& f) {
        f.Add("islandRestaurants", &Island::islandRestaurants);
        f.Add("startingLevel", &Island::startingLevel);
        f.Add("boat", &Island::boat);
    });
    engine::RegisterComponent<IslandManager>("IslandManager", [](FieldList<IslandManager>& f) {
        f.Add("islandPrefabs", &IslandManager::islandPrefabs);
        f.Add("worldEntry", &IslandManager::worldEntry);
        f.Add("nextWorldUI", &IslandManager::nextWorldUI);
        f.Add("nextWorldPlayerSpawn", &IslandManager::nextWorldPlayerSpawn);
        f.Add("water", &IslandManager::water);
        f.Add("cameraRoot", &IslandManager::cameraRoot);
    });
    // worldCompleted is not authored: it starts false and is switched through SetWorldCompleted
    // and SetWorldNotCompleted.
    engine::RegisterComponent<WorldEntry>("WorldEntry", [](FieldList<WorldEntry>& f) {
        f.Add("worldText", &WorldEntry::worldText);
        f.Add("worldCompleteCanvas", &WorldEntry::worldCompleteCanvas);
        f.Add("uiPopup", &WorldEntry::uiPopup);
    });
    engine::RegisterComponent<NextWorldUI>("NextWorldUI", [](FieldList<NextWorldUI>& f) {
        f.Add("titleText", &NextWorldUI::titleText);
        f.Add("descText", &NextWorldUI::descText);
        f.Add("mainButton", &NextWorldUI::mainButton);
    });
    engine::RegisterComponent<MapBooth>("MapBooth", [](FieldList<MapBooth>& f) { f.Add("uiPopup", &MapBooth::uiPopup); });
    engine::RegisterComponent<MapCam>("MapCam", [](FieldList<MapCam>& f) { f.Add("cam", &MapCam::cam); });
    engine::RegisterComponent<MapHelper>("MapHelper", [](FieldList<MapHelper>& f) {
        f.Add("islandManager", &MapHelper::islandManager);
        f.Add("camArrow", &MapHelper::camArrow);
        f.Add("markerArrow", &MapHelper::markerArrow);
        f.Add("nextWorldPlayerSpawn", &MapHelper::nextWorldPlayerSpawn);
    });
    // These two have no field list, so a scene can place them but has nothing to set on them.
    // MapSceneButton still has to be registered, because a button calls its GoToMapScene.
    engine::RegisterComponent<MapPlayer>("MapPlayer");
    engine::RegisterComponent<MapSceneButton>("MapSceneButton");
}

}  // namespace

// The one way in from outside, as the four helpers are local to this source. A new component needs
// an entry in one of the three type functions, and also one in RegisterButtonMethods if a button
// is to call it.
void RegisterWorldTypes() {
    RegisterButtonMethods();
    RegisterTownTypes();
    RegisterEntryTypes();
    RegisterMapTypes();
}
