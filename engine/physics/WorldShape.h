// Collider shapes placed in world space, and the exact tests between them: penetration, distance and ray hits.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min{};
    Vector3 max{};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

enum class ShapeType : uint8_t { Sphere, Capsule, Box };

// Spheres are a centre and radius, capsules a segment p0..p1 swept by a radius, boxes a centre, three unit axes
// and half extents. Everything is in world units, scale already applied.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vector3 center{};
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half{};
    Vector3 p0{}, p1{};
    float radius = 0;
    Aabb bounds;

    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Capsule(Vector3 p0, Vector3 p1, float radius);
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);

    // Recomputes `bounds` from the shape.
    void UpdateBounds();
    void Translate(Vector3 delta);
    // False when a coordinate is NaN or infinite; such a shape takes part in nothing.
    bool IsFinite() const;
};

// Penetration of a into b: when they overlap (depth > 0), moving a by normal * depth separates them.
// Shapes that only touch do not overlap.
bool ComputePenetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// The first hit of the ray origin + t * direction (direction of unit length), 0 <= t <= maxDistance. A shape that
// contains the origin is not hit.
bool RaycastShape(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance, float& t,
                  Vector3& normal);

// Closest points between segments p1..q1 and p2..q2.
void ClosestPointsOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);

}  // namespace engine
