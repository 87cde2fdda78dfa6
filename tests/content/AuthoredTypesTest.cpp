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
    {"Booster", "the base of the booster kinds; content places the kinds"},
    {"MainPlayerUpgradable", "the cook's pad of the switched-off booth variant, which the cook hides at start; "
                             "levels author MainPlayerUpgradable2"},

    // The restaurant's start-up and completion path.
    {"BoosterHolder", "not authored yet: the lasting booster pools"},
    {"Lock", "not authored yet: the locks of the completion doors"},
    {"DayManager", "not authored yet: the day cycle"},
    {"DayStartUI", "not authored yet: the day cycle"},
    {"DayCompleteUI", "not authored yet: the day cycle"},

    // What the HUD and the pads show.
    {"StackCount", "not authored yet: stack fill labels"},

    // Guidance: tutorial, prompts, trash and camera views.
    {"CameraArrow", "not authored yet: the off-screen pointer"},
    {"ThesholdScaler", "not authored yet: prompt markers sized by distance"},

    // Between restaurants: the holder of one island's sites (the town is one BuildTown).
    {"BuildIsland", "not authored: the shipped town keeps its sites in its BuildTown"},

    // The shop, the offers and the channel overlay.
    {"ShopItem", "the base of the shop entries; content places RewardShopItem and NoAdsShopItem"},
    {"CheatsManager", "not authored yet: the publisher kit's debug rows"},
    {"CoinsCheatHandler", "not authored yet: the publisher kit's debug rows"},
    {"GemCheatHandler", "not authored yet: the publisher kit's debug rows"},
    {"LevelCheatHandler", "not authored yet: the publisher kit's debug rows"},
    {"ReloadCheat", "not authored yet: the publisher kit's debug rows"},
    {"ResetLevelCheat", "not authored yet: the publisher kit's debug rows"},
    {"FPSButton", "not authored yet: the cheat panel"},
    {"FPSCounter", "not authored yet: the cheat panel"},
    {"DevelopmentModeOnly", "not authored yet: the cheat panel"},

    // Characters, skins and cosmetics.
    {"SkinShopItem", "not authored yet: skins in the shop"},

    // Settings and the widget kit.
    {"Toggle", "not used: the settings rows are buttons that swap their on/off pictures"},
    {"NavBar", "not authored yet: the skin browser's tab bars"},
    {"FaceCamera", "not used: world labels face the camera on their own (TextLabel3D.faceCamera)"},
    {"FaceDirection", "not used: no piece of content needs a fixed facing yet"},
    {"ParticleTrigger", "not authored yet: zone particles"},
    {"PrefabSpawner", "not authored yet: spawned decorations"},
    {"SetKinematicOnEnable", "not authored yet: props that settle"},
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
