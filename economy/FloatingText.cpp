// The rise and the curve-driven scale of a floating text.
#include "economy/FloatingText.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel3D.h"

// Moves a text upwards and scales it along a curve until its time is up, then destroys its object.
// Show stores the values of the run and starts Rise and Grow, which read the same start time and
// duration each frame; of the two, only Rise removes the object. Label looks the text label up on
// first need and keeps it in the handle.
engine::TextLabel3D* FloatingText::Label() {
    if (!text) text = sceneObject().GetComponentInChildren<engine::TextLabel3D>(true);
    return text.Get();
}

// Zero scale keeps the text unseen until Grow writes a size from the curve.
void FloatingText::OnStart() { transform().SetLocalScale(engine::Vector3::zero()); }

float FloatingText::Elapsed() const { return static_cast<float>(world().time().time - startTime); }

void FloatingText::Show(const std::string& value, float moveUp, float seconds, engine::Vector3 shownScale,
                        engine::Color color) {
    if (engine::TextLabel3D* label = Label()) {
        label->SetText(value);
        label->color = color;
    } else {
        engine::Log::Warning("FloatingText '" + name() + "': no 3D text label to show \"" + value + "\"");
    }
    moveUpAmount = moveUp;
    duration = seconds;
    scale = shownScale;
    startTime = world().time().time;
    startPosition = transform().position();
    // A repeated Show starts over; routines left from the earlier run would move and scale the
    // text alongside the new ones.
    StopAllRoutines();
    // The negated test also catches NaN, and it keeps a zero duration out of the divisions in Rise
    // and Grow.
    if (!(duration > 0)) {
        engine::Log::Warning("FloatingText '" + name() + "': duration " + std::to_string(duration) +
                             " is not above 0; removed at once");
        world().Destroy(&sceneObject());
        return;
    }
    StartRoutine(Rise());
    StartRoutine(Grow());
}

engine::Routine FloatingText::Rise() {
    for (;;) {
        const float elapsed = Elapsed();
        if (elapsed > duration) {
            world().Destroy(&sceneObject());
            co_return;
        }
        // With a duration of 2 and a moveUpAmount of 3, the text is 1.5 above its start after one
        // second.
        transform().SetPosition(startPosition + engine::Vector3::up() * (elapsed / duration * moveUpAmount));
        co_await engine::NextFrame();
    }
}

engine::Routine FloatingText::Grow() {
    for (;;) {
        const float elapsed = Elapsed();
        if (elapsed > duration) co_return;
        transform().SetLocalScale(scale * scaleCurve.Evaluate(elapsed / duration));
        co_await engine::NextFrame();
    }
}
