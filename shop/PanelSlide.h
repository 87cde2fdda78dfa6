// The slide every pop-up of the shop uses: in from below and interactable on arrival, out and then deactivated.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class PanelSlide {
public:
    static constexpr float Duration = 0.5f;

    // Activates the panel at `from`, blocks input while it moves, and lets input through once it is at `to`. A panel
    // without a RectTransform is shown in place at once; without a CanvasGroup nothing blocks input.
    static void In(engine::SceneObject* panel, engine::Vector2 from, engine::Vector2 to);
    // Locks the input of an active panel, moves it to `to` and deactivates it when it gets there (if it is still
    // active then). A later In unlocks it again on arrival.
    static void Out(engine::SceneObject* panel, engine::Vector2 to);
};
