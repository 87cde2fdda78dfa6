// The scale-in: hidden at zero, then the delayed tween to the authored scale.
#include "ui/ScaleIn.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

void ScaleIn::OnCreate() {
    RegisterInvoke("DelayedStartScaling", &ScaleIn::DelayedStartScaling);
    startScale = transform().localScale();
    if (hideOnAwake) transform().SetLocalScale({0, 0, 0});
}

void ScaleIn::OnEnable() {
    if (scaleInOnEnable) StartScaling();
}

void ScaleIn::OnDisable() {
    if (scaleInOnEnable) transform().SetLocalScale({0, 0, 0});
}

// A second start supersedes the first: its pending delayed call and tween go.
void ScaleIn::StartScaling() {
    engine::KillTweens(transform());
    CancelInvoke("DelayedStartScaling");
    transform().SetLocalScale({0, 0, 0});
    if (scaleInInstant)
        ScaleInInstant();
    else
        Invoke("DelayedStartScaling", delay);
}

void ScaleIn::ScaleInInstant() { transform().SetLocalScale(startScale); }

void ScaleIn::DelayedStartScaling() {
    engine::DoScale(transform(), startScale, duration).SetEase(linearEase ? engine::Ease::Linear : engine::Ease::OutBack);
}
