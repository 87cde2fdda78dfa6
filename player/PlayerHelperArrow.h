// The pointer arrow near the cook that prompts and the tutorial show and aim.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class PlayerHelperArrow : public engine::Component {
public:
    static inline engine::Handle<PlayerHelperArrow> Instance;

    void OnCreate() override { Instance = this; }
    // Hidden until a prompt wants it.
    void OnStart() override { sceneObject().SetActive(false); }
};
