// The tutorial and camera helpers as a restaurant scene authors them.
#include "TutorialFixture.h"

#include "engine/content/Content.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SmoothFollow.h"
#include "tutorial/CameraPan.h"
#include "tutorial/TutorialABTestEnabler.h"
#include "tutorial/TutorialTypes.h"
#include "tutorial/ViewTarget.h"

namespace {

// Loads a scene from JSON text into the fixture's world, runs one frame and reads the live
// components back. The physics and tutorial types are registered before the load because the JSON
// names its components by type string. The frame then lets the enabler choose between two
// tutorials that share one stored key. The checks follow that choice through the shared instance
// and the active steps, and then read the camera rig's fields.
TEST_F(TutorialWorldTest, AnAuthoredTutorialAndCameraRigRun) {
    engine::RegisterPhysicsTypes();
    RegisterTutorialTypes();
    // References are written as object paths such as "Tutorials/New/S0", and this also goes for
    // fields that end up holding a component. Renaming or moving an object here therefore means
    // changing the paths that name it and the lookups below.
    const std::string scene = R"({"objects": [
        {"name": "Tutorials", "children": [
            {"name": "Default", "components": [{"type": "Tutorial", "fields": {
                "tutorialGOs": ["Tutorials/Default/S0"], "playerPref": "tutorialShown"}}],
             "children": [{"name": "S0"}]},
            {"name": "New", "components": [{"type": "Tutorial", "fields": {
                "tutorialGOs": ["Tutorials/New/S0", "Tutorials/New/S1"], "arrow": "Pointer",
                "playerPref": "tutorialShown"}}],
             "children": [
                {"name": "S0", "children": [
                    {"name": "FloorArrow", "components": [{"type": "TutArrow"},
                        {"type": "BoxCollider", "fields": {"isTrigger": true}}],
                     "children": [{"name": "Visible"}]}]},
                {"name": "S1"}]}],
         "components": [{"type": "TutorialABTestEnabler", "fields": {
             "defaultTutorial": "Tutorials/Default", "abTestTutorial": "Tutorials/New"}}]},
        {"name": "Pointer", "components": [{"type": "CameraArrow"}]},
        {"name": "Rig", "components": [
            {"type": "SmoothFollow", "fields": {"smoothDampTime": 0.3}},
            {"type": "CameraPan", "fields": {"minX": -4, "maxX": 4, "minZ": -2, "maxZ": 2, "invert": true}}],
         "children": [{"name": "Cam", "components": [
            {"type": "ViewTarget", "fields": {"smoothPosition": "Rig", "moveSpeed": 0.8, "moveBackSpeed": 0.4}},
            {"type": "FocusOn", "fields": {"smoothPosition": "Rig", "focusDuration": 1, "focusOrthoSize": 6}},
            {"type": "CameraPivot", "fields": {"shiftStrength": 1.5}},
            {"type": "ThesholdScaler", "fields": {"minScale": 0.02, "maxScale": 0.2, "scaleSpeed": 0.1,
                                                  "scaleDist": 4}}]}]}]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(*world, "TutorialScene", scene);
    // A failed load stops the test here with the loader's message, before the lookups below go
    // through objects that would not exist.
    ASSERT_TRUE(r.ok) << r.error;
    Frames(1);
    auto* chosen = world->FindObject("Tutorials")->FindChild("New")->GetComponent<Tutorial>();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Tutorial::Instance.Get(), chosen);
    EXPECT_TRUE(chosen->IsRunning());
    EXPECT_FALSE(world->FindObject("Tutorials")->FindChild("Default")->activeSelf());
    EXPECT_TRUE(world->FindObject("Tutorials")->FindChild("New/S0")->activeSelf());
    EXPECT_FALSE(world->FindObject("Tutorials")->FindChild("New/S1")->activeSelf());
    auto* pan = world->FindObject("Rig")->GetComponent<CameraPan>();
    EXPECT_TRUE(pan->invert);
    EXPECT_FLOAT_EQ(pan->maxX, 4);
    auto* view = world->FindObject("Rig")->FindChild("Cam")->GetComponent<ViewTarget>();
    // The field was authored as the path "Rig". It must end up as the SmoothFollow on that object,
    // which also carries a CameraPan.
    EXPECT_EQ(view->smoothPosition.Get(), world->FindObject("Rig")->GetComponent<engine::SmoothFollow>());
    EXPECT_FLOAT_EQ(view->moveSpeed, 0.8f);
}

}  // namespace
