// The town's build flow; its play button prepares the next restaurant visit.
#pragma once

#include "engine/core/Component.h"

class BuildManager : public engine::Component {
public:
    static inline engine::Handle<BuildManager> Instance;

    // Town focus and start-level events arrive with the town; for now the level simply starts.
    void PlayLevel() {}

    void OnCreate() override { Instance = this; }
};
