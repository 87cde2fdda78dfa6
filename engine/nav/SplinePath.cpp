// Authored paths: world control points, an arc-length table, and evaluation by fraction of the length.
#include "engine/nav/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Evaluates one segment, running from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the
// tangents.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Four points give three segments when open and four when closed, the extra one joining the last
// point to the first.
int SegmentCount(size_t points, bool closed) {
    if (points < 2) return 0;
    return static_cast<int>(closed ? points : points - 1);
}

}  // namespace

// Every query goes through here. The inputs are public fields and a transform that can change
// without notice, so each call compares them with the copies in the cache and rebuilds on any
// difference. The returned reference is to that one cache, which a later rebuild overwrites.
const SplinePath::Cache& SplinePath::Build() const {
    Cache& c = cache_.value;
    const Matrix4x4 m = transform().localToWorldMatrix();
    const int samples = std::clamp(samplesPerSegment, 1, 1024);
    if (c.valid && c.mode == mode && c.closed == closed && c.samples == samples && c.points == points &&
        std::memcmp(c.matrix.m, m.m, sizeof(m.m)) == 0)
        return c;
    c.valid = true;
    c.points = points;
    c.mode = mode;
    c.closed = closed;
    c.samples = samples;
    c.matrix = m;
    c.world.clear();
    for (const Vector3& p : points) c.world.push_back(m.MultiplyPoint3x4(p));
    c.table.clear();
    c.length = 0;
    const int segs = SegmentCount(c.world.size(), closed);
    if (segs == 0) return c;
    // A straight segment is measured exactly by its two ends, so a polyline needs no samples
    // between them.
    const int per = mode == Mode::Polyline ? 1 : samples;
    Vector3 prev = CurvePoint(c, 0);
    c.table.push_back({prev, 0, 0});
    for (int s = 0; s < segs; ++s)
        for (int k = 1; k <= per; ++k) {
            // At k = per this is the whole number s + 1, so each control point gets its own table
            // entry. Four open spline points at 64 samples give 3 * 64 + 1 = 193 entries.
            const float u = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(per);
            const Vector3 p = CurvePoint(c, u);
            c.length += Vector3::Distance(prev, p);
            c.table.push_back({p, c.length, u});
            prev = p;
        }
    return c;
}

Vector3 SplinePath::CurvePoint(const Cache& c, float u) const {
    const int n = static_cast<int>(c.world.size());
    const int segs = SegmentCount(c.world.size(), c.closed);
    if (segs == 0) return n == 1 ? c.world[0] : transform().position();
    // Clamping to the last segment lets u = segs evaluate as that segment with t = 1, which is the
    // path's end.
    int s = std::clamp(static_cast<int>(std::floor(u)), 0, segs - 1);
    const float t = std::clamp(u - static_cast<float>(s), 0.0f, 1.0f);
    auto at = [&](int i) -> Vector3 {
        // Adding n before the second remainder keeps the index non-negative: with four points, -1
        // gives 3 and 4 gives 0.
        if (c.closed) return c.world[static_cast<size_t>(((i % n) + n) % n)];
        if (i < 0) return c.world[0] * 2.0f - c.world[1];
        if (i >= n) return c.world[static_cast<size_t>(n - 1)] * 2.0f - c.world[static_cast<size_t>(n - 2)];
        return c.world[static_cast<size_t>(i)];
    };
    if (c.mode == Mode::Polyline) return Vector3::LerpUnclamped(at(s), at(s + 1), t);
    return CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), t);
}

float SplinePath::Length() const { return Build().length; }

float SplinePath::WrapFraction(float f) const {
    if (!std::isfinite(f)) return 0;
    if (closed) {
        f -= std::floor(f);
        return f;
    }
    return Mathf::Clamp01(f);
}

// Turns metres into a curve parameter, which keeps speed even where control points are unevenly
// spaced. The table's distances never decrease, as the binary search needs. Between entries at 2 m
// (u 0.5) and 4 m (u 0.75), a distance of 3 m gives u 0.625.
float SplinePath::UAtDistance(const Cache& c, float d) const {
    if (c.table.size() < 2) return 0;
    d = std::clamp(d, 0.0f, c.length);
    auto it = std::lower_bound(c.table.begin(), c.table.end(), d,
                               [](const Sample& s, float v) { return s.dist < v; });
    if (it == c.table.begin()) return 0;
    if (it == c.table.end()) return c.table.back().u;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.dist - a.dist;
    const float k = span > 0 ? (d - a.dist) / span : 0;
    return a.u + (b.u - a.u) * k;
}

Vector3 SplinePath::EvaluatePosition(float fraction) const {
    const Cache& c = Build();
    if (c.table.size() < 2) return c.world.size() == 1 ? c.world[0] : transform().position();
    return CurvePoint(c, UAtDistance(c, WrapFraction(fraction) * c.length));
}

Vector3 SplinePath::EvaluateDirection(float fraction) const {
    const Cache& c = Build();
    if (c.length <= 0) return transform().forward();
    const float d = WrapFraction(fraction) * c.length;
    // The direction is a difference of two nearby positions, stepping 1 cm each way, or a
    // thousandth of the length on paths under 10 m.
    const float h = std::min(0.01f, c.length * 1e-3f);
    float d0 = d - h, d1 = d + h;
    if (!closed) {
        // At an open end one of the two positions stays on the end itself, making the difference
        // one-sided.
        d0 = std::max(d0, 0.0f);
        d1 = std::min(d1, c.length);
    }
    auto pos = [&](float dd) {
        // On a closed path the pair may straddle the seam, so each distance wraps separately.
        if (closed) dd -= std::floor(dd / c.length) * c.length;
        return CurvePoint(c, UAtDistance(c, dd));
    };
    const Vector3 dir = pos(d1) - pos(d0);
    return dir.sqrMagnitude() > 1e-12f ? dir.normalized() : transform().forward();
}

// Measures against the straight chords between table entries, so on a spline the result is
// approximate and sharpens with samplesPerSegment. The cost is linear in the table size.
float SplinePath::Project(Vector3 p) const {
    const Cache& c = Build();
    if (c.table.size() < 2 || c.length <= 0) return 0;
    float best = INFINITY, bestDist = 0;
    for (size_t i = 1; i < c.table.size(); ++i) {
        const Vector3 a = c.table[i - 1].pos, b = c.table[i].pos;
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        const float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0;
        const float e = (a + ab * t - p).sqrMagnitude();
        // The strict comparison keeps the earliest chord on a tie, as where a path crosses itself.
        if (e < best) {
            best = e;
            bestDist = c.table[i - 1].dist + (c.table[i].dist - c.table[i - 1].dist) * t;
        }
    }
    return bestDist / c.length;
}

}  // namespace engine
