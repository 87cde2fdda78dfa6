// Grows a piece from nothing to its authored scale on appearance, after a delay, with OutBack (or linearly).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScaleIn : public engine::Component {
public:
    float delay = 0;
    float duration = 1;
    bool linearEase = false;
    engine::Vector3 startScale{1, 1, 1};
    bool scaleInOnEnable = false;
    bool scaleInInstant = false;
    bool hideOnAwake = false;

    void StartScaling();
    void ScaleInInstant();
    void DelayedStartScaling();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
