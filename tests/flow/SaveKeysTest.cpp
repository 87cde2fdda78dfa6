// The per-level key convention.
#include "FlowFixture.h"
#include "flow/SaveKeys.h"

namespace {

// The parts are joined with nothing between them, and a space inside a name is kept. These strings
// address saved data, so a changed format would no longer find existing saves.
TEST(SaveKeys, LevelPrefixHasNoSeparatorsOrPadding) {
    EXPECT_EQ(SaveKeys::LevelKey(3, "Grill", "raw"), "LVL3Grillraw");
    EXPECT_EQ(SaveKeys::LevelPrefix(0, "Truck"), "LVL0Truck");
    EXPECT_EQ(SaveKeys::LevelKey(12, "Area 2", "amtLeft"), "LVL12Area 2amtLeft");
    EXPECT_EQ(SaveKeys::Started(4), "started4");
    EXPECT_EQ(SaveKeys::Playtime(4), "playtime4");
    EXPECT_EQ(SaveKeys::InitialCoins(4), "InitialCoions_4");
    EXPECT_EQ(SaveKeys::LevelStars(4), "Level4Stars");
}

// With no manager loaded, the stored number 2 is used. Once one exists, SetLevel(5) changes its
// number and the keys follow at once.
TEST_F(FlowTest, CurrentLevelKeysUseTheManagersNumberOrTheStoredOne) {
    engine::Prefs::SetInt("levelNumber", 2);
    EXPECT_EQ(SaveKeys::CurrentLevelKey("Grill", "cooked"), "LVL2Grillcooked");
    AuthorLevel(world, "L", {});
    LevelManager* lm = LoadRestaurant([](LevelManager& m) { m.levelPrefabs3 = {"L"}; });
    lm->SetLevel(5);
    EXPECT_EQ(SaveKeys::CurrentLevelPrefix("Grill"), "LVL5Grill");
}

}  // namespace
