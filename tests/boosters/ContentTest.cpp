// Booster components from content: an authored pad keeps its fields and its visual in the copy, and the
// double-earnings button's click reaches its component.
#include "BoostersFixture.h"

#include "boosters/MagnetBooster.h"
#include "engine/content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"

namespace {

// Feeds inline JSON to the content loader, which files it as a template in the test world, then
// spawns a copy and reads or clicks that copy. Each test asserts that the load succeeded before it
// dereferences the template, since the spawn depends on it. References in the JSON are paths that
// begin with the root's own name, such as MagnetPad/Visual.
class BoostersContentTest : public BoostersTest {};

TEST_F(BoostersContentTest, AnAuthoredPadSpawnsWithItsFieldsAndItsOwnVisual) {
    const char* json = R"({"root": {
        "name": "MagnetPad",
        "components": [{"type": "MagnetBooster", "fields": {"boosterName": "Magnet", "boosterCNName": "金币吸磁",
                        "description": "Collects every coin", "isPermanent": true, "time": 120,
                        "visualGO": "MagnetPad/Visual"}}],
        "children": [{"name": "Visual", "components": []}]
    }})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "Boosters/MagnetPad", json);
    ASSERT_TRUE(r.ok) << r.error;
    engine::SceneObject* copy = world->Spawn(*world->LoadTemplate("Boosters/MagnetPad"));
    auto* pad = copy->GetComponent<MagnetBooster>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->boosterName, "Magnet");
    EXPECT_EQ(pad->boosterCNName, "金币吸磁");
    EXPECT_TRUE(pad->isPermanent);
    EXPECT_FLOAT_EQ(pad->time, 120.0f);
    // Compares object pointers, not names, so a reference that resolved to anything but this
    // copy's own child would fail.
    EXPECT_EQ(pad->visualGO.Get(), copy->FindChild("Visual"));
}

TEST_F(BoostersContentTest, TheAuthoredButtonWatchesTheVideoForDoubleEarnings) {
    engine::RegisterUiTypes();
    MainPlayer* player = MakePlayer();
    MakeManager({}, {{0, 0, 0}});
    const char* json = R"({"root": {
        "name": "Boost",
        "components": [{"type": "BoostButton", "fields": {"buttonGO": "Boost/Button"}}],
        "children": [{"name": "Button", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "Boost", "component": "BoostButton", "method": "WatchRV"}]}}]}]
    }})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "UI/Boost", json);
    ASSERT_TRUE(r.ok) << r.error;
    engine::SceneObject* copy = world->Spawn(*world->LoadTemplate("UI/Boost"));
    Frames(1);
    // Only the authored onClick entry joins this button to WatchRV on the root, so a multiplier of
    // 2 shows that target, component and method were all resolved in the copy.
    copy->FindChild("Button")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(player->coinMultiplier, 2);
}

}  // namespace
