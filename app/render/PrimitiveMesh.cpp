// Tessellation of box, cylinder, sphere, capsule, cone and plane with smooth or flat normals as each shape needs.
#include "app/render/PrimitiveMesh.h"

#include <cmath>

namespace render {
namespace {

using engine::Vector3;
// Generates the geometry of the unit primitives as indexed triangles with unit normals. Each shape
// function fills its own Builder: Add stores a vertex and returns its index, and Triangle and Quad
// join such indices, so vertices must be added before the triangles that use them. Where two
// surfaces meet at a hard edge the vertices are repeated, so that both sides keep their own
// normal. BuildPrimitiveMesh picks the shape function and returns the finished mesh by value.
constexpr int Segments = 20;  // around the y axis; enough for round silhouettes at phone resolution
constexpr float Pi = engine::Mathf::PI;

struct Builder {
    PrimitiveMesh mesh;
    // Normalises here, so callers may pass a normal of other length, as Cone does. Indices are 16
    // bits wide, which limits a mesh to 65536 vertices; the capsule, the largest here, has 14 rows
    // of 21, or 294.
    std::uint16_t Add(Vector3 p, Vector3 n) {
        n = n.normalized();
        mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    // Adds the triangle in whichever order makes its face normal agree with the vertex normals.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto pos = [&](std::uint16_t i) {
            const float* p = mesh.vertices[i].position;
            return Vector3{p[0], p[1], p[2]};
        };
        const float* na = mesh.vertices[a].normal;
        const float* nb = mesh.vertices[b].normal;
        const float* nc = mesh.vertices[c].normal;
        // Only the sign of the dot product below matters, so the sum needs no averaging.
        const Vector3 n{na[0] + nb[0] + nc[0], na[1] + nb[1] + nc[1], na[2] + nb[2] + nc[2]};
        const Vector3 face = Vector3::Cross(pos(b) - pos(a), pos(c) - pos(a));
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // Corners must go around the edge in order, because the quad is split along the a to c
    // diagonal.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

Vector3 Ring(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }
float Angle(int i) { return 2.0f * Pi * static_cast<float>(i) / Segments; }

void Disc(Builder& b, float y, float radius, float normalY) {
    const std::uint16_t centre = b.Add({0, y, 0}, {0, normalY, 0});
    std::uint16_t first = 0, prev = 0;
    // The last step reuses the first rim vertex to close the circle: 21 vertices with the centre,
    // 20 triangles.
    for (int i = 0; i <= Segments; ++i) {
        const std::uint16_t v = i == Segments ? first : b.Add(Ring(Angle(i), radius, y), {0, normalY, 0});
        if (i == 0) first = v;
        else b.Triangle(centre, prev, v);
        prev = v;
    }
}

PrimitiveMesh Box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n, u, v;
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            // C++ leaves the order of the four Add calls open, so vertex numbers may vary, but
            // each index still belongs to its own corner.
            b.Quad(b.Add(c - u - v, n), b.Add(c + u - v, n), b.Add(c + u + v, n), b.Add(c - u + v, n));
        }
    }
    return b.mesh;
}

PrimitiveMesh Cylinder() {
    Builder b;
    std::uint16_t prevLow = 0, prevHigh = 0;
    for (int i = 0; i <= Segments; ++i) {
        const Vector3 n = Ring(Angle(i), 1, 0);
        const std::uint16_t low = b.Add(Ring(Angle(i), 0.5f, -1), n), high = b.Add(Ring(Angle(i), 0.5f, 1), n);
        if (i > 0) b.Quad(prevLow, low, high, prevHigh);
        prevLow = low, prevHigh = high;
    }
    Disc(b, 1, 0.5f, 1);
    Disc(b, -1, 0.5f, -1);
    return b.mesh;
}

// A sphere of `radius` split at the equator, the halves pushed apart by `halfGap` (capsule when > 0).
PrimitiveMesh RoundBody(float radius, float halfGap, int rings) {
    Builder b;
    std::vector<std::uint16_t> prev, cur;
    const int total = rings * 2;  // latitude steps, pole to pole, the equator row emitted twice for a capsule
    for (int r = 0; r <= total + (halfGap > 0 ? 1 : 0); ++r) {
        // With 6 rings, rows 6 and 7 both map to latitude 6, the equator, the first raised by
        // halfGap and the second lowered. The quads between them form the capsule's straight side.
        const int lat = halfGap > 0 && r > rings ? r - 1 : r;
        const float phi = Pi * static_cast<float>(lat) / static_cast<float>(total);  // 0 at the top pole
        const float y = std::cos(phi), ringRadius = std::sin(phi);
        const float offset = halfGap > 0 ? (r <= rings ? halfGap : -halfGap) : 0.0f;
        cur.clear();
        for (int i = 0; i <= Segments; ++i) {
            const Vector3 n{ringRadius * std::cos(Angle(i)), y, ringRadius * std::sin(Angle(i))};
            cur.push_back(b.Add(n * radius + Vector3{0, offset, 0}, n));
        }
        if (r > 0) {
            for (int i = 0; i < Segments; ++i) {
                // A pole row holds one vertex per column, all at the same point, so a quad there
                // would include a triangle with no area.
                if (lat == 1 && r == 1) b.Triangle(prev[i], cur[i], cur[i + 1]);           // top cap fan
                else if (lat == total) b.Triangle(prev[i], cur[i], prev[i + 1]);         // bottom cap fan
                else b.Quad(prev[i], cur[i], cur[i + 1], prev[i + 1]);
            }
        }
        std::swap(prev, cur);
    }
    return b.mesh;
}

PrimitiveMesh Cone() {
    Builder b;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const float slopeY = 0.5f;
    for (int i = 0; i < Segments; ++i) {
        const float a0 = Angle(i), a1 = Angle(i + 1), am = (a0 + a1) * 0.5f;
        // The tip is repeated for each segment with the normal of the segment's middle angle,
        // since a point has no single normal of its own.
        const std::uint16_t tip = b.Add({0, 0.5f, 0}, Ring(am, 1, slopeY));
        const std::uint16_t v0 = b.Add(Ring(a0, 0.5f, -0.5f), Ring(a0, 1, slopeY));
        const std::uint16_t v1 = b.Add(Ring(a1, 0.5f, -0.5f), Ring(a1, 1, slopeY));
        b.Triangle(tip, v0, v1);
    }
    Disc(b, -0.5f, 0.5f, -1);
    return b.mesh;
}

PrimitiveMesh Plane() {
    Builder b;
    const Vector3 up{0, 1, 0};
    b.Quad(b.Add({-5, 0, -5}, up), b.Add({5, 0, -5}, up), b.Add({5, 0, 5}, up), b.Add({-5, 0, 5}, up));
    return b.mesh;
}

}  // namespace

PrimitiveMesh BuildPrimitiveMesh(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return Box();
        case PrimitiveKind::Cylinder: return Cylinder();
        case PrimitiveKind::Sphere: return RoundBody(0.5f, 0.0f, 6);
        case PrimitiveKind::Capsule: return RoundBody(0.5f, 0.5f, 6);
        case PrimitiveKind::Cone: return Cone();
        case PrimitiveKind::Plane: return Plane();
    }
    return {};
}

}  // namespace render
