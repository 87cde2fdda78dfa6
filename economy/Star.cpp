// A star's pause, its flight through the camera's frame to the meter, and its arrival.
#include "economy/Star.h"

#include "economy/StarManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/view/Camera.h"

// Takes a star from its drop to the meter: a random pause, a flight in the main camera's space,
// then an arrival that adds it to StarManager's count and destroys it. OnStart records the scale
// on which the flight's growth is based.
void Star::OnStart() {
    startScale = transform().localScale();
    StartRoutine(CollectAfter(engine::Random::Range(0.0f, MaxStartDelay)));
}

engine::Routine Star::CollectAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    Collect();
}

void Star::Collect() {
    // Both a direct call and the delayed routine can get here; the flag stops a second flight and
    // a second count.
    if (collected) return;
    collected = true;
    engine::Camera* camera = engine::Camera::main();
    StarManager* manager = StarManager::Instance.Get();
    engine::Transform* target = manager ? manager->starMoveTo.Get() : nullptr;
    if (!camera || !target) {
        engine::Log::Warning(std::string("Star: no ") + (camera ? "meter target" : "main camera") +
                             " to fly to; counted at once");
        Arrive();
        return;
    }
    engine::Transform& t = transform();
    engine::Transform& view = camera->transform();
    // As a child of the camera, the star keeps heading for the same spot on screen while the
    // camera moves.
    t.SetParent(&view, true);
    const engine::Vector3 screen = target->position();
    // The target's position is in screen pixels, so it is turned into a point one unit along the
    // camera's ray and then into camera space for the local move.
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    const engine::Vector3 local = view.InverseTransformPoint(ray.GetPoint(1.0f));

    // The handle lets the callback do nothing if the star is gone before the flight ends.
    engine::Handle<Star> self(this);
    engine::DoLocalMove(t, local, FlightSeconds).SetEase(engine::Ease::InCubic).OnComplete([self] {
        if (Star* star = self.Get()) star->Arrive();
    });
    // The two steps last 0.4 + 1.0 = 1.4 seconds, the same as FlightSeconds, so change them
    // together.
    engine::CreateSequence()
        .Append(engine::DoScale(t, startScale * 2.0f, 0.4f).SetEase(engine::Ease::InExpo))
        .Append(engine::DoScale(t, startScale * 1.2f, 1.0f));
}

void Star::Arrive() {
    if (StarManager* manager = StarManager::Instance.Get()) manager->AddStarToProgress();
    world().Destroy(&sceneObject());
}
