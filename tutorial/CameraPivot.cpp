// The pivot's yaw from the cook's sideways position.
#include "tutorial/CameraPivot.h"

#include "engine/core/SceneObject.h"
#include "player/MainPlayer.h"

// Offsets the pivot's yaw by the cook's world x times shiftStrength, measured from the rotation
// stored at start.
void CameraPivot::OnStart() {
    startingLocalEulerAngles = transform().localEulerAngles();
    if (!mainPlayer)
        if (MainPlayer* cook = MainPlayer::Instance.Get()) mainPlayer = &cook->transform();
}

void CameraPivot::OnUpdate() {
    engine::Transform* cook = mainPlayer.Get();
    if (!cook) return;
    // Starting from the stored angles each frame keeps the offset from accumulating; x 4 at
    // strength 0.5 takes 2 degrees off the yaw.
    engine::Vector3 e = startingLocalEulerAngles;
    e.y -= cook->position().x * shiftStrength;
    transform().SetLocalEulerAngles(e);
}
