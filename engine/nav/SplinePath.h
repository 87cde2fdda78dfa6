// An authored path: points in the object's local space joined as a polyline or a Catmull-Rom spline.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// Positions along the path are measured by arc length, so a fraction moves at an even speed along the curve.
// The spline passes through every point; an open spline's ends are extended by mirroring the neighbouring point.
class SplinePath : public Component {
public:
    enum class Mode { Polyline, CatmullRom };

    std::vector<Vector3> points;  // local
    Mode mode = Mode::CatmullRom;
    bool closed = false;            // the last point joins back to the first
    int samplesPerSegment = 64;     // arc-length table resolution of each spline segment

    // World-space length (0 with fewer than two points).
    float Length() const;
    // World position at a fraction of the length; fractions outside 0..1 clamp (open) or wrap (closed).
    Vector3 EvaluatePosition(float fraction) const;
    // Unit world direction of travel at a fraction; +z of the object for a path without length.
    Vector3 EvaluateDirection(float fraction) const;
    // The fraction of the point of the path nearest to `worldPoint`.
    float Project(Vector3 worldPoint) const;

private:
    struct Sample {
        Vector3 pos;
        float dist;
        float u;  // segment index + parameter in the segment
    };
    struct Cache {
        bool valid = false;
        std::vector<Vector3> points;  // the inputs it was built from
        Mode mode = Mode::Polyline;
        bool closed = false;
        int samples = 0;
        Matrix4x4 matrix;
        std::vector<Vector3> world;    // control points in world space
        std::vector<Sample> table;
        float length = 0;
    };
    const Cache& Build() const;
    Vector3 CurvePoint(const Cache& c, float u) const;
    float WrapFraction(float fraction) const;
    float UAtDistance(const Cache& c, float d) const;
    mutable detail::NotCopied<Cache> cache_;
};

}  // namespace engine
