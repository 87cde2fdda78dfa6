// Hides its object in players' builds: tools for testers that players must never see.
#pragma once

#include "engine/core/Component.h"

class DevelopmentModeOnly : public engine::Component {
public:
    // Set by the build for the Debug type only (CMakeLists.txt); any other or an unnamed type is a player's build.
#ifdef RESTAURANT_DEVELOPMENT_BUILD
    static inline bool IsDevelopmentBuild = true;
#else
    static inline bool IsDevelopmentBuild = false;
#endif

    // A development build, or a build whose package mode is `cheat`: the testers' builds.
    static bool IsTesterBuild();

    void OnCreate() override;
};
