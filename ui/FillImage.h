// A filled image's fill amount (0..1), held until the engine's image widget takes its place.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"

class FillImage : public engine::Component {
public:
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};
