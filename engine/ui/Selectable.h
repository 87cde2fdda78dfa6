// Pointer handlers receive the touch from the UI system; Selectable adds interactable and press/release events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class RectTransform;

struct PointerEvent {
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 pressPosition;  // where the touch went down
    Vector2 delta;          // movement since the last event of this touch
};

// The hit graphic's nearest enabled handler (on its object or an ancestor) gets the touch: down when it goes down,
// drag while it moves, up when it is released (wherever that is, if the handler is still enabled and active), click
// when it is released over the same handler. A handler that does not accept the pointer when the touch goes down
// (a non-interactable button) swallows it: nothing further up gets it. A disabled handler is passed over.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    // Enabled, active, and every canvas group above lets it interact.
    virtual bool AcceptsPointer() const;
};

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    // Fired on touch down and on its release (also when released elsewhere) while interactable at the press.
    UiEvent<> onPress;
    UiEvent<> onRelease;

    // Its own flag, enabled and active, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool AcceptsPointer() const override { return IsInteractable(); }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnCreate() override;
    void OnDisable() override { pressed_ = false; }

    RectTransform* rectTransform() const;

private:
    bool pressed_ = false;
};

}  // namespace engine
