// Hides its object in release builds: tools for testers that players must never see.
#pragma once

#include "engine/core/Component.h"

class DevelopmentModeOnly : public engine::Component {
public:
#ifdef NDEBUG
    static inline bool IsDevelopmentBuild = false;
#else
    static inline bool IsDevelopmentBuild = true;
#endif

    void OnCreate() override;
};
