// Slider value, visuals and touch handling.
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a slider's value in range, mirrors it in the anchors of the fill and handle rects, and
// sets it from the touch. A pointer position becomes a share from 0 to 1, then a value through
// SetNormalizedValue and SetValue, which filters it with Clean, stores it, updates the visuals and
// only then notifies. A NaN is logged and leaves the old value in place.
bool Slider::Clean(float& v) const {
    if (std::isnan(v)) {
        Log::Error("Slider on '" + name() + "': value is not a number; keeping " + std::to_string(value_));
        return false;
    }
    // minValue may exceed maxValue, which runs the slider backwards, but the clamp gets ordered
    // bounds.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return true;
}

void Slider::SetValue(float v) {
    if (!Clean(v)) return;
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    if (!Clean(v)) return;
    value_ = v;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Holds for a reversed range too: from 10 to 0, value 2.5 gives 0.75.
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        Log::Error("Slider on '" + name() + "': normalized value is not a number");
        return;
    }
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float& lo = vertical ? mn.y : mn.x;
        float& hi = vertical ? mx.y : mx.x;
        // The fill stretches from the starting edge: at t = 0.3 it covers 0 to 0.3, or 0.7 to 1
        // when reversed.
        if (reverse)
            lo = 1 - t;
        else
            hi = t;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reverse ? 1 - t : t;
        Vector2 mn{0, 0}, mx{1, 1};
        (vertical ? mn.y : mn.x) = at;
        (vertical ? mx.y : mx.x) = at;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = nullptr;
    // The fill itself changes size with the value, so its parent is the area to measure against.
    if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    if (!area) area = rectTransform();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(screen, local)) return;
    const Rect r = area->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    // Local coordinates start at the pivot, so the rect's edge is subtracted: with r.x -100 and
    // width 200, local x -50 gives 0.25.
    float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // Runs first, so onPress fires before the value jumps to the touch.
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

}  // namespace engine
