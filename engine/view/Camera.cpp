// Camera projections and conversions.
#include "engine/view/Camera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/Screen.h"
#include "engine/view/ViewSystem.h"

namespace engine {

namespace {
// Keeps the perspective divide finite for points on the camera plane; the sign still tells the side.
float SafeW(float w) {
    // A w of 0 or -0.0 fails the w < 0 test and becomes +1e-6, while -1e-9 becomes -1e-6.
    constexpr float kMin = 1e-6f;
    if (std::fabs(w) >= kMin) return w;
    return w < 0 ? -kMin : kMin;
}
}  // namespace

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    ViewSystem* vs = w ? w->FindSystem<ViewSystem>() : nullptr;
    if (!vs) return nullptr;
    // Cameras join the list in OnEnable, so list position need not follow creation order; the scan
    // covers the whole list and the lowest creationSeq_ wins.
    Camera* best = nullptr;
    for (Camera* c : vs->cameras())
        if (c->sceneObject().CompareTag("MainCamera") && (!best || c->creationSeq_ < best->creationSeq_)) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    World* w = World::CurrentOrNull();
    ViewSystem* vs = w ? w->FindSystem<ViewSystem>() : nullptr;
    return vs ? vs->cameras() : std::vector<Camera*>{};
}

// Taken here and not in OnEnable, so switching a camera off and on keeps its rank in main().
void Camera::OnCreate() { creationSeq_ = world().GetSystem<ViewSystem>().NextCameraSeq(); }
void Camera::OnEnable() { world().GetSystem<ViewSystem>().cameraList().Add(this); }
void Camera::OnDisable() {
    // FindSystem may answer null; there is then no list to leave.
    if (auto* vs = world().FindSystem<ViewSystem>()) vs->cameraList().Remove(this);
}

// Width and height fall back to the screen separately, each when there is no texture or its own
// size is not above 0.
int Camera::pixelWidth() const { return targetTexture && targetTexture->width > 0 ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const {
    return targetTexture && targetTexture->height > 0 ? targetTexture->height : Screen::height();
}
// Both sizes are at least 1, since Screen::SetSize refuses smaller ones and texture sizes of 0 or
// less fall back, so this never divides by zero.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Unit scale in place of the transform's own keeps view depth in world units.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float n = nearClipPlane, f = farClipPlane;
    if (orthographic) {
        // Half extents: size 5 on a 1080 x 1920 target has aspect 0.5625, so h = 5 and w = 2.8125.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return {0.5f + 0.5f * v.x / w, 0.5f + 0.5f * v.y / h, v.z};
    }
    // t is half the view height at depth 1. At 60 degrees it is about 0.577, so at depth 10 a
    // point 5.77 above the axis lands on viewport y = 1.
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float d = SafeW(v.z);
    // Only the divisor goes through SafeW; z is returned as measured. Behind the camera d is
    // negative, which mirrors x and y around 0.5, so callers must check the sign of z before using
    // them.
    return {0.5f + 0.5f * v.x / (d * t * aspect()), 0.5f + 0.5f * v.y / (d * t), v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}
Vector3 Camera::ScreenToViewportPoint(Vector3 sp) const {
    return {sp.x / static_cast<float>(pixelWidth()), sp.y / static_cast<float>(pixelHeight()), sp.z};
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewToWorld(Vector3 view) const { return transform().position() + transform().rotation() * view; }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // Undoes WorldToViewportPoint: 0..1 becomes -1..1 around the view centre, then is scaled by
    // the half extents at depth vp.z.
    const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    if (orthographic) return ViewToWorld({nx * orthographicSize * aspect(), ny * orthographicSize, vp.z});
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return ViewToWorld({nx * vp.z * t * aspect(), ny * vp.z * t, vp.z});
}
Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const { return ViewportToWorldPoint(ScreenToViewportPoint(sp)); }

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    const Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    // Perspective rays fan out from the camera position, so the direction differs per point;
    // orthographic rays all share the forward axis.
    return Ray(nearPoint, nearPoint - transform().position());
}
Ray Camera::ScreenPointToRay(Vector2 sp) const {
    // The depth of 0 is a filler: ViewportPointToRay uses nearClipPlane instead.
    const Vector3 vp = ScreenToViewportPoint({sp.x, sp.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

}  // namespace engine
