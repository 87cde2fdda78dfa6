// The prompt base: taking the shared arrow and keeping it aimed at an off-screen target.
#include "kitchen/HelperBase.h"

#include "engine/view/Camera.h"
#include "flags/ABTestManager.h"
#include "player/PlayerHelperArrow.h"
#include "tutorial/CameraArrow.h"

float HelperBase::SafeMargin() { return ABTestManager::TestingNewOnboarding ? 0.25f : 0.05f; }

void HelperBase::Setup() {
    // A scene without the arrow keeps whatever arrow the prompt was authored with.
    engine::Component* arrow = ABTestManager::TestingNewOnboarding
                                   ? static_cast<engine::Component*>(PlayerHelperArrow::Instance.Get())
                                   : static_cast<engine::Component*>(CameraArrow::Instance.Get());
    if (arrow) camArrow = &arrow->sceneObject();
    if (visualRoot) visualRoot->SetActive(false);
    if (camArrow) camArrow->SetActive(false);
    currActiveHelper.Reset();
}

void HelperBase::UpdateCamArrow(engine::Vector3 target) {
    engine::SceneObject* arrow = camArrow.Get();
    engine::Camera* camera = engine::Camera::main();
    // Without a camera nothing says whether the target is seen; the arrow stays as it is.
    if (!arrow || !camera) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(target);
    const float lo = SafeMargin();
    const float hi = 1 - lo;
    if (v.z > 0 && v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi) {
        arrow->SetActive(false);
        return;
    }
    arrow->SetActive(true);
    engine::Transform& t = arrow->transform();
    t.LookAt(engine::Vector3(target.x, t.position().y, target.z));
    wasShowingArrow = true;
}
