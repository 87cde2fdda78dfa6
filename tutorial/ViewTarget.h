// The camera helper that shows a target for a while and then returns to what the rig followed before.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
class SmoothFollow;
}  // namespace engine

class ViewTarget : public engine::Component {
public:
    // The rig's follow; the view swaps its target and smoothing time.
    engine::Handle<engine::SmoothFollow> smoothPosition;
    // 0..1; the smoothing time while heading to the view is 1 - moveSpeed, on the way back 1 - moveBackSpeed.
    float moveSpeed = 0.5f;
    float moveBackSpeed = 0.5f;
    // The return counts as arrived within this horizontal distance of the follow goal.
    static constexpr float ArrivedDistance = 0.1f;

    // Follows `target` for `viewTime` seconds of game time, then returns.
    void View(engine::Transform* target, float viewTime);
    // Returns to the remembered target now.
    void ViewStartTarget();
    // From View until the normal smoothing is back.
    bool IsViewing() const { return viewing_; }

    void OnCreate() override;
    void OnStart() override;

private:
    void Remember();
    engine::Routine ReturnRoutine();

    engine::Handle<engine::SceneObject> startTarget;
    float startSmoothDampTime = 0;
    bool remembered_ = false;
    bool viewing_ = false;
    engine::RoutineId returning_;
};
