// Obstacle boxes: their world footprint and circle, and joining the world's navigation while enabled.
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Turns an oriented box into two simpler world shapes and registers the obstacle with NavSystem
// while it is enabled. WorldFootprint projects the transformed corners onto x-z and wraps them in
// a convex hull, with Cross2 giving the turn direction: positive from +x toward +z, zero for
// points in line. WorldCircle instead derives an upright cylinder from the scaled size.
float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}
}  // namespace

void NavMeshObstacle::WorldFootprint(std::vector<Vector3>& hull, float& minY, float& maxY) const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 h = size * 0.5f;
    Vector3 pts[8];
    minY = INFINITY;
    maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on each axis: i = 5 (binary 101) gives +h.x, -h.y, +h.z.
        const Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        pts[i] = m.MultiplyPoint3x4(local);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // Convex hull in x-z (monotone chain); a box turned about any axis projects to at most six corners.
    std::sort(std::begin(pts), std::end(pts),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    hull.clear();
    // Sixteen slots suffice: the first pass pushes eight points and the second seven more.
    std::vector<Vector3> out(16);
    int k = 0;
    // First chain, in ascending x. Popping on a near-zero cross product also drops duplicates,
    // such as the top and bottom corners of an upright box, which share the same x-z.
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && Cross2(out[k - 2], out[k - 1], pts[i]) <= 1e-7f) --k;
        out[k++] = pts[i];
    }
    // Second chain, going back from the point before the last. The bound t keeps it from popping
    // points of the first chain.
    for (int i = 6, t = k + 1; i >= 0; --i) {
        while (k >= t && Cross2(out[k - 2], out[k - 1], pts[i]) <= 1e-7f) --k;
        out[k++] = pts[i];
    }
    // The last entry repeats the starting point, so it is left out. A box with no width yields two
    // points, and navbuild::Build skips hulls with fewer than three.
    for (int i = 0; i < k - 1; ++i) hull.push_back({out[i].x, minY, out[i].z});
}

void NavMeshObstacle::WorldCircle(Vector3& bottomCenter, float& radius, float& heightOut) const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 c = transform().TransformPoint(center);
    // fabs keeps the half sizes positive under a mirrored scale. Size (2, 1, 4) at scale 1 gives
    // radius 2, height 1 and a bottom 0.5 below the centre.
    const float hx = std::fabs(size.x * scale.x) * 0.5f, hy = std::fabs(size.y * scale.y) * 0.5f,
                hz = std::fabs(size.z * scale.z) * 0.5f;
    radius = std::max(hx, hz);
    heightOut = hy * 2;
    bottomCenter = {c.x, c.y - hy, c.z};
}

void NavMeshObstacle::OnEnable() { world().GetSystem<NavSystem>().Register(this); }

void NavMeshObstacle::OnDisable() {
    if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

NavMeshObstacle::~NavMeshObstacle() {
    if (rt_->registered)
        if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

}  // namespace engine
