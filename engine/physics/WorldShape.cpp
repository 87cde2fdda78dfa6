// Shape tests: closed forms for spheres and capsules, separating axes for boxes.
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Answers how deeply spheres, capsules and oriented boxes penetrate, whether they overlap, and
// where a ray enters one. The factories fill a WorldShape and its bounds; ComputePenetration
// rejects pairs on those bounds, then picks a test by the two types, while ShapesOverlap takes a
// shorter route for capsule against box. Pair normals point the way the first shape must move to
// leave the second. Axes and ray directions must have unit length, so that projections and ray
// parameters are distances.
constexpr float kTiny = 1e-7f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The caller passes the length it already has, which saves a root; a length too small to divide by
// gives the fallback, so coincident points still get a unit normal.
Vector3 SafeDirection(Vector3 v, float length, Vector3 fallback) { return length > kTiny ? v / length : fallback; }

// The normal runs from b to a. Radii 1 and 0.5 with centres 1.2 apart give a depth of 0.3.
bool SphereSphere(Vector3 ca, float ra, Vector3 cb, float rb, Vector3& normal, float& depth) {
    Vector3 d = ca - cb;
    float sum = ra + rb;
    float dist2 = d.sqrMagnitude();
    // Comparing squares spares separated pairs the root, and spheres that just touch do not count.
    if (dist2 >= sum * sum) return false;
    float dist = std::sqrt(dist2);
    depth = sum - dist;
    // Rounding in the root can still leave no depth after the squared test has passed.
    if (depth <= 0) return false;
    normal = SafeDirection(d, dist, Vector3::up());
    return true;
}

// The dot products undo the box's rotation only because its axes are perpendicular and of unit
// length.
Vector3 ToBoxLocal(const WorldShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

// Clamps each local coordinate to the box and rebuilds the point in world space. A point inside
// comes back as itself, up to rounding, so its distance is about zero.
Vector3 ClosestOnBox(const WorldShape& box, Vector3 p) {
    Vector3 l = ToBoxLocal(box, p);
    Vector3 out = box.center;
    for (int i = 0; i < 3; ++i) out += box.axis[i] * Mathf::Clamp(l[i], -box.half[i], box.half[i]);
    return out;
}

// Pushes the sphere out of the box. A centre inside the box leaves through the nearest face.
bool SphereBox(Vector3 c, float r, const WorldShape& box, Vector3& normal, float& depth) {
    Vector3 l = ToBoxLocal(box, c);
    bool inside = std::fabs(l.x) <= box.half.x && std::fabs(l.y) <= box.half.y && std::fabs(l.z) <= box.half.z;
    if (!inside) {
        Vector3 q = ClosestOnBox(box, c);
        Vector3 d = c - q;
        float dist2 = d.sqrMagnitude();
        if (dist2 >= r * r) return false;
        float dist = std::sqrt(dist2);
        // A centre practically on the surface gives no usable direction, so it falls through to
        // the face search below.
        if (dist > kTiny) {
            depth = r - dist;
            normal = d / dist;
            return depth > 0;
        }
    }
    // The face with the least distance left wins. With half extents (1, 2, 3), a local centre of
    // (0.8, 0, 0) and radius 0.5, x has 0.2 left, so the sphere moves 0.7 along +x.
    int best = 0;
    float bestPen = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float pen = box.half[i] - std::fabs(l[i]);
        if (pen < bestPen) {
            bestPen = pen;
            best = i;
        }
    }
    normal = box.axis[best] * (l[best] >= 0 ? 1.0f : -1.0f);
    depth = bestPen + r;
    return depth > 0;
}

struct Interval {
    float lo, hi;
};

// The half width is the sum of what each half extent contributes along the axis; absolute values
// make the signs of the box axes irrelevant.
Interval ProjectBox(const WorldShape& b, Vector3 axis) {
    float c = Vector3::Dot(b.center, axis);
    float e = 0;
    for (int i = 0; i < 3; ++i) e += b.half[i] * std::fabs(Vector3::Dot(b.axis[i], axis));
    return {c - e, c + e};
}

// Either end may lead along the axis, hence the min and max; the radius reaches equally far in
// every direction.
Interval ProjectCapsule(const WorldShape& s, Vector3 axis) {
    float a = Vector3::Dot(s.p0, axis), b = Vector3::Dot(s.p1, axis);
    return {std::min(a, b) - s.radius, std::max(a, b) + s.radius};
}

// Separating-axis bookkeeping: the axis along which `a` moves the least to leave `b`.
struct AxisSearch {
    // Starts at the maximum so that the first overlapping axis is taken.
    float bestScore = std::numeric_limits<float>::max();
    Vector3 bestNormal = Vector3::up();
    float bestDepth = 0;
    // False once an axis separates the shapes. A bias above 1 makes an axis win only when clearly shallower.
    bool Test(Vector3 axis, Interval a, Interval b, float bias = 1.0f) {
        float pushPositive = b.hi - a.lo;  // moving a along +axis by this separates
        float pushNegative = a.hi - b.lo;  // moving a along -axis by this separates
        // Intervals that only touch count as separated, as in the sphere tests.
        if (pushPositive <= 0 || pushNegative <= 0) return false;
        float d = std::min(pushPositive, pushNegative);
        // With bias 1.05 an axis of depth 0.98 scores 1.029 and loses to an unbiased one of depth
        // 1, while 0.9 scores 0.945 and wins. bestDepth keeps the unscaled distance, which is the
        // real push.
        if (d * bias < bestScore) {
            bestScore = d * bias;
            // The normal takes the shorter way out. If a spans 0 to 2 and b spans 1.5 to 4, the
            // pushes are 4 and 0.5, so a moves 0.5 along -axis.
            bestNormal = pushPositive < pushNegative ? axis : -axis;
            bestDepth = d;
        }
        return true;
    }
};

// Tries the three face axes of each box and the nine cross products of their edges. Boxes are
// convex, so they are apart exactly when one of these separates them, and the first that does ends
// the test.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    AxisSearch s;
    for (int i = 0; i < 3; ++i)
        if (!s.Test(a.axis[i], ProjectBox(a, a.axis[i]), ProjectBox(b, a.axis[i]))) return false;
    for (int i = 0; i < 3; ++i)
        if (!s.Test(b.axis[i], ProjectBox(a, b.axis[i]), ProjectBox(b, b.axis[i]))) return false;
    // Edge axes only win when clearly shallower, so resting boxes keep their face normals.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = Vector3::Cross(a.axis[i], b.axis[j]);
            float len = axis.magnitude();
            // Parallel edges have no usable cross product, and the face axes already cover that
            // case.
            if (len < 1e-4f) continue;
            axis = axis / len;
            if (!s.Test(axis, ProjectBox(a, axis), ProjectBox(b, axis), 1.05f)) return false;
        }
    normal = s.bestNormal;
    depth = s.bestDepth;
    return depth > 0;
}

float SqrDistanceToBox(const WorldShape& box, Vector3 p) { return (p - ClosestOnBox(box, p)).sqrMagnitude(); }

// The point of the capsule's segment nearest the box, as a fraction t along it and its squared distance.
// The squared distance is convex along the segment: a golden-section search finds its lowest point. With
// stopBelow > 0 the search gives up as soon as a point it looks at lies closer than that (an overlap test needs no
// more); the points it looks at, and so the answer when it does not stop, are the same either way.
struct SegmentNearest {
    float t = 0;
    float sqrDistance = 0;
    bool stopped = false;
};
// A stopBelow of 0 turns the early returns off, because a squared distance is never below zero.
SegmentNearest NearestOnSegmentToBox(const WorldShape& cap, const WorldShape& box, float stopBelow) {
    SegmentNearest out;
    Vector3 d = cap.p1 - cap.p0;
    // The ends first: inside a zone the capsule's lower end usually is, and then one look settles it.
    const float f0 = SqrDistanceToBox(box, cap.p0);
    if (f0 < stopBelow) return {0, f0, true};
    const float fe = SqrDistanceToBox(box, cap.p1);
    if (fe < stopBelow) return {1, fe, true};
    float lo = 0, hi = 1;
    // With this ratio one old probe serves the shrunken bracket, so a step costs one new distance.
    // Probes at 0.382 and 0.618 of 0 to 1 become 0.236 and 0.382 once the bracket is 0 to 0.618.
    constexpr float kGolden = 0.618034f;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = SqrDistanceToBox(box, cap.p0 + d * x1);
    if (f1 < stopBelow) return {x1, f1, true};
    float f2 = SqrDistanceToBox(box, cap.p0 + d * x2);
    if (f2 < stopBelow) return {x2, f2, true};
    // 28 steps shrink the bracket to about 1.4 millionths of the segment. A segment of almost no
    // length skips them, since its points all lie at practically the same distance.
    for (int it = 0; it < 28 && d.sqrMagnitude() > kTiny; ++it) {
        // By convexity a lowest point lies left of x2 here, so the part beyond x2 can go; a tie on
        // a flat stretch loses nothing.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = SqrDistanceToBox(box, cap.p0 + d * x1);
            if (f1 < stopBelow) return {x1, f1, true};
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = SqrDistanceToBox(box, cap.p0 + d * x2);
            if (f2 < stopBelow) return {x2, f2, true};
        }
    }
    out.t = 0.5f * (lo + hi);
    // The ends are candidates too: the search brackets an interior minimum.
    out.sqrDistance = std::min(f1, f2);
    if (f0 < out.sqrDistance) {
        out.sqrDistance = f0;
        out.t = 0;
    }
    if (fe < out.sqrDistance) {
        out.sqrDistance = fe;
        out.t = 1;
    }
    return out;
}

// Whether CapsuleBox would report a penetration, without finding how deep: it does exactly when the nearest
// point lies within the radius (see there), and any point looked at that lies within it settles that.
bool CapsuleBoxOverlap(const WorldShape& cap, const WorldShape& box) {
    // The squared radius is both the stopping limit and the final comparison, so an early stop and
    // a full search are judged by the same test. A zero radius never overlaps.
    const float r2 = cap.radius * cap.radius;
    return NearestOnSegmentToBox(cap, box, r2).sqrDistance < r2;
}

// While the segment stays outside the box, the capsule acts as a sphere at its nearest point; once
// the segment enters, separating axes take over.
bool CapsuleBox(const WorldShape& cap, const WorldShape& box, Vector3& normal, float& depth) {
    const Vector3 d = cap.p1 - cap.p0;
    const SegmentNearest nearest = NearestOnSegmentToBox(cap, box, 0);
    const float t = nearest.t;
    const float fBest = nearest.sqrDistance;
    if (fBest >= cap.radius * cap.radius) return false;
    Vector3 p = cap.p0 + d * t;
    // This is a distance of 1e-5. Closer than that, one sphere could not tell how far the rest of
    // the segment reaches into the box.
    if (fBest > 1e-10f) return SphereBox(p, cap.radius, box, normal, depth);
    // The segment enters the box: separate along the best of the box faces and the segment-edge axes.
    AxisSearch s;
    // The capsule is passed as the moving shape, so the normal pushes it out of the box.
    for (int i = 0; i < 3; ++i)
        if (!s.Test(box.axis[i], ProjectCapsule(cap, box.axis[i]), ProjectBox(box, box.axis[i]))) return false;
    float dl = d.magnitude();
    // A segment without length has no direction to cross with, and the box faces alone decide.
    if (dl > kTiny) {
        Vector3 dir = d / dl;
        for (int i = 0; i < 3; ++i) {
            Vector3 axis = Vector3::Cross(dir, box.axis[i]);
            float len = axis.magnitude();
            if (len < 1e-4f) continue;
            axis = axis / len;
            if (!s.Test(axis, ProjectCapsule(cap, axis), ProjectBox(box, axis), 1.05f)) return false;
        }
    }
    normal = s.bestNormal;
    depth = s.bestDepth;
    return depth > 0;
}

// The reference vector changes when v is steep, to avoid a vanishing product. v is not normalised:
// (0, 0.5, 0) still crosses with up, gives zero and gets forward, which is perpendicular to it
// too.
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 c = Vector3::Cross(v, std::fabs(v.y) < 0.9f ? Vector3::up() : Vector3::right());
    float l = c.magnitude();
    return l > kTiny ? c / l : Vector3::forward();
}

// Reduces to two spheres at the closest points of the segments, unless those points coincide and
// leave no direction.
bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    Vector3 c1, c2;
    ClosestPointsOnSegments(a.p0, a.p1, b.p0, b.p1, c1, c2);
    Vector3 diff = c1 - c2;
    if (diff.sqrMagnitude() > 1e-12f) return SphereSphere(c1, a.radius, c2, b.radius, normal, depth);
    // Crossing segments: leave sideways to both.
    Vector3 n = Vector3::Cross(a.p1 - a.p0, b.p1 - b.p0);
    // Parallel or zero-length segments have no common perpendicular from the cross product, so one
    // is made from a's segment.
    float l = n.magnitude();
    n = l > kTiny ? n / l : AnyPerpendicular(a.p1 - a.p0);
    // Sends a toward the side its centre is already on.
    if (Vector3::Dot(n, a.center - b.center) < 0) n = -n;
    normal = n;
    // The segments meet at distance zero, so the full sum of the radii has to be cleared.
    depth = a.radius + b.radius;
    return true;
}

// Takes the smaller root of the ray and sphere equation, whose leading coefficient is 1 for a unit
// dir. From 5 away, straight at a sphere of radius 1, b is -5, cc 24 and disc 1, so the hit is at
// 4. t and normal are written only on a hit.
bool RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r, float maxDist, float& t, Vector3& normal) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, dir);
    float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0) return false;  // starts inside
    // The origin is outside and the ray leads away from the centre.
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxDist) return false;
    t = hit;
    // The hit point lies r from the centre, so r serves as the length without another root.
    normal = SafeDirection(o + dir * hit - c, r, Vector3::up());
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = radius;
    s.UpdateBounds();
    return s;
}

// p0 and p1 are the centres of the end caps, so the capsule reaches one radius beyond each.
WorldShape WorldShape::Capsule(Vector3 p0, Vector3 p1, float radius) {
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = radius;
    s.UpdateBounds();
    return s;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.axis[0] = rotation * Vector3::right();
    s.axis[1] = rotation * Vector3::up();
    s.axis[2] = rotation * Vector3::forward();
    // A negative half extent would turn the clamp range in ClosestOnBox inside out and fail the
    // inside tests.
    s.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    s.UpdateBounds();
    return s;
}

// Has to run after a change of size or rotation, because ComputePenetration trusts the bounds to
// reject pairs; Translate keeps them right by itself.
void WorldShape::UpdateBounds() {
    switch (type) {
        case ShapeType::Sphere: {
            Vector3 r{radius, radius, radius};
            bounds = {center - r, center + r};
            break;
        }
        case ShapeType::Capsule: {
            Vector3 r{radius, radius, radius};
            bounds = {Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r};
            break;
        }
        case ShapeType::Box: {
            // Each world axis collects the reach of all three box axes. Half extents of 1 turned
            // 45 degrees about y reach about 1.414 along x and z and 1 along y.
            Vector3 e;
            for (int j = 0; j < 3; ++j)
                e[j] = std::fabs(axis[0][j]) * half.x + std::fabs(axis[1][j]) * half.y + std::fabs(axis[2][j]) * half.z;
            bounds = {center - e, center + e};
            break;
        }
    }
}

// Moves whatever is stored in world space, whichever type the shape has; axes, half extents and
// radius do not depend on position.
void WorldShape::Translate(Vector3 delta) {
    center += delta;
    p0 += delta;
    p1 += delta;
    bounds.min += delta;
    bounds.max += delta;
}

// NaN matters because it makes comparisons false: in SphereSphere a NaN distance passes both
// rejections and comes out as a hit.
bool WorldShape::IsFinite() const {
    return Finite(center) && Finite(p0) && Finite(p1) && Finite(half) && std::isfinite(radius) &&
           Finite(bounds.min) && Finite(bounds.max) && Finite(axis[0]) && Finite(axis[1]) && Finite(axis[2]);
}

// Use normal and depth only when this returns true, since some tests write them before they
// reject.
bool ComputePenetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    using T = ShapeType;
    switch (a.type) {
        case T::Sphere:
            if (b.type == T::Sphere) return SphereSphere(a.center, a.radius, b.center, b.radius, normal, depth);
            // Against a sphere, a capsule is the sphere at the point of its segment closest to the
            // other centre.
            if (b.type == T::Capsule)
                return SphereSphere(a.center, a.radius, ClosestPointOnSegment(a.center, b.p0, b.p1), b.radius,
                                    normal, depth);
            return SphereBox(a.center, a.radius, b, normal, depth);
        case T::Capsule:
            if (b.type == T::Sphere)
                return SphereSphere(ClosestPointOnSegment(b.center, a.p0, a.p1), a.radius, b.center, b.radius,
                                    normal, depth);
            if (b.type == T::Capsule) return CapsuleCapsule(a, b, normal, depth);
            return CapsuleBox(a, b, normal, depth);
        case T::Box:
            if (b.type == T::Box) return BoxBox(a, b, normal, depth);
            bool hit = b.type == T::Sphere ? SphereBox(b.center, b.radius, a, normal, depth)
                                           : CapsuleBox(b, a, normal, depth);
            // The tests take the box second, so they gave the push that moves b out of a;
            // reversed, it moves a out of b.
            normal = -normal;
            return hit;
    }
    return false;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // A walker in a zone: the commonest trigger pair, and the dearest to settle in full.
    if (a.type == ShapeType::Capsule && b.type == ShapeType::Box)
        return a.bounds.Overlaps(b.bounds) && CapsuleBoxOverlap(a, b);
    if (a.type == ShapeType::Box && b.type == ShapeType::Capsule)
        return a.bounds.Overlaps(b.bounds) && CapsuleBoxOverlap(b, a);
    // The remaining pairs run the full test and drop its normal and depth.
    Vector3 n;
    float d;
    return ComputePenetration(a, b, n, d);
}

// An origin inside or on the shape is no hit, and t and normal are written only on a hit.
bool RaycastShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDist, float& t, Vector3& normal) {
    switch (s.type) {
        case ShapeType::Sphere:
            return RaySphere(origin, dir, s.center, s.radius, maxDist, t, normal);
        case ShapeType::Box: {
            // In the box's own frame its faces are three pairs of axis-aligned planes, and
            // rotation keeps lengths, so t needs no converting back.
            Vector3 o = ToBoxLocal(s, origin);
            Vector3 d{Vector3::Dot(dir, s.axis[0]), Vector3::Dot(dir, s.axis[1]), Vector3::Dot(dir, s.axis[2])};
            if (std::fabs(o.x) <= s.half.x && std::fabs(o.y) <= s.half.y && std::fabs(o.z) <= s.half.z) return false;
            float tNear = -std::numeric_limits<float>::max(), tFar = std::numeric_limits<float>::max();
            int axis = 0;
            float sign = 1;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to a pair of planes either misses outright or is not limited by
                // them; dividing would blow up.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > s.half[i]) return false;
                    continue;
                }
                // With half extent 1, origin -5 and direction 1, the ray enters at 4 and leaves at
                // 6; the normal's sign is -1, facing back along the ray.
                float t1 = (-s.half[i] - o[i]) / d[i], t2 = (s.half[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The ray is in the box only once it is between all the plane pairs, so the last
                // one entered is the face it hits.
                if (t1 > tNear) {
                    tNear = t1;
                    axis = i;
                    sign = d[i] > 0 ? -1.0f : 1.0f;
                }
                tFar = std::min(tFar, t2);
                // Leaving one pair before entering another means the ray passes the box by.
                if (tNear > tFar) return false;
            }
            if (tNear < 0 || tNear > maxDist) return false;
            t = tNear;
            normal = s.axis[axis] * sign;
            return true;
        }
        case ShapeType::Capsule: {
            // The whole capsule is checked here because an origin in the tube between the caps can
            // lie outside both end spheres.
            if ((origin - ClosestPointOnSegment(origin, s.p0, s.p1)).sqrMagnitude() <= s.radius * s.radius)
                return false;
            bool found = false;
            // Shrinks with each hit, so a later part counts only when it is at least as near.
            float best = maxDist;
            Vector3 bestNormal;
            float th;
            Vector3 nh;
            if (RaySphere(origin, dir, s.p0, s.radius, best, th, nh)) {
                found = true;
                best = th;
                bestNormal = nh;
            }
            if (RaySphere(origin, dir, s.p1, s.radius, best, th, nh)) {
                found = true;
                best = th;
                bestNormal = nh;
            }
            Vector3 n = s.p1 - s.p0;
            Vector3 m = origin - s.p0;
            float dd = n.sqrMagnitude(), md = Vector3::Dot(m, n), nd = Vector3::Dot(dir, n);
            // For a unit dir this is the segment's squared length times the squared sine of the
            // angle between them. Near zero the ray runs along the segment and can enter only
            // through a cap.
            float a = dd - nd * nd;
            if (dd > kTiny && a > 1e-9f) {
                float k = m.sqrMagnitude() - s.radius * s.radius;
                float c = dd * k - md * md;
                float b = dd * Vector3::Dot(m, dir) - nd * md;
                float disc = b * b - a * c;
                if (disc >= 0) {
                    float hit = (-b - std::sqrt(disc)) / a;
                    // Position along the segment scaled by its squared length: 0 at p0, dd at p1.
                    // On a segment 2 long dd is 4 and the middle is 2. Hits outside that range are
                    // on the endless cylinder and left to the caps.
                    float along = md + hit * nd;
                    if (hit >= 0 && hit <= best && along >= 0 && along <= dd) {
                        Vector3 p = origin + dir * hit;
                        found = true;
                        best = hit;
                        bestNormal = SafeDirection(p - ClosestPointOnSegment(p, s.p0, s.p1), s.radius, Vector3::up());
                    }
                }
            }
            if (!found) return false;
            t = best;
            normal = bestNormal;
            return true;
        }
    }
    return false;
}

// Projects p on the line and clamps to the ends: on a segment from 0 to 4, a p at 6 gives t 1.5,
// clamped to 1, which is b. A segment without length returns a and avoids the division by zero.
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 < 1e-12f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Finds the best s against the endless second line, derives t, and corrects s if t ran off an end.
// Segments that are really points are handled apart, because a or e would be a zero divisor.
void ClosestPointsOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s, t;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= 1e-12f) {
        s = 0;
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            t = 0;
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // On parallel segments no single s is best, so it starts from 0 and the clamps on t
            // below correct it.
            s = denom > 1e-12f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // The end of the second segment is now fixed, so s is recomputed as the closest point
            // to that end. For (0,0,0)-(4,0,0) and (3,1,0)-(3,5,0), t comes out as -0.25, becomes
            // 0, and s is 0.75, giving (3,0,0) and (3,1,0).
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

}  // namespace engine
