// Drives a character's current skin: the locomotion state from the estimated speed, and the upper-body poses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "player/Skin.h"

class HumanoidAnimationControl : public engine::Component {
public:
    // Animator layers: the normal upper body and the action (carry, eat) upper body.
    static constexpr int NormalLayer = 1;
    static constexpr int ActionLayer = 2;
    static constexpr float LayerSwitchSeconds = 0.3f;
    // Below this average speed the character stands.
    static constexpr float WalkVelocityThreshold = 0.1f;

    float runVelocityThreshold = 6;
    float skateVelocityThreshold = 2;
    engine::Vector3 lastPos{};
    engine::Vector3 averageVel{};
    engine::Handle<Skin> skin;
    // Set by the main player while roller skates are on.
    bool isSkating = false;

    void Hold();
    void Eat();
    void StopUpperBodyAction();
    // The switches under way belong to the old body; the new one starts from its own weights.
    void SetSkin(Skin* s);
    // After a teleport, so that no speed spike follows.
    void SetLastPositionToCurrentPosition();
    // The horizontal length of averageVel.
    float Speed() const;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void StopLayerSwitches();
    void StartLayerSwitch(bool toAction);
    engine::Routine LayerSwitch(bool toAction);
    void SetLayerWeights(float normal, float action);

    engine::RoutineId toAction_;
    engine::RoutineId toNormal_;
};
