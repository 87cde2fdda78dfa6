// Grouping of mesh instances by kind and derivation of blob shadows from world matrices.
#include "app/render/FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace render {
namespace {

// Full local size of each kind along x, y, z (see DrawList.h).
engine::Vector3 LocalExtent(PrimitiveKind kind) {
    // The y extent decides how high a shadow caster reaches: an upright unscaled cylinder spans 1
    // unit above and below its centre, a plane spans nothing.
    switch (kind) {
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Capsule: return {1, 2, 1};
        case PrimitiveKind::Plane: return {10, 0, 10};
        default: return {1, 1, 1};
    }
}

constexpr float ShadowFadeHeight = 3.0f;
// Half-axes grow past sqrt(2), so a grounded box shows a soft rim and its corners sit in the faded edge.
constexpr float ShadowSpread = 1.6f;

// Treats the mesh as its local box, whose three half-axes are the scaled world matrix columns.
// Their x and z parts give the ellipse and their y parts give the height above the ground. Returns
// false when there is no shadow to draw; `out` may already have been written then.
bool MakeShadow(const MeshInstance& mesh, float opacity, ShadowBlob& out) {
    const float* m = mesh.world.m;
    const engine::Vector3 extent = LocalExtent(mesh.kind);
    // The footprint ellipse is the square root of the sum of the projected half-axes' outer products.
    float a = 0, b = 0, c = 0, halfHeight = 0;
    // Builds the symmetric matrix [a b; b c] from the xz parts. Summing absolute y parts gives
    // half the height of the rotated box, so a tilted mesh touches the ground at its lowest
    // corner.
    for (int axis = 0; axis < 3; ++axis) {
        const float* col = m + axis * 4;
        const float half = 0.5f * extent[axis];
        const float px = col[0] * half, pz = col[2] * half;
        a += px * px, b += px * pz, c += pz * pz;
        halfHeight += std::fabs(col[1]) * half;
    }
    const float centreY = m[13];
    if (centreY + halfHeight < 0) return false;
    // A mesh cutting through the ground counts as resting on it. A unit box centred at y = 2 has
    // its bottom at 1.5, so its shadow keeps half the opacity.
    const float rise = std::max(0.0f, centreY - halfHeight);
    if (rise >= ShadowFadeHeight) return false;
    // Closed form of a 2x2 square root: (M + s * I) / t, with s the root of the determinant.
    // Rounding can push the determinant of a thin footprint just below zero, hence the max. An
    // unrotated unit box has a = c = 0.25, so s = 0.25, t = 1 and both half-axes are 0.5 * 1.6 =
    // 0.8.
    const float s = std::sqrt(std::max(0.0f, a * c - b * b));
    const float t = std::sqrt(a + c + 2 * s);
    // t is the divisor below. The negated comparison also rejects NaN from a broken matrix.
    if (!(t > 1e-6f)) return false;
    const float k = ShadowSpread / t;
    out = {m[12], m[14], opacity * (1.0f - rise / ShadowFadeHeight), 0, (a + s) * k, b * k, b * k, (c + s) * k};
    return out.alpha > 0;
}

}  // namespace

void BuildFramePlan(const DrawList& list, FramePlan& plan) {
    plan.instances.clear();
    plan.batches.clear();
    plan.shadows.clear();

    // The buckets point into list.meshes, which must stay unchanged until the instances are copied
    // out below.
    std::array<std::vector<const MeshInstance*>, PrimitiveKindCount * 2> buckets;  // [kind] opaque, [6+kind] blended
    for (const MeshInstance& mesh : list.meshes) {
        const int kind = static_cast<int>(mesh.kind);
        // The range check protects the bucket index, and the negated test drops a NaN alpha along
        // with zero and negative ones.
        if (kind < 0 || kind >= PrimitiveKindCount || !(mesh.color.a > 0)) continue;
        buckets[mesh.color.a < 1.0f ? PrimitiveKindCount + kind : kind].push_back(&mesh);
        ShadowBlob blob;
        if (mesh.castsBlobShadow && MakeShadow(mesh, list.light.blobShadowOpacity, blob)) plan.shadows.push_back(blob);
    }

    const engine::Matrix4x4& view = list.camera.view;
    // View-space z of the mesh origin. Larger values are drawn first, so the order relies on z
    // growing away from the camera.
    const auto depth = [&](const MeshInstance* mesh) {
        return view.at(2, 0) * mesh->world.m[12] + view.at(2, 1) * mesh->world.m[13] +
               view.at(2, 2) * mesh->world.m[14] + view.at(2, 3);
    };
    for (int b = 0; b < PrimitiveKindCount * 2; ++b) {
        auto& bucket = buckets[b];
        if (bucket.empty()) continue;
        const bool translucent = b >= PrimitiveKindCount;
        if (translucent) {
            // Stable, so instances at equal depth keep their list order from frame to frame.
            std::stable_sort(bucket.begin(), bucket.end(),
                             [&](const MeshInstance* a, const MeshInstance* c) { return depth(a) > depth(c); });
        }
        // Must come before the instances are appended, because the current size is the batch's
        // first index.
        plan.batches.push_back({static_cast<PrimitiveKind>(b % PrimitiveKindCount),
                                static_cast<int>(plan.instances.size()), static_cast<int>(bucket.size()), translucent});
        for (const MeshInstance* mesh : bucket) {
            InstanceData data;
            std::memcpy(data.world, mesh->world.m, sizeof data.world);
            data.color[0] = mesh->color.r, data.color[1] = mesh->color.g, data.color[2] = mesh->color.b;
            data.color[3] = std::min(mesh->color.a, 1.0f);
            plan.instances.push_back(data);
        }
    }
}

// Shadows count as one call however many there are, and so do billboards.
int SceneDrawCalls(const FramePlan& plan, const DrawList& list) {
    return static_cast<int>(plan.batches.size()) + (plan.shadows.empty() ? 0 : 1) + (list.billboards.empty() ? 0 : 1);
}

}  // namespace render
