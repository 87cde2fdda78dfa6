// Touch to joystick axes: press outside the UI starts a drag, holding steers, anything else lets go.
#include "player/MobileInput.h"

#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/view/Screen.h"
#include "player/JoystickManager.h"

void MobileInput::OnUpdate() {
    if (world().timeScale() <= 0.001f) {
        Release();
        engine::Input::ResetInputAxes();
    } else if (engine::Input::GetTouchDown()) {
        Press();
    } else if (engine::Input::GetTouchHeld() && isPressingDown) {
        Hold();
    } else {
        Release();
    }
}

void MobileInput::Press() {
    const engine::Vector2 touch = engine::Input::touchPosition();
    joystickCenterPos = touch;
    maxDist = screenPercent * static_cast<float>(engine::Screen::height());
    // A touch on the UI belongs to the UI, however far the finger slides afterwards.
    if (world().GetSystem<engine::UISystem>().IsPointerOverUI(touch)) return;
    JoystickManager* manager = JoystickManager::Instance.Get();
    const bool drawn = showVirtualJoystick && (!manager || manager->joystickEnabled);
    ShowJoystick(drawn);
    if (drawn) DrawJoystick(touch);
    isPressingDown = true;
}

void MobileInput::Hold() {
    const engine::Vector2 touch = engine::Input::touchPosition();
    maxDist = screenPercent * static_cast<float>(engine::Screen::height());
    const engine::Vector2 offset = touch - joystickCenterPos;
    const engine::Vector2 d = offset / maxDist;
    // The camera is yawed 30 degrees; turning the drag by the same angle walks the cook where the finger points.
    horizontalValue = 0.8660254f * d.x + 0.5f * d.y;
    verticalValue = -0.5f * d.x + 0.8660254f * d.y;
    const float distance = offset.magnitude();
    if (distance > maxDist) joystickCenterPos = touch - offset / distance * maxDist;
    if (auto* canvas = joystickCanvas.Get(); canvas && canvas->activeSelf()) DrawJoystick(touch);
}

void MobileInput::Release() {
    horizontalValue = 0;
    verticalValue = 0;
    ShowJoystick(false);
    isPressingDown = false;
}

void MobileInput::ShowJoystick(bool show) {
    if (auto* canvas = joystickCanvas.Get()) canvas->SetActive(show);
}

namespace {
// Sizes are in screen pixels like positions, so the ring's edge is exactly where the centre starts to follow.
void Place(engine::RectTransform* rect, engine::Vector2 at, float size) {
    if (!rect) return;
    engine::Transform& t = rect->transform();
    const engine::Transform* parent = t.parent();
    const engine::Vector3 scale = parent ? parent->lossyScale() : engine::Vector3(1, 1, 1);
    const float sx = scale.x != 0 ? scale.x : 1.0f;
    const float sy = scale.y != 0 ? scale.y : 1.0f;
    rect->sizeDelta = engine::Vector2(size / sx, size / sy);
    t.SetPosition(engine::Vector3(at.x, at.y, t.position().z));
}
}  // namespace

void MobileInput::DrawJoystick(engine::Vector2 touch) {
    Place(joystickBackground.Get(), joystickCenterPos, maxDist * 2);
    Place(joystick.Get(), touch, maxDist * 1.15f);
}
