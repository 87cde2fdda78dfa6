// Dragging the rig: presses on the UI are ignored, pauses and ads stop the drag.
#include "tutorial/CameraPan.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/view/Screen.h"
#include "flags/BrindlekitHelper.h"

namespace {
// The camera is yawed this much; turning the drag by it moves the ground the way the finger goes.
constexpr float CameraYawDegrees = 30;
}  // namespace

void CameraPan::OnCreate() {
    // The UI system samples the touch each frame; a scene with a pan rig needs it even without other UI.
    world().GetSystem<engine::UISystem>();
}

void CameraPan::OnStart() {
    maxDist = screenPercent * static_cast<float>(engine::Screen::height());
    if (minX > maxX || minZ > maxZ)
        engine::Log::Warning("CameraPan on \"" + sceneObject().name() + "\": a minimum bound lies above its maximum; "
                             "the rig is held at the minimum");
}

void CameraPan::OnUpdate() {
    if (BrindlekitHelper::IsInAd) {
        isPressingDown = false;
        return;
    }
    if (world().timeScale() <= 0.001f) {
        isPressingDown = false;
        engine::Input::ResetInputAxes();
        return;
    }
    if (engine::Input::GetTouchDown()) Press();
    else if (engine::Input::GetTouchHeld() && isPressingDown) Drag();
    else isPressingDown = false;
}

void CameraPan::Press() {
    maxDist = screenPercent * static_cast<float>(engine::Screen::height());
    const engine::Vector2 touch = engine::Input::touchPosition();
    isPressingDown = false;
    // A press on a button belongs to the button, however far the finger slides afterwards.
    if (world().GetSystem<engine::UISystem>().IsPointerOverUI(touch)) return;
    lastMousePos = engine::Vector3(touch.x, touch.y, 0);
    isPressingDown = true;
}

void CameraPan::Drag() {
    maxDist = screenPercent * static_cast<float>(engine::Screen::height());
    if (maxDist <= 0) return;
    const engine::Vector2 touch = engine::Input::touchPosition();
    const engine::Vector3 pointer(touch.x, touch.y, 0);
    engine::Vector3 delta = (pointer - lastMousePos) * (1.0f / maxDist);
    if (invert) delta = delta * -1.0f;
    const engine::Vector3 move =
        engine::Quaternion::AngleAxis(CameraYawDegrees, engine::Vector3::up()) * engine::Vector3(delta.x, 0, delta.y);
    engine::Transform& t = transform();
    engine::Vector3 p = t.position();
    p.x = engine::Mathf::Clamp(p.x + move.x, minX, maxX);
    p.z = engine::Mathf::Clamp(p.z + move.z, minZ, maxZ);
    t.SetPosition(p);
    lastMousePos = pointer;
}
