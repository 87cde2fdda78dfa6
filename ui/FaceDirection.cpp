// Facing a fixed direction each frame.
#include "ui/FaceDirection.h"

#include "engine/core/SceneObject.h"

void FaceDirection::OnUpdate() { transform().SetForward(direction); }
