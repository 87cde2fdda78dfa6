// Euler convention and the helpers whose edge cases game code leans on.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Each component is checked on its own with an absolute tolerance, so one failure reports every
// component that is off and the calling test carries on.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, PositiveYawTurnsForwardTowardRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Pitch of +90 about x tips forward down (left-handed).
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Math, EulerAppliesZThenXThenY) {
    // The rightmost factor acts on the vector first: 10 degrees about z, then 20 about x, then 30
    // about y.
    Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                          Quaternion::AngleAxis(10, Vector3::forward());
    Quaternion e = Quaternion::Euler(20, 30, 10);
    ExpectNear(e * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3});
    ExpectNear(e.eulerAngles(), {20, 30, 10}, 1e-3f);
}

TEST(Math, LookRotationKeepsIdentityForZeroVector) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
}

TEST(Math, SlerpClampsAndAnglesAndMagnitudes) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // A factor of 2 is clamped to 1, so the result stops at b, 90 degrees from a, and does not go
    // on to 180.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), {0, 0, 1}), 0.0f);
    // The length is 5, so scaling by 1/5 gives 0.6 and 0.8.
    ExpectNear(Vector3::ClampMagnitude({3, 0, 4}, 1), {0.6f, 0, 0.8f});
    // The step of 5 exceeds the distance of 1, and the result must land on the target without
    // overshooting.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 5), {0, 0, 1});
}

TEST(Math, HsvAndHex) {
    Color c = Color::HSVToRGB(1.0f / 3.0f, 1, 1);
    EXPECT_NEAR(c.g, 1.0f, 1e-5f);
    EXPECT_NEAR(c.r, 0.0f, 1e-5f);
    Color h;
    ASSERT_TRUE(Color::FromHex("#FF800080", h));
    EXPECT_NEAR(h.g, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(Color::FromHex("FF8000", h));
    EXPECT_FALSE(Color::FromHex("#FF80", h));
    // Seven characters is a valid length, so the digits themselves must be checked: a number
    // parser that takes a sign or a leading space would let this and the next string through.
    EXPECT_FALSE(Color::FromHex("#-1FFFF", h));
    EXPECT_FALSE(Color::FromHex("# 1FFFF", h));
}

TEST(Math, MatrixInverseRoundTrip) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6}, 1e-3f);
}
