// A drive-through guest: a car that rolls along the road to the window, waits there while its order is filled,
// then drives off and is removed near the end of the road.
#pragma once

#include <vector>

#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"

class Stack;

namespace engine {
class PathFollower;
}

class CarCustomer : public engine::Component {
public:
    enum class State { DrivingToWindow = 0, AtWindow = 1, DrivingAway = 2 };

    // Where along the road the car stops, and where it is taken away, as fractions of the road.
    static constexpr float WindowProgress = 0.5f;
    static constexpr float GoneProgress = 0.95f;

    State state = State::DrivingToWindow;
    // The path follower of the car's own object.
    engine::Handle<engine::PathFollower> splineFollower;
    // Kept for content; the window holds the dishes.
    engine::Handle<Stack> stack;
    std::vector<engine::TransformRef> wheels;
    // The visible body, bobbed up and down while the engine runs.
    engine::TransformRef carBody;
    float shakeAmount = 0.03f;

    void DriveToWindow();
    void WaitAtWindow();
    void DriveAway();
    // Turns every wheel by the road speed, once per frame.
    void MoveWheels();
    void Shake(float shakeScale);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void TakeFollower();
    float Progress() const;
};
