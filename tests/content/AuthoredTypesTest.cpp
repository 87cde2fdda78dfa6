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
    {"AndroidManager", "built in code only: the build's settings reader makes itself on first use"},
    {"PlayerProfile", "built in code only: the gem and star wallet makes itself on first use"},
    {"Booster", "the base of the booster kinds; content places the kinds"},
    {"MainPlayerUpgradable", "the cook's pad of the switched-off booth variant, which the cook hides at start; "
                             "levels author MainPlayerUpgradable2"},

    // The restaurant's start-up and completion path.
    {"Lock", "nothing opens one: the completion doors open their Chain themselves, and no pad or flow calls "
              "Lock.Unlock"},
    {"DayManager", "optional: the day cycle runs only in a scene that holds one, and every shipped restaurant is a level"},
    {"DayStartUI", "optional: a panel of the day cycle, which no shipped scene runs"},
    {"DayCompleteUI", "optional: a panel of the day cycle, which no shipped scene runs"},

    // What the HUD and the pads show.
    {"StackCount", "not placed: the HUD's carried-items panel (ItemsCount) counts what the cook holds; no "
                   "shipped stack shows its fill as a label"},

    // Guidance: tutorial, prompts, trash and camera views.
    {"CameraArrow", "unused: with the new onboarding always on, the tutorial and the prompts point with the cook's PlayerHelperArrow"},
    {"ThesholdScaler", "unused: its 0.05..0.1 scales suit canvas markers; the prompts' markers are arrows at their own size"},

    // Between restaurants: the holder of one island's sites (the town is one BuildTown).
    {"BuildIsland", "nothing loads one: the town's BuildManager loads its BuildTown, and the map's islands are "
                     "Island templates with no sites to build"},

    // The shop, the offers and the channel overlay.
    {"ShopItem", "the base of the shop entries; content places RewardShopItem and NoAdsShopItem"},

    // Characters, skins and cosmetics.
    {"ScrollRingItem", "made in code only: the skin browser puts one on each figure it stands on a ring"},

    // Settings and the widget kit.
    {"Toggle", "not used: the settings rows are buttons that swap their on/off pictures"},
    {"FaceCamera", "not used: world labels face the camera on their own (TextLabel3D.faceCamera)"},
    {"FaceDirection", "not used: no piece of content needs a fixed facing yet"},
    {"ParticleTrigger", "not used: the shipped particles are the effects service's bursts; no trigger zone "
                        "starts and stops particles of its own"},
    {"PrefabSpawner", "not used: the shipped decorations are authored in place, none is spawned from a list"},
    {"SetKinematicOnEnable", "not used: each shipped rigid body is authored kinematic or not for good; no prop "
                             "falls first and settles later"},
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
