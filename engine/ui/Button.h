// A button: a click when the touch is released over the button it went down on, while interactable.
#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
    // A click from code (tools, autoplay); ignored while not interactable.
    void Click() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
