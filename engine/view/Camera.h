// A camera: perspective or orthographic projection of the world, conversions between world, viewport and screen,
// and an optional render texture target.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/view/Texture.h"

namespace engine {

// Viewport points are 0..1 from the bottom-left corner of what the camera draws; screen points are pixels from the
// bottom-left corner of the screen (or of the target texture). In both, z is the signed depth along the camera's
// forward axis in world units: negative behind the camera. Scale on the camera's transform is ignored.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees
    float orthographicSize = 5;   // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;              // cameras draw in increasing depth
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    int cullingMask = -1;         // bit per layer; the front-end draws renderers whose layer bit is set
    // While set, the camera draws into the texture every frame instead of the screen, and sizes and aspect follow it.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled, active camera tagged "MainCamera" in the current world, by creation order; null if none.
    static Camera* main();
    // Every enabled, active camera of the current world.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z is the distance in front of the camera along its forward axis.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Starts on the near plane and points away from the camera through the point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // Asks the front-end for one extra render into targetTexture this frame, even while disabled.
    void Render() { ++renderRequests_; }
    // The front-end takes the pending requests (returns how many there were).
    int TakeRenderRequests() {
        int n = renderRequests_;
        renderRequests_ = 0;
        return n;
    }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    uint64_t creationSeq() const { return creationSeq_; }

private:
    Vector3 ViewToWorld(Vector3 view) const;
    uint64_t creationSeq_ = 0;
    int renderRequests_ = 0;
};

}  // namespace engine
