// Drives a character's skin: locomotion state and the upper-body carry and eat poses (poses arrive with the skin body).
#pragma once

#include "engine/core/Component.h"
#include "player/Skin.h"

class HumanoidAnimationControl : public engine::Component {
public:
    float runVelocityThreshold = 6;
    float skateVelocityThreshold = 2;
    engine::Handle<Skin> skin;
    // Set by the main player while roller skates are on.
    bool isSkating = false;

    // For now the poses only change what the skin will be asked to show once it animates.
    void Hold() {}
    void Eat() {}
    void StopUpperBodyAction() {}
    void SetSkin(Skin* s) { skin = s; }
    void SetLastPositionToCurrentPosition() {}
};
