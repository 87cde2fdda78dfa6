// The unit primitives: documented sizes, unit normals and triangles facing outward.
#include "app/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace render;
using engine::Vector3;

namespace {
// Builds each unit primitive and compares it with a table of expected bounds, then checks that
// vertex normals have length one and that triangles wind outward. Position turns a vertex's float
// array into a Vector3, so the bounds and winding steps can use vector arithmetic. The index
// checks come first and are asserts, because the triangle loop reads three indices at a time.
Vector3 Position(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
}  // namespace

TEST(PrimitiveMesh, SizesNormalsAndOutwardWinding) {
    struct Case {
        PrimitiveKind kind;
        const char* name;
        Vector3 min, max;
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveKind::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveKind::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveKind::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveKind::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, false},
    };
    for (const Case& c : cases) {
        const PrimitiveMesh mesh = BuildPrimitiveMesh(c.kind);
        ASSERT_FALSE(mesh.indices.empty()) << c.name;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
        // The bounds start inverted so that the first vertex replaces both.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = Vector3::Min(lo, Position(v));
            hi = Vector3::Max(hi, Position(v));
            EXPECT_NEAR(std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]),
                        1.0f, 1e-4f)
                << c.name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << c.name << " axis " << axis;
        }
        // Every face points away from the centre (up for the plane), and a closed shape's area vectors cancel.
        Vector3 areaSum;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = Position(mesh.vertices[mesh.indices[i]]), b = Position(mesh.vertices[mesh.indices[i + 1]]),
                          d = Position(mesh.vertices[mesh.indices[i + 2]]);
            const Vector3 face = Vector3::Cross(b - a, d - a);
            // A triangle with coinciding corners has a near-zero cross product and no usable
            // direction, so it would fail the strict comparison below.
            if (face.sqrMagnitude() < 1e-12f) continue;
            // The closed shapes are centred on the origin, so a face's centroid doubles as its
            // outward direction. The plane lies at y = 0, where a centroid has no upward part and
            // the dot product would be zero.
            const Vector3 outward = c.closed ? (a + b + d) / 3.0f : Vector3::up();
            EXPECT_GT(Vector3::Dot(face, outward), 0) << c.name << " triangle " << i / 3;
            areaSum += face;
        }
        // The plane is open: each cross product is twice its triangle's area, so a 10 by 10 sheet
        // sums to length 200, not zero.
        if (c.closed) {
            EXPECT_LT(areaSum.magnitude(), 1e-3f) << c.name;
        }
    }
}
