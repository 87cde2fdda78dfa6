// The base of everything the UI draws: a colour, whether the hit test sees it, and its rect transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    // False: the hit test looks through this graphic.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour with its alpha multiplied by the canvas groups above; what the front-end draws.
    Color drawColor() const;
    void SetAlpha(float a) { color.a = a; }

    // Adds a RectTransform when the object has none.
    void OnCreate() override;
};

}  // namespace engine
