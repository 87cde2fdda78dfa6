// The content rule on names that form per-level save keys, checked on small level fixtures.
#include "EconomyFixture.h"
#include "economy/SaveKeyNames.h"
#include "economy/UpgradeGroup.h"
#include "kitchen/IdleBooth.h"
#include "kitchen/Truck.h"

namespace {

class SaveKeyNamesTest : public EconomyTest {
protected:
    // Each object hangs under the given parent, so its nesting decides the path a problem text
    // quotes.
    engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
        return world->CreateObject(name, &parent.transform());
    }
};

TEST_F(SaveKeyNamesTest, ASoundLevelHasNoProblems) {
    auto* level = world->CreateObject("Level1");
    Child(*level, "GrillArea")->AddComponent<UnlockArea>();
    Child(*level, "GrillPad")->AddComponent<Upgradable>();
    Child(*level, "Tables")->AddComponent<UpgradeGroup>();
    Child(*level, "Truck1")->AddComponent<Truck>();
    // Objects that form no key may share names freely.
    Child(*level, "Decor");
    Child(*level, "Decor");
    // A leading digit passes here too, since this object carries no component that forms a key.
    Child(*level, "3Decor");
    EXPECT_TRUE(FindSaveKeyNameProblems(*level).empty());
}

TEST_F(SaveKeyNamesTest, DuplicatesAcrossKindsAndDepthsAreReportedWithTheirPaths) {
    auto* level = world->CreateObject("Level1");
    auto* kitchen = Child(*level, "Kitchen");
    // The switched-off parent shows that the check looks into inactive branches. If it skipped
    // them, it would see one "Grill" and report nothing.
    kitchen->SetActive(false);
    Child(*level, "Grill")->AddComponent<UnlockArea>();
    Child(*kitchen, "Grill")->AddComponent<Upgradable>();
    const auto problems = FindSaveKeyNameProblems(*level);
    // Two objects sharing a name give one entry for the name, not one for each object.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("2 objects named \"Grill\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("\"Kitchen/Grill\""), std::string::npos) << problems[0];
}

TEST_F(SaveKeyNamesTest, NamesStartingWithADigitAreReported) {
    auto* level = world->CreateObject("Level1");
    Child(*level, "2Grill")->AddComponent<UnlockArea>();
    // A digit at the end is fine. Only "2Grill" is expected in the single problem below.
    Child(*level, "Grill2")->AddComponent<UnlockArea>();
    const auto problems = FindSaveKeyNameProblems(*level);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"2Grill\" starts with a digit"), std::string::npos) << problems[0];
}

TEST_F(SaveKeyNamesTest, TheIdleBoothPadKeepsItsFixedPrefixAndIsExempt) {
    auto* level = world->CreateObject("Level1");
    auto* booth = Child(*level, "Booth");
    booth->AddComponent<IdleBooth>();
    Child(*booth, "Pad")->AddComponent<Upgradable>();
    // By name alone the two pads would be a duplicate. The one under the IdleBooth is left out of
    // the comparison, so this "Pad" stands alone and the list stays empty.
    Child(*level, "Pad")->AddComponent<Upgradable>();
    EXPECT_TRUE(FindSaveKeyNameProblems(*level).empty());
}

}  // namespace
