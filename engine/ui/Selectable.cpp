// Interactable state and press/release events of selectables.
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Decides whether a handler takes the touch, and tracks a selectable's pressed state with its
// events. Interaction needs the component active and enabled and its canvas groups willing; a
// Selectable adds its own flag. Down and up do not check this again.
bool PointerHandler::AcceptsPointer() const {
    return isActiveAndEnabled() && CanvasGroup::Effective(sceneObject()).interactable;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Effective(sceneObject()).interactable;
}

void Selectable::OnCreate() {
    pressed_ = false;  // a copy of a held button starts released
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::OnPointerDown(const PointerEvent&) {
    // Set before the event, so listeners already see isPressed() as true.
    pressed_ = true;
    onPress.Invoke();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    onRelease.Invoke();
}

}  // namespace engine
