// The rocking of a pest decoration, from the rotation it was placed with.
#include "pests/Rock.h"

#include <cmath>

#include "engine/core/World.h"

void Rock::OnStart() { startLocalRotation = transform().localRotation(); }

void Rock::OnUpdate() {
    const float swing = rockMagnitude * std::sin(static_cast<float>(world().time().time) * rockSpeed);
    transform().SetLocalRotation(startLocalRotation * engine::Quaternion::Euler(rockAxis * swing));
}
