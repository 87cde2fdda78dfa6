// Every component type the game registers for content is authored in some shipped file, or listed here with why not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/GameTypes.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Registered types that no shipped scene or template authors, each with the reason. Take a line out when its type
// gets authored (the test says so); a new type either ships in content or comes here with its reason.
const std::map<std::string, std::string> kNotAuthored = {
    // Made in code, never placed by content.
    {"AndroidManager", "built in code only: made on first use"},
    {"PlayerProfile", "built in code only: the gem and star wallet makes itself on first use"},
    {"BoosterCam", "built in code only: the free-upgrade booster adds it to the camera"},
    {"Booster", "the base of the booster kinds; content places the kinds"},
    {"MainPlayerUpgradable", "the cook's pad of the switched-off booth variant, which the cook hides at start; "
                             "levels author MainPlayerUpgradable2"},

    // The restaurant's start-up and completion path.
    {"BoosterHolder", "not authored yet: the lasting booster pools"},
    {"CompleteHelper", "not authored yet: the completion prompt"},
    {"Chain", "not authored yet: the chain on the completion doors"},
    {"Lock", "not authored yet: the locks of the completion doors"},
    {"DayManager", "not authored yet: the day cycle"},
    {"DayStartUI", "not authored yet: the day cycle"},
    {"DayCompleteUI", "not authored yet: the day cycle"},

    // What the HUD and the pads show.
    {"StackCount", "not authored yet: stack fill labels"},

    // Guidance: tutorial, prompts, trash and camera views.
    {"Tutorial", "not authored yet: the first-level tutorial"},
    {"TutorialABTestEnabler", "not authored yet: the first-level tutorial"},
    {"TutArrow", "not authored yet: the tutorial's floor arrows"},
    {"CameraArrow", "not authored yet: the off-screen pointer"},
    {"ThesholdScaler", "not authored yet: prompt markers sized by distance"},
    {"ViewTarget", "not authored yet: the camera's views of a target"},
    {"CameraPivot", "not authored yet: the camera's views of a target"},
    {"FocusOn", "not authored yet: the tutorial's focus shots"},
    {"CameraPan", "not authored yet: the camera pan"},
    {"TrashHelper", "not authored yet: garbage cans and the trash prompt"},
    {"UnloaderHelper", "not authored yet: the worker hire prompts"},
    {"WaiterHelper", "not authored yet: the worker hire prompts"},
    {"CookerHelper", "not authored yet: the station prompts"},
    {"PlayerHelperArrow", "not authored yet: the arrow under the cook"},

    // Between restaurants: the town, the islands map, generated levels.
    {"BuildManager", "not authored yet: the town's sites"},
    {"BuildTown", "not authored yet: the town's sites"},
    {"BuildGroup", "not authored yet: the town's sites"},
    {"BuildOption", "not authored yet: the town's sites"},
    {"BuildButton", "not authored yet: the town's build popup"},
    {"BuildUI", "not authored yet: the town's build popup"},
    {"BuildIsland", "not authored yet: the town's sites"},
    {"TaskUI", "not authored yet: the town's task list"},
    {"TaskButton", "not authored yet: the town's task list"},
    {"LevelEntry", "not authored yet: restaurant doors in the town and on the map"},
    {"NextWorldUI", "not authored yet: the islands map"},
    {"IslandManager", "not authored yet: the islands map"},
    {"Island", "not authored yet: the islands map"},
    {"IslandRestaurant", "not authored yet: the islands map"},
    {"WorldEntry", "not authored yet: the islands map"},
    {"LevelEntryUI", "not authored yet: the islands map"},
    {"MapCam", "not authored yet: the islands map"},
    {"MapHelper", "not authored yet: the islands map"},
    {"MapBooth", "not authored yet: the islands map"},
    {"MapPlayer", "not authored yet: the islands map"},
    {"MapSceneButton", "not authored yet: the map button in the restaurant"},
    {"MapUIPopup", "not authored yet: the islands map"},
    {"LevelGenerator", "not authored yet: generated levels"},
    {"LevelTemplate", "not authored yet: generated levels"},

    // Variety inside a level: VIP, mice, traps, the other boosters.
    {"TableVIP", "not authored yet: the VIP table"},
    {"CustomerPositioningBarTable", "not authored yet: the VIP bar table"},
    {"Emoji", "not authored yet: the guests' emoji faces"},
    {"Mouse", "not authored yet: mice"},
    {"Rock", "not authored yet: the mice's scenery"},
    {"MouseTrapABManager", "not authored yet: cheese traps"},
    {"CheeseTrapManager", "not authored yet: cheese traps"},
    {"CheeseTrap", "not authored yet: cheese traps"},
    {"CheeseTrapBooster", "not authored yet: the cheese-trap booster"},
    {"UpgradeBooster", "not authored yet: the free-upgrade booster"},
    {"MagnetBooster", "not authored yet: the magnet booster"},
    {"InfiniteStackBooster", "not authored yet: the infinite-stack booster"},
    {"UpgradeEnabler", "not authored yet: upgrade pads opened by content"},

    // The shop, the offers and the channel overlay.
    {"ShopManager", "not authored yet: the gem shop"},
    {"ShopUI", "not authored yet: the gem shop"},
    {"ShopItem", "not authored yet: the gem shop"},
    {"ShopButton", "not authored yet: the gem shop"},
    {"OpenShopButton", "not authored yet: the gem shop"},
    {"RewardTips", "not authored yet: reward confirmations"},
    {"CustomAdManager", "not authored yet: the first-ad guard"},
    {"NoAdsSideButton", "not authored yet: the no-ads button"},
    {"RemoveAdsDisabler", "not authored yet: the no-ads button"},
    {"OvelCanvas", "not authored yet: the channel overlay"},
    {"PopupExitGame", "not authored yet: the exit popup"},
    {"CloseMiniVideo", "not authored yet: the channel overlay"},
    {"CheatsManager", "not authored yet: the cheat panel"},
    {"CheatPanel", "not authored yet: the cheat panel"},
    {"CoinsCheatHandler", "not authored yet: the cheat panel"},
    {"GemCheatHandler", "not authored yet: the cheat panel"},
    {"LevelCheatHandler", "not authored yet: the cheat panel"},
    {"ReloadCheat", "not authored yet: the cheat panel"},
    {"ResetLevelCheat", "not authored yet: the cheat panel"},
    {"FPSButton", "not authored yet: the cheat panel"},
    {"FPSCounter", "not authored yet: the cheat panel"},
    {"DevelopmentModeOnly", "not authored yet: the cheat panel"},

    // Characters, skins and cosmetics.
    {"Skin", "not authored yet: character bodies"},
    {"SkinLoader", "not authored yet: character bodies"},
    {"RollerSkate", "not authored yet: the roller skates on the cook"},
    {"SkinnedBody", "not authored yet: character bodies"},
    {"Animator", "not authored yet: character animation"},
    {"HumanoidAnimationControl", "not authored yet: character animation"},
    {"HingeJoint", "not authored yet: ragdoll bones"},
    {"SkinManager", "not authored yet: skins"},
    {"SkinShopItem", "not authored yet: skins in the shop"},
    {"EmoteManager", "not authored yet: emotes"},

    // Sound, haptics, settings and the widget kit.
    {"SoundManager", "not authored yet: sound (made in code on first use meanwhile)"},
    {"AudioSource", "not authored yet: sound"},
    {"SettingsManager", "not authored yet: the settings panel"},
    {"Toggle", "not authored yet: the settings panel"},
    {"NavBar", "not authored yet: the widget kit"},
    {"ButtonUI", "not authored yet: the widget kit"},
    {"ScaleIn", "not authored yet: the widget kit"},
    {"FaceCamera", "not authored yet: the widget kit"},
    {"FaceDirection", "not authored yet: the widget kit"},
    {"OldGenericRewardAnimator", "not authored yet: the reward counter"},
    {"ParticleTrigger", "not authored yet: zone particles"},
    {"PrefabSpawner", "not authored yet: spawned decorations"},
    {"SetKinematicOnEnable", "not authored yet: props that settle"},
    {"GridLayoutGroup", "not authored yet: shop and skin grids"},
    {"HorizontalLayoutGroup", "not authored yet: shop rows"},
    {"LayoutElement", "not authored yet: shop rows"},
};

// Component types named anywhere in a file: objects, instances' added components and overrides alike.
void CollectTypes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "components" && it.value().is_array())
                for (const auto& c : it.value())
                    if (c.is_object() && c.contains("type") && c["type"].is_string())
                        out.insert(c["type"].get<std::string>());
            CollectTypes(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectTypes(v, out);
    }
}

std::set<std::string> AuthoredTypes() {
    std::set<std::string> types;
    const std::filesystem::path dir = std::filesystem::path(RESTAURANT_SOURCE_DIR) / "content";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << entry.path() << " is not JSON";
        CollectTypes(j, types);
    }
    return types;
}

TEST(AuthoredTypesTest, EveryRegisteredTypeIsAuthoredOrListedWithAReason) {
    app::RegisterAllTypes();
    const std::set<std::string> authored = AuthoredTypes();
    ASSERT_GT(authored.size(), 20u) << "the content folder was not found";
    std::set<std::string> registered;
    for (const std::string& name : engine::TypeRegistry::Get().Names()) {
        registered.insert(name);
        if (authored.count(name) || kNotAuthored.count(name)) continue;
        ADD_FAILURE() << name << " is registered for content but no shipped file authors it: author it, or list it "
                      << "in kNotAuthored with the reason";
    }
    for (const auto& [name, reason] : kNotAuthored) {
        EXPECT_FALSE(reason.empty()) << name << " is listed without a reason";
        EXPECT_FALSE(authored.count(name)) << name << " is authored now: take it off kNotAuthored";
        EXPECT_TRUE(registered.count(name)) << name << " is listed but no longer registered: take it off";
    }
}

}  // namespace
