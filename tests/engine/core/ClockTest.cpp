// Civil dates through the device clock: day numbers, round trips and the injected clock.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using namespace engine;

// Checks that dates convert to seconds and back, that the parser refuses incomplete or overlong
// text, and that Clock::Now reads whichever clock was last set.
TEST(Clock, SecondsRoundTripAcrossMonthAndLeapBoundaries) {
    const DateTime cases[] = {{1970, 1, 1, 0, 0, 0}, {2024, 2, 29, 23, 59, 59}, {2026, 12, 31, 12, 0, 0},
                              {2100, 3, 1, 0, 0, 1}};
    for (const auto& t : cases) EXPECT_EQ(DateTime::FromSeconds(t.ToSeconds()), t) << t.ToString();
    // 2024 is a leap year, so the 29th lies between these dates and the difference is 2, not 1.
    EXPECT_EQ((DateTime{2024, 3, 1}.DayNumber() - DateTime{2024, 2, 28}.DayNumber()), 2);
    EXPECT_EQ((DateTime{1970, 1, 2}.ToSeconds()), 86400);
}

TEST(Clock, ParseRejectsMalformedText) {
    DateTime t;
    ASSERT_TRUE(DateTime::Parse("2026-12-22 18:55:48", t));
    EXPECT_EQ(t, (DateTime{2026, 12, 22, 18, 55, 48}));
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-12-22", "2026-12-22 18:55:48x", "garbage"})
        EXPECT_FALSE(DateTime::Parse(bad, t)) << bad;
}

TEST(Clock, InjectedClockReplacesTheSystemOne) {
    auto old = Clock::Set(std::make_unique<ManualClock>(DateTime{2026, 1, 1, 23, 59, 30}));
    EXPECT_EQ(Clock::Now().day, 1);
    const_cast<ManualClock&>(static_cast<const ManualClock&>(Clock::Get())).AddSeconds(45);
    // 45 seconds after 23:59:30 passes midnight by 15, so the day changes too.
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 1, 2, 0, 0, 15}));
    // Set handed back the previous clock; restoring it keeps the fixed time out of later tests.
    Clock::Set(std::move(old));
}
