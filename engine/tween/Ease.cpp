// The standard Penner easing equations in normalised form.
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Sets how far OutBack runs past its target: with this value the curve peaks at about 1.1 near t =
// 0.58, then settles back to 1.
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct EaseEntry {
    Ease ease;
    const char* name;
};
// Read in both directions, by EaseName and ParseEase. An enumerator without a row here is named
// "Unknown" and cannot be parsed.
constexpr EaseEntry kNames[] = {
    {Ease::Linear, "Linear"},   {Ease::InSine, "InSine"},     {Ease::OutSine, "OutSine"},
    {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},   {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"}, {Ease::InExpo, "InExpo"},   {Ease::OutExpo, "OutExpo"},
    {Ease::OutBack, "OutBack"}, {Ease::OutBounce, "OutBounce"},
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are pinned so that a finished tween lands exactly on its target whatever the curve's rounding.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        // Near t = 0 this gives about 0.001 (2 to the power -10), not 0; the pinned start above
        // supplies the exact 0.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    // Reached only by a value that is none of the enumerators; it plays as linear.
    return t;
}

const char* EaseName(Ease ease) {
    for (const auto& e : kNames)
        if (e.ease == ease) return e.name;
    return "Unknown";
}

// The match is exact, including case. `out` is left untouched when the name is unknown.
bool ParseEase(std::string_view name, Ease& out) {
    for (const auto& e : kNames)
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    return false;
}

}  // namespace engine
