// The floor arrow's bob and its trigger.
#include "tutorial/TutArrow.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "player/MainPlayer.h"
#include "tutorial/Tutorial.h"

// Enabling starts an endless bob on the first child; disabling stops it and puts the child back at
// its rest height. While the arrow is enabled, the cook entering its trigger moves the enclosing
// Tutorial to its next step.
void TutArrow::OnEnable() {
    if (transform().childCount() == 0) {
        engine::Log::Warning("TutArrow on \"" + sceneObject().name() + "\" has no child to bob");
        // Cleared so that OnDisable does not move a child remembered from an earlier enabling.
        visible_.Reset();
        return;
    }
    engine::SceneObject& child = transform().GetChild(0)->sceneObject();
    visible_ = &child;
    engine::Transform& t = child.transform();
    restHeight_ = t.position().y;
    const float h = restHeight_;
    // From a rest height of 2 the child goes to 2.5, 2, 1.5 and 2 in two seconds, so each loop
    // starts where the last one ended.
    bob_ = engine::CreateSequence()
               .Append(engine::DoMoveY(t, h + BobHeight, BobQuarter).SetEase(engine::Ease::OutSine))
               .Append(engine::DoMoveY(t, h, BobQuarter).SetEase(engine::Ease::Linear))
               .Append(engine::DoMoveY(t, h - BobHeight, BobQuarter).SetEase(engine::Ease::OutSine))
               .Append(engine::DoMoveY(t, h, BobQuarter).SetEase(engine::Ease::Linear))
               .SetLoops(-1);
}

void TutArrow::OnDisable() {
    bob_.Kill();
    engine::SceneObject* child = visible_.Get();
    if (!child) return;
    engine::KillTweens(child->transform());
    // Back to the rest height, so the next enabling bobs about the same height instead of where it stopped.
    engine::Transform& t = child->transform();
    engine::Vector3 p = t.position();
    p.y = restHeight_;
    t.SetPosition(p);
}

void TutArrow::OnTriggerEnter(engine::Collider& other) {
    // The parent search lets a collider on a child object of the cook count as the cook.
    if (!other.sceneObject().GetComponentInParent<MainPlayer>()) return;
    if (Tutorial* tutorial = GetComponentInParent<Tutorial>()) tutorial->Next();
}
