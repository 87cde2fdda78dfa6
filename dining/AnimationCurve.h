// A curve of keyed values over time, linear between keys; a guest's weight change follows one.
#pragma once

#include <vector>

#include "engine/content/FieldList.h"

struct CurveKey {
    float time = 0;
    float value = 0;
    static void Fields(engine::FieldList<CurveKey>& f) {
        f.Add("time", &CurveKey::time);
        f.Add("value", &CurveKey::value);
    }
};

struct AnimationCurve {
    // Straight from 0 to 1 unless the scene shapes it.
    std::vector<CurveKey> keys{{0, 0}, {1, 1}};

    // Clamped to the first and last key; 0 without keys.
    float Evaluate(float t) const {
        if (keys.empty()) return 0;
        if (t <= keys.front().time) return keys.front().value;
        for (size_t i = 1; i < keys.size(); ++i) {
            const CurveKey& a = keys[i - 1];
            const CurveKey& b = keys[i];
            if (t <= b.time) {
                const float span = b.time - a.time;
                return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
            }
        }
        return keys.back().value;
    }
    static void Fields(engine::FieldList<AnimationCurve>& f) { f.Add("keys", &AnimationCurve::keys); }
};
