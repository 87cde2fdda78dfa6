// Facing the main camera each frame.
#include "ui/FaceCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"

// Aims the object at the camera's position, or at that point mirrored through itself.
void FaceCamera::OnUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 own = transform().position();
    const engine::Vector3 eye = camera->transform().position();
    engine::Vector3 target = reverseDirection ? own + (own - eye) : eye;
    // Levelling the target with the object keeps it from tilting.
    if (samePosY) target.y = own.y;
    transform().LookAt(target);
}
