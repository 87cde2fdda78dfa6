// The development tools (cheats, the free-video test key) ship only in a build type asked for by name.
#include <gtest/gtest.h>

#include <string>

#include "channel/DevelopmentModeOnly.h"

TEST(DevelopmentBuild, OnlyTheDebugBuildTypeIsADevelopmentBuild) {
    // RESTAURANT_BUILD_TYPE is the type this binary was configured with; a plain `cmake` gives Release.
    const std::string type = RESTAURANT_BUILD_TYPE;
    EXPECT_FALSE(type.empty()) << "a build with no type";
    EXPECT_EQ(DevelopmentModeOnly::IsDevelopmentBuild, type == "Debug") << type;
}
