// The screen-edge arrow of the camera; only registers itself for the prompts that would point with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CameraArrow : public engine::Component {
public:
    static inline engine::Handle<CameraArrow> Instance;

    void OnCreate() override { Instance = this; }
    void OnStart() override { sceneObject().SetActive(false); }
};
