// A slider: a value between minValue and maxValue, shown by stretching a fill rect (and moving a handle), and set
// by touching or dragging along it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The fill rect's anchors span 0..normalizedValue along the direction (its sizeDelta stays as authored); the
// handle's anchors sit at normalizedValue. A touch maps its position across the fill rect's parent (the fill
// area), or across the slider's own rect without a fill rect.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped between minValue and maxValue (rounded with wholeNumbers); fires onValueChanged when it changes. Not a
    // number is refused with a log line and the value stays.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void UpdateVisuals();

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    // Re-clamps a value content wrote before the range was known.
    void OnEnable() override { SetValueWithoutNotify(value_); }

private:
    friend void RegisterUiTypes();
    bool Clean(float& v) const;
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

}  // namespace engine
