// The view system's frame step: animators, then particles.
#include "engine/view/ViewSystem.h"

#include "engine/view/Animator.h"
#include "engine/view/ParticleSystem.h"

namespace engine {

void ViewSystem::AfterRoutines() {
    const Time& t = world_.time();
    // Neither step runs game code, so the lists cannot change while walked.
    for (Animator* a : animators_.items())
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    for (ParticleSystem* p : particles_.items()) p->Simulate(t.deltaTime);
}

}  // namespace engine
