// A car's trip: to the window, waiting there, and away down the rest of the road.
#include "dining/CarCustomer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"

// Runs a car through three states, with the path follower doing the actual moving and OnUpdate
// watching its progress. Passing the window mark stops the follower; the wait then lasts until
// DriveAway is called, since OnUpdate never ends it. Passing the final mark destroys the whole car
// object.
void CarCustomer::OnCreate() { TakeFollower(); }

void CarCustomer::OnStart() { TakeFollower(); }

void CarCustomer::TakeFollower() { splineFollower = GetComponent<engine::PathFollower>(); }

// Without a follower this stays 0, so neither progress mark is ever passed.
float CarCustomer::Progress() const {
    const engine::PathFollower* follower = splineFollower.Get();
    return follower ? follower->progress() : 0.0f;
}

void CarCustomer::DriveToWindow() {
    TakeFollower();
    state = State::DrivingToWindow;
    if (engine::PathFollower* follower = splineFollower.Get())
        follower->Resume();
    else
        engine::Log::Error("Car '" + name() + "' has no PathFollower; it cannot drive");
}

void CarCustomer::WaitAtWindow() {
    state = State::AtWindow;
    if (engine::PathFollower* follower = splineFollower.Get()) follower->Stop();
}

void CarCustomer::DriveAway() {
    state = State::DrivingAway;
    engine::PathFollower* follower = splineFollower.Get();
    if (!follower) return;
    // A nudge past the stopping point, so the car is clearly on its way before the next check.
    follower->JumpAhead(1.0f);
    follower->Resume();
}

void CarCustomer::MoveWheels() {
    const engine::PathFollower* follower = splineFollower.Get();
    const float speed = follower ? follower->followSpeed : 0.0f;
    for (const auto& wheel : wheels)
        if (engine::Transform* t = wheel.Get()) t->Rotate(engine::Vector3{2.0f * speed, 0, 0});
}

// The offset replaces the body's local position instead of adding to it, so the bobbing cannot
// drift. With shakeAmount 0.03 the body swings 0.03 either way while driving and 0.015 while
// waiting at half scale.
void CarCustomer::Shake(float shakeScale) {
    engine::Transform* body = carBody.Get();
    if (!body) return;
    const float wave = static_cast<float>(std::cos(world().time().time * 70.0));
    body->SetLocalPosition(transform().up() * (shakeScale * shakeAmount * wave));
}

void CarCustomer::OnUpdate() {
    switch (state) {
        case State::DrivingToWindow:
            MoveWheels();
            Shake(1.0f);
            if (Progress() > WindowProgress) WaitAtWindow();
            break;
        case State::DrivingAway:
            MoveWheels();
            Shake(1.0f);
            if (Progress() > GoneProgress) world().Destroy(&sceneObject());
            break;
        default:
            Shake(0.5f);
            break;
    }
}
