// The marker's uniform scale from the distance to the cook.
#include "tutorial/ThesholdScaler.h"

#include "engine/core/Math.h"
#include "player/MainPlayer.h"

float ThesholdScaler::ScaleFor(float distance) const {
    return engine::Mathf::Clamp(scaleSpeed * (scaleDist - (distance - scaleDist * 0.5f)), minScale, maxScale);
}

void ThesholdScaler::OnStart() {
    if (MainPlayer* cook = MainPlayer::Instance.Get()) mainPlayer = &cook->sceneObject();
}

void ThesholdScaler::OnUpdate() {
    // The cook may be placed after the marker's first frame.
    if (!mainPlayer) OnStart();
    engine::SceneObject* cook = mainPlayer.Get();
    if (!cook) return;
    const float d = (transform().position() - cook->transform().position()).magnitude();
    const float s = ScaleFor(d);
    transform().SetLocalScale({s, s, s});
}
