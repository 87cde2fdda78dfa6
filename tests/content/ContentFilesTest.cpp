// Every shipped content file loads with the game's own registrations.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/content/ContentFixture.h"

namespace {

TEST_F(ContentFixture, EveryJsonFileUnderContentLoads) {
    engine::Content::CheckReport report = engine::Content::LoadEveryFile(*world);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    EXPECT_GE(report.scenes, 3);
    EXPECT_GE(report.templates, 3);
    std::cout << "content/: " << report.scenes << " scenes, " << report.templates << " templates, "
              << report.assetFiles << " asset files\n";
}

}  // namespace
