// Field registration of the tutorial and the camera helpers.
#include "tutorial/TutorialTypes.h"

#include "engine/content/FieldList.h"
#include "engine/physics/SmoothFollow.h"
#include "tutorial/CameraArrow.h"
#include "tutorial/CameraPan.h"
#include "tutorial/CameraPivot.h"
#include "tutorial/FocusOn.h"
#include "tutorial/ThesholdScaler.h"
#include "tutorial/TutArrow.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialABTestEnabler.h"
#include "tutorial/ViewTarget.h"

// Registers the tutorial and camera components, each under a text name with a list pairing text
// keys with member pointers. The keys are plain strings, so renaming a C++ member leaves its key
// unchanged, and a new member is not listed until it is added here. State that the components work
// out while running is left out.
void RegisterTutorialTypes() {
    using engine::FieldList;
    engine::RegisterComponent<Tutorial>("Tutorial", [](FieldList<Tutorial>& f) {
        f.Add("tutorialGOs", &Tutorial::tutorialGOs);
        f.Add("arrow", &Tutorial::arrow);
        f.Add("playerPref", &Tutorial::playerPref);
    });
    // The empty list is deliberate in effect: the bob's height and timing are compile-time
    // constants and the child is looked up on enabling.
    engine::RegisterComponent<TutArrow>("TutArrow", [](FieldList<TutArrow>&) {});
    engine::RegisterComponent<TutorialABTestEnabler>("TutorialABTestEnabler", [](FieldList<TutorialABTestEnabler>& f) {
        f.Add("defaultTutorial", &TutorialABTestEnabler::defaultTutorial);
        f.Add("abTestTutorial", &TutorialABTestEnabler::abTestTutorial);
    });
    engine::RegisterComponent<ViewTarget>("ViewTarget", [](FieldList<ViewTarget>& f) {
        f.Add("smoothPosition", &ViewTarget::smoothPosition);
        f.Add("moveSpeed", &ViewTarget::moveSpeed);
        f.Add("moveBackSpeed", &ViewTarget::moveBackSpeed);
    });
    engine::RegisterComponent<FocusOn>("FocusOn", [](FieldList<FocusOn>& f) {
        f.Add("smoothPosition", &FocusOn::smoothPosition);
        f.Add("focusDuration", &FocusOn::focusDuration);
        f.Add("focusOrthoSize", &FocusOn::focusOrthoSize);
    });
    // The drag sensitivity is not listed, so it keeps its initial 0.015: on a screen 1000 pixels
    // high, 15 pixels of drag move the rig one unit.
    engine::RegisterComponent<CameraPan>("CameraPan", [](FieldList<CameraPan>& f) {
        f.Add("maxX", &CameraPan::maxX);
        f.Add("minX", &CameraPan::minX);
        f.Add("maxZ", &CameraPan::maxZ);
        f.Add("minZ", &CameraPan::minZ);
        f.Add("invert", &CameraPan::invert);
    });
    engine::RegisterComponent<CameraPivot>("CameraPivot", [](FieldList<CameraPivot>& f) {
        f.Add("shiftStrength", &CameraPivot::shiftStrength);
        f.Add("mainPlayer", &CameraPivot::mainPlayer);
    });
    // With the class's initial values the scale is 0.1 up to distance 2.5, falls linearly, and
    // stays at 0.05 from 3.5 on. Changing scaleDist moves both of those distances.
    engine::RegisterComponent<ThesholdScaler>("ThesholdScaler", [](FieldList<ThesholdScaler>& f) {
        f.Add("minScale", &ThesholdScaler::minScale);
        f.Add("maxScale", &ThesholdScaler::maxScale);
        f.Add("scaleSpeed", &ThesholdScaler::scaleSpeed);
        f.Add("scaleDist", &ThesholdScaler::scaleDist);
    });
    engine::RegisterComponent<CameraArrow>("CameraArrow", [](FieldList<CameraArrow>&) {});
}
