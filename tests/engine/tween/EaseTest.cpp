// Easing curves against the Penner equations at quarter steps, clamping, and names.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// One table drives most of these tests: each row pairs a curve with its expected values, and the
// loops evaluate it, push time out of range, and turn its name into text and back. A curve added
// to the table is therefore covered by all three loops. OutBounce gets extra points because it is
// made of several pieces.
struct EaseRow {
    Ease ease;
    float values[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Computed independently from the published equations (OutBack with overshoot 1.70158).
constexpr EaseRow kTable[] = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InExpo, {0, 0.0055243f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::OutBack, {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}},
    {Ease::OutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
};

}  // namespace

TEST(EaseTest, MatchesThePennerEquationsAtQuarterSteps) {
    for (const auto& row : kTable)
        for (int i = 0; i < 5; ++i) {
            // Quarters are exact in binary, so t itself adds no rounding error and i = 3 gives
            // exactly 0.75.
            const float t = 0.25f * static_cast<float>(i);
            // The table carries about seven decimals, so the tolerance of 2e-6 leaves room for
            // rounding there and in the float maths.
            EXPECT_NEAR(EvaluateEase(row.ease, t), row.values[i], 2e-6f) << EaseName(row.ease) << " at t=" << t;
        }
}

TEST(EaseTest, OutBounceUsesAllFourArcs) {
    // The quarter steps land in the first three arcs only.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.8f), 0.94f, 2e-6f);
    // The last arc starts at 2.5/2.75, about 0.909. At 0.95 it gives 7.5625 * (0.95 -
    // 2.625/2.75)^2 + 0.984375, about 0.98453.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.95f), 0.9845312f, 2e-6f);
}

TEST(EaseTest, TimeOutsideZeroToOneIsClamped) {
    for (const auto& row : kTable) {
        // The ends must be exact, hence EXPECT_EQ. OutBack rises to about 1.088 on its way, yet
        // past the end it must be 1 and not carry on along its formula.
        EXPECT_EQ(EvaluateEase(row.ease, -0.5f), 0.0f) << EaseName(row.ease);
        EXPECT_EQ(EvaluateEase(row.ease, 1.5f), 1.0f) << EaseName(row.ease);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (const auto& row : kTable) {
        // Starts as Linear, so for the other rows a match proves that ParseEase wrote the result.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(row.ease), parsed)) << EaseName(row.ease);
        EXPECT_EQ(parsed, row.ease);
    }
    // InCubic serves as a marker: a failed parse must leave the output alone. The all-lowercase
    // spelling is refused, and so is an empty name.
    Ease untouched = Ease::InCubic;
    EXPECT_FALSE(ParseEase("outquad", untouched));
    EXPECT_FALSE(ParseEase("", untouched));
    EXPECT_EQ(untouched, Ease::InCubic);
}
