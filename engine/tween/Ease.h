// Easing curves for tweens: map normalised time 0..1 to progress (OutBack overshoots past 1).
#pragma once

#include <string_view>

namespace engine {

enum class Ease { Linear, InSine, OutSine, InQuad, OutQuad, InCubic, OutCubic, InExpo, OutExpo, OutBack, OutBounce };

// t is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float EvaluateEase(Ease ease, float t);

const char* EaseName(Ease ease);
// Content names an ease by its enumerator ("OutQuad"); false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
