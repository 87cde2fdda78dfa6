// Sizes a world-space marker by its distance to the cook: full size nearby, shrinking with distance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ThesholdScaler : public engine::Component {
public:
    float minScale = 0.05f;
    float maxScale = 0.1f;
    float scaleSpeed = 0.05f;
    float scaleDist = 3;

    // clamp(scaleSpeed x (scaleDist - (d - scaleDist / 2)), minScale, maxScale) for a distance d.
    float ScaleFor(float distance) const;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::SceneObject> mainPlayer;
};
