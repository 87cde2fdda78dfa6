// Walkable floor rectangles: world corners, and joining the world's navigation while enabled.
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

std::array<Vector3, 4> NavMeshSurface::WorldCorners() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    return {m.MultiplyPoint3x4(center + Vector3(-hx, 0, -hz)), m.MultiplyPoint3x4(center + Vector3(-hx, 0, hz)),
            m.MultiplyPoint3x4(center + Vector3(hx, 0, hz)), m.MultiplyPoint3x4(center + Vector3(hx, 0, -hz))};
}

void NavMeshSurface::OnEnable() { world().GetSystem<NavSystem>().Register(this); }

void NavMeshSurface::OnDisable() {
    if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

NavMeshSurface::~NavMeshSurface() {
    // Skipped once disabled; otherwise the system's list would keep a dangling pointer.
    if (rt_->registered)
        if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

}  // namespace engine
