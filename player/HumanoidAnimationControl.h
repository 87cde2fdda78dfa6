// Drives a character's current skin: the locomotion state from the estimated speed, and the upper-body poses.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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
    // Poses the bones from the animator's current states, once the animator has stepped this frame.
    void OnLateUpdate() override;

    // Joint angles in degrees. Upper arms and upper legs swing forward for positive values and out to the side
    // for positive spreads; knees bend the foot back, elbows the hand forward; chest and head bow forward.
    struct Pose {
        float leftUpperLeg = 0, rightUpperLeg = 0, leftLowerLeg = 0, rightLowerLeg = 0;
        float leftUpperArm = 0, rightUpperArm = 0, leftLowerArm = 0, rightLowerArm = 0;
        float leftArmSpread = 0, rightArmSpread = 0, leftLegSpread = 0, rightLegSpread = 0;
        float chest = 0, head = 0;
    };
    // The clip of a base-layer state ("Idle", "Walk", "Run", "Skate", "Celebrate", "Defeat") at `cycle`, the
    // state's normalized time (its fraction is the point in the loop). An unknown state stands still.
    static Pose LocomotionPose(const std::string& state, float cycle);
    // The upper body of an action-layer state ("Hold", "Eat"); false for a state that poses nothing.
    static bool ActionPose(const std::string& state, float cycle, Pose& upper);

private:
    void StopLayerSwitches();
    void StartLayerSwitch(bool toAction);
    engine::Routine LayerSwitch(bool toAction);
    void SetLayerWeights(float normal, float action);

    void CacheBones(Skin& s);

    engine::RoutineId toAction_;
    // The bones of the skin last posed, looked up once per skin.
    engine::Handle<Skin> posedSkin_;
    std::array<engine::Handle<engine::SceneObject>, 10> bones_{};
    engine::RoutineId toNormal_;
};
