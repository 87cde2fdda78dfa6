// A text that rises above the world and grows along its curve, then removes itself.
#pragma once

#include <string>

#include "dining/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextLabel3D;
}

class FloatingText : public engine::Component {
public:
    // Found on the object or below it when content leaves it empty.
    engine::Handle<engine::TextLabel3D> text;
    // Sampled over 0..1 of the duration, times the shown scale.
    AnimationCurve scaleCurve;

    // Rises by moveUpAmount over duration seconds of game time from where it is now, then destroys its object.
    // A duration that is not above 0 is logged and the text goes at the end of the frame.
    void Show(const std::string& value, float moveUpAmount, float duration, engine::Vector3 scale, engine::Color color);
    void SetScale(engine::Vector3 value) { scale = value; }
    // Later texts draw over earlier ones; the view reads it from here.
    void SetSortingOrder(int order) { sortingOrder = order; }

    int SortingOrder() const { return sortingOrder; }
    float MoveUpAmount() const { return moveUpAmount; }
    float Duration() const { return duration; }
    engine::Vector3 Scale() const { return scale; }

    void OnStart() override;

private:
    engine::TextLabel3D* Label();
    engine::Routine Rise();
    engine::Routine Grow();
    float Elapsed() const;

    float moveUpAmount = 0;
    float duration = 0;
    engine::Vector3 scale{1, 1, 1};
    int sortingOrder = 0;
    double startTime = 0;
    engine::Vector3 startPosition;
};
