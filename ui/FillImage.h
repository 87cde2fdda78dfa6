// A filled bar of the game's own: keeps its fill (0..1) and shows it on the engine image of its object.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class FillImage : public engine::Component {
public:
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value) {
        fillAmount_ = std::clamp(value, 0.0f, 1.0f);
        if (auto* img = GetComponent<engine::Image>()) img->SetFillAmount(fillAmount_);
    }

private:
    float fillAmount_ = 1.0f;
};
