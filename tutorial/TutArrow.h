// A floor arrow inside a tutorial step: its first child bobs, and the cook walking into it ends the step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

class TutArrow : public engine::Component {
public:
    // Height of each bob above and below the rest height, and the time of each quarter of the cycle.
    static constexpr float BobHeight = 0.5f;
    static constexpr float BobQuarter = 0.5f;

    engine::SceneObject* visible() const { return visible_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Handle<engine::SceneObject> visible_;
    engine::Sequence bob_;
    float restHeight_ = 0;
};
