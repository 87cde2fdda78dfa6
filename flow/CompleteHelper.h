// The prompt that points at the level's completion pad once the wallet can pay for it.
#pragma once

#include "engine/core/SceneObject.h"
#include "kitchen/HelperBase.h"

class CompleteHelper : public HelperBase {
public:
    // Read by the tutorial and the trash prompt, which stay quiet while it is set.
    static inline bool showingCompleteHelper = false;

    engine::Handle<engine::SceneObject> helpTextGO;

    void OnStart() override;
    void OnUpdate() override;

private:
    // False when the level, its pad or the wallet is missing.
    static bool CanPayForCompletion();
};
