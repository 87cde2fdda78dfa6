// Implementations of the math helpers; formulas follow the usual game-engine conventions.
#include "engine/core/Math.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace Mathf {
// Floor rather than truncation keeps negative input in range: Repeat(-90, 360) is -90 + 360 = 270.
// The clamp absorbs rounding error, and because of rounding the result can equal `length` itself.
float Repeat(float t, float length) {
    if (length <= 0) return 0;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle wave. With length 3, t = 4 stays 4 and
// gives 3 - |4 - 3| = 2, already on the way back down.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The signed short way round, above -180 and up to 180: from 350 to 10 it is 20, from 10 to 350 it
// is -20. A half turn counts as positive.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Within reach it returns `target` exactly as passed. Otherwise it aims at current + d, the
// target's equivalent on the short side, so the result isn't wrapped: repeated steps from 350
// towards 10 can go past 360.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
// The result isn't wrapped either: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A critically damped spring. The floor on smoothTime keeps omega finite. `velocity` carries
    // the motion from one call to the next, so the caller must keep one variable per smoothed
    // value and pass it back unchanged.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees. The target is then moved to
    // match, and the real one stays in originalTo for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step would pass the real target. The output then lands on it, and the velocity
    // becomes zero because the difference is taken after the snap.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}
}  // namespace Mathf

// Vectors too short to give a reliable direction become zero, so callers can test for zero instead
// of meeting a division by almost nothing.
Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
    Vector2 d = target - cur;
    float dist = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at distance
    // 0, and the division below would give NaN. At other distances a negative maxDelta moves away
    // from the target.
    if (dist <= maxDelta || dist == 0) return target;
    return cur + d / dist * maxDelta;
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares leaves the square root to vectors that really need shortening.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0) return target;
    return cur + d / dist * maxDelta;
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}
// Unsigned, 0 to 180 degrees. The inputs need not be unit length, and a pair whose lengths
// multiply to almost nothing counts as 0.
float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, where acos would return NaN.
    float d = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}
// The sign tells which side of `axis` the turn runs: from (1,0,0) to (0,1,0) about (0,0,1) is +90,
// and about (0,0,-1) it is -90. A turn with no part along the axis counts as positive.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -angle : angle;
}
// Dividing by the squared length means n need not be normalized: v = (3,4,0) on n = (2,0,0) gives
// 6 / 4 = 1.5 and so (3,0,0). A near-zero n gives zero, which makes ProjectOnPlane return v
// unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = n.sqrMagnitude();
    if (sq < Mathf::Epsilon) return zero();
    return n * (Dot(v, n) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
// Direction and length are blended separately: halfway from (2,0,0) to (0,4,0) the direction is at
// 45 degrees and the length is 3.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    // A vector without length has no direction to turn, so the blend is a straight line.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb at right angles to na. Its length is the sine of the angle between them, so
    // it vanishes when they are parallel or opposite and can't be normalized then.
    Vector3 rel = nb - na * dot;
    if (rel.sqrMagnitude() < 1e-12f) {
        // Parallel or opposite: pick any perpendicular axis for the opposite case.
        if (dot > 0) return LerpUnclamped(a, b, t);
        // The cross product with right() would itself vanish for na close to the x axis, hence the
        // switch to up().
        Vector3 axis = std::fabs(na.x) < 0.9f ? Cross(na, right()) : Cross(na, up());
        rel = axis;
    }
    rel = rel.normalized();
    Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * Mathf::LerpUnclamped(la, lb, t);
}
// Turning and change of length have separate limits, and neither waits for the other. If either
// vector is close to zero length there is no angle to turn through, so it moves in a straight
// line.
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
    float lc = current.magnitude(), lt = target.magnitude();
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    float newLen = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    // Already aligned: only the length changes, and the division by angle below is avoided.
    if (angle < 1e-6f) return current / lc * newLen;
    // The share of the turn allowed in this step: 0.5 radians of a 1.5 radian gap gives t = 1/3.
    // Capping it at 1 prevents turning past the target.
    float t = std::min(1.0f, maxRadians / angle);
    return Slerp(current / lc, target / lt, t).normalized() * newLen;
}

// The product applies `o` first and then this rotation, so order matters.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}
// Expands the quaternion into its rotation matrix and applies that. The formula holds for unit
// quaternions; any other length would distort the vector.
Vector3 Quaternion::operator*(Vector3 v) const {
    float x2 = x * 2, y2 = y * 2, z2 = z * 2;
    float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    // A quaternion stores half the angle: 90 degrees about (0,1,0) is (0, 0.7071, 0, 0.7071). The
    // axis may have any length, and a near-zero one has already returned identity.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}
// Read from right to left: z is applied first, then x, then y. eulerAngles takes rotations apart
// in this same order, so the two must change together.
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}
Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Without a usable length there is no rotation to recover, so it falls back to identity.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}
Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of q = Ry * Rx * Rz; m12 = -sin(x).
    Quaternion q = normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // Rounding can carry the sine slightly past 1, and asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    // Beyond this sine, about 89.7 degrees, cos(x) is nearly zero. It is a factor of all four
    // terms below, so atan2 would be working on noise.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold z into y.
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        // Looking straight up or down, y and z turn about the same line and only their combination
        // can be known. All of it goes to y, which still gives the same rotation but not
        // necessarily the angles it was built from.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    auto wrap = [](float deg) {
        // A tiny negative angle such as -0.000001 rounds to exactly 360 once 360 is added, so that
        // value is folded to 0 to keep results below 360.
        float r = Mathf::Repeat(deg, 360.0f);
        return r >= 360.0f ? 0.0f : r;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}
// `up` is only a hint. The result points +z along `forward` and turns +y as close to `up` as that
// allows. A near-zero `forward` gives identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along up: choose any stable right axis.
        r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3::right(), f);
    }
    r = r.normalized();
    // Rebuilt from f and r, since the given `up` need not be at right angles to f and the
    // conversion below needs an orthonormal basis.
    Vector3 u = Vector3::Cross(f, r);
    // Matrix columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch works out one component from the diagonal, with s equal to four times that
    // component, and divides by s for the others. Choosing a large component keeps s well away
    // from zero. For identity the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
// The shortest turn that takes one direction to the other; lengths don't matter. A near-zero input
// leaves both the dot and cross products at zero, and the last line then yields identity.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product vanishes and 1 + d is nearly 0, so the formula
    // below has nothing to normalize. Any perpendicular axis serves for a half turn; the second
    // choice covers a direction along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the dot product halves the angle without trigonometry: for perpendicular inputs,
    // (c, 1) normalizes to sine and cosine 0.7071, which is a 90 degree turn.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping one sign makes the blend take the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to zero and the weights below would lose
    // precision. A normalized straight blend is practically the same there.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // These weights keep the turning speed constant over t. Values of t outside 0 to 1 continue
    // the turn past either end.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
// Cheaper than Slerp and follows the same path, but the turning speed varies along the way, most
// of all between rotations far apart.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the doubling in the return turns the half
    // angle into the full one. Normalizing first lets callers pass quaternions that have drifted
    // in length.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // The cutoff makes differences below about 0.16 degrees read as exactly 0, which RotateTowards
    // relies on to finish.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Ends on `to` itself and keeps a zero angle out of the division below.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Color::HSVToRGB(float h, float s, float v) {
    // Hue is measured in turns and wraps, so 1.25 equals 0.25. Scaled by 6, the whole part picks
    // the sector and f is the position inside it.
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return 1 through rounding, which scales to 6; the remainder brings that back to
    // sector 0.
    int i = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    // p is the lowest channel, q falls across the sector and t rises. Hue 0.5 at full saturation
    // and value gives sector 3 with f = 0, p = 0 and q = 1, so (0, 1, 1), cyan.
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}
// Takes "#RRGGBB" or "#RRGGBBAA" in either case. `out` is left alone on failure.
bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque: "#FF8000" gives 1, 0.502, 0 and 1.
    unsigned v[4] = {0, 0, 0, 255};
    // strtol would also accept a sign or leading space, as in "+F", so each character is checked
    // first.
    for (size_t i = 1; i <= n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    for (size_t i = 0; i < n / 2; ++i) {
        char buf[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        char* end = nullptr;
        long c = std::strtol(buf, &end, 16);
        if (end != buf + 2) return false;
        v[i] = static_cast<unsigned>(c);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// The first three columns are the rotated axes scaled by s, and the fourth is the position. A
// point is therefore scaled, then rotated, then moved. Storage runs column by column, which puts
// the position in m[12] to m[14].
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 M;
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    M.m[0] = cx.x; M.m[1] = cx.y; M.m[2] = cx.z; M.m[3] = 0;
    M.m[4] = cy.x; M.m[5] = cy.y; M.m[6] = cy.z; M.m[7] = 0;
    M.m[8] = cz.x; M.m[9] = cz.y; M.m[10] = cz.z; M.m[11] = 0;
    M.m[12] = t.x; M.m[13] = t.y; M.m[14] = t.z; M.m[15] = 1;
    return M;
}
// fovY is the full vertical angle in degrees; at 90, c is 1. After the division by w, depth n
// lands on -1 and f on 1. n must be above 0 and differ from f.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    Matrix4x4 M;
    float c = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    // Every entry is cleared first so that w comes from z alone, with nothing left over in the
    // bottom-right corner.
    for (float& v : M.m) v = 0.0f;
    M.at(0, 0) = c / aspect;
    M.at(1, 1) = c;
    M.at(2, 2) = (f + n) / (f - n);
    M.at(2, 3) = -2.0f * f * n / (f - n);
    M.at(3, 2) = 1.0f;  // w = view z: points in front have positive w
    return M;
}
// Maps each range to -1 to 1 by a scale and a shift: with l = 0 and r = 800, x = 200 gives 0.5 - 1
// = -0.5. Opposite bounds must differ, as each pair is a divisor.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 M;
    M.at(0, 0) = 2.0f / (r - l);
    M.at(1, 1) = 2.0f / (t - b);
    M.at(2, 2) = 2.0f / (f - n);
    M.at(0, 3) = -(r + l) / (r - l);
    M.at(1, 3) = -(t + b) / (t - b);
    M.at(2, 3) = -(f + n) / (f - n);
    return M;
}
// The product applies `o` first. The result is built in a separate matrix, so assigning it back to
// either operand works.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 R;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(r, k) * o.at(k, c);
            R.at(r, c) = s;
        }
    return R;
}
void Matrix4x4::MultiplyPoint4(Vector3 p, float out[4]) const {
    for (int r = 0; r < 4; ++r) out[r] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
}
// Divides by w, as a projection needs. When w is 0 the point has no finite position, and the
// undivided values are returned.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float o[4];
    MultiplyPoint4(p, o);
    float w = o[3] != 0 ? o[3] : 1.0f;
    return {o[0] / w, o[1] / w, o[2] / w};
}
// Leaves out the bottom row and the division, which suits matrices made by TRS or products of
// them, but not a perspective matrix.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}
// For directions and offsets: the translation column is ignored, while rotation and scale still
// apply, so the length can change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}
Matrix4x4 Matrix4x4::inverse() const {
    // Inverts by cofactors: inv holds the transposed cofactor matrix, which still has to be
    // divided by the determinant. It works for projections as well as for TRS matrices.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors already computed, expanding along the first four stored values.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 R;
    // A matrix that flattens space, such as one with a zero scale, has no inverse. The caller gets
    // a default-constructed matrix and no other sign of failure.
    if (std::fabs(det) < 1e-20f) return R;
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i) R.m[i] = inv[i] * id;
    return R;
}

}  // namespace engine
