// The floating virtual joystick: a finger's drag away from where it touched down becomes the walker's two axes.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WalkerController.h"

namespace engine {
class RectTransform;
}

class MobileInput : public engine::WalkerInput {
public:
    // Where the finger touched down, in screen pixels; dragged along when the finger goes past the radius.
    engine::Vector2 joystickCenterPos;
    float horizontalValue = 0;
    float verticalValue = 0;
    engine::Handle<engine::SceneObject> joystickCanvas;
    engine::Handle<engine::RectTransform> joystickBackground;
    engine::Handle<engine::RectTransform> joystick;
    bool showVirtualJoystick = true;
    // Joystick radius in pixels: screenPercent of the screen height.
    float maxDist = 0;
    float screenPercent = 0.06f;
    // A drag that started outside the UI is under way.
    bool isPressingDown = false;

    float GetHorizontalMovementInput() const override { return enabled() ? horizontalValue : 0; }
    float GetVerticalMovementInput() const override { return enabled() ? verticalValue : 0; }
    bool IsJumpKeyPressed() const override { return false; }

    // Before the walkers, so they steer with this frame's touch.
    int ExecutionOrder() const override { return -10; }
    void OnUpdate() override;

private:
    void Press();
    void Hold();
    void Release();
    void DrawJoystick(engine::Vector2 touch);
    void ShowJoystick(bool show);
};
