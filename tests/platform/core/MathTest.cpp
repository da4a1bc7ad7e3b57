/*
 * Checks the rotation and vector helpers against values worked out by hand. Rotations are judged
 * mainly by where they carry the +z and +y axes, which pins down the axis directions and the order
 * of turns without comparing quaternion components. The two tables feed parameterised tests, so
 * each row runs and fails on its own.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace platform;
using namespace platform::math;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ToString(actual) << " vs " << ToString(expected);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ToString(actual) << " vs " << ToString(expected);
}

struct EulerCase {
    Vector3 euler;
    Vector3 forward;   // where +z ends up
    Vector3 up;        // where +y ends up
    Vector3 readBack;  // EulerAngles of the rotation, each in [0, 360)
};

// GoogleTest finds this by the argument's namespace and prints it for a failing row, in place of
// the raw bytes.
void PrintTo(const EulerCase& c, std::ostream* out) {
    *out << "Euler" << ToString(c.euler);
}

}  // namespace

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesZThenXThenYAndReadsBackInRange) {
    const EulerCase& c = GetParam();
    const Quaternion q = Euler(c.euler);
    ExpectNear(q * kForward, c.forward);
    ExpectNear(q * kUp, c.up);
    // Angles are in degrees and run up to 360, so they get a wider tolerance than the components
    // of unit vectors.
    ExpectNear(EulerAngles(q), c.readBack, 2e-3f);
}

// In the row {-90, 45, 0} the pitch comes first and takes +y to -z; the yaw then turns -z to
// (-0.707, 0, -0.707). A yaw of 450 reads back as 90.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerTest,
    ::testing::Values(
        EulerCase{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},     // yaw right: +z turns to +x
        EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 270, 0}},  // read back in [0, 360)
        EulerCase{{30, 0, 0}, {0, -0.5f, 0.8660254f}, {0, 0.8660254f, 0.5f}, {30, 0, 0}},  // pitch down
        EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 90}},  // roll: +y turns to -x
        EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {90, 0, 0}},  // straight down
        EulerCase{{-90, 45, 0}, {0, 1, 0}, {-0.7071068f, 0, -0.7071068f}, {270, 45, 0}},  // straight up
        EulerCase{{10, 20, 30},
                  {0.3368241f, -0.1736482f, 0.9254166f},
                  {-0.4184158f, 0.8528685f, 0.3123245f},
                  {10, 20, 30}},
        EulerCase{{0, 450, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}}));

struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedUp;  // where +y ends up
};

void PrintTo(const LookCase& c, std::ostream* out) {
    *out << "forward" << ToString(c.forward) << " up" << ToString(c.up);
}

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, PutsPlusZOnForwardAndKeepsUpAsCloseAsItCan) {
    const LookCase& c = GetParam();
    const Quaternion q = LookRotation(c.forward, c.up);
    ExpectNear(q * kForward, Normalize(c.forward));
    ExpectNear(q * kUp, c.expectedUp);
}

// Up is made square to forward. For forward (0, -1, 1), taking the part along forward out of (0,
// 1, 0) leaves (0, 0.5, 0.5), which normalises to 0.707 each. The row with -5 shows that forward's
// length does not matter.
INSTANTIATE_TEST_SUITE_P(Table, LookRotationTest,
                         ::testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
                                           LookCase{{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
                                           LookCase{{0, 0, -5}, {0, 1, 0}, {0, 1, 0}},
                                           LookCase{{0, -1, 1}, {0, 1, 0}, {0, 0.7071068f, 0.7071068f}},
                                           LookCase{{1, 0, 0}, {0, 0, 1}, {0, 0, 1}}));

TEST(LookRotation, AZeroForwardIsTheIdentityAndForwardAlongUpStillFacesIt) {
    EXPECT_EQ(LookRotation(kZero), kIdentity);
    // With forward along up, no single sideways direction follows from the two, so only forward is
    // checked.
    ExpectNear(LookRotation({0, 3, 0}) * kForward, {0, 1, 0});
    ExpectNear(LookRotation({0, -1, 0}) * kForward, {0, -1, 0});
}

TEST(MathHelpers, NormalizeGivesZeroAtOrBelowTheThreshold) {
    // A length of 1e-5 still gives zero; twice that gives a full unit vector.
    EXPECT_EQ(Normalize(Vector3(1e-5f, 0, 0)), kZero);
    ExpectNear(Normalize(Vector3(2e-5f, 0, 0)), {1, 0, 0});
    ExpectNear(Normalize(Vector3(3, 0, 4)), {0.6f, 0, 0.8f});
}

TEST(MathHelpers, ScalarsAndVectorsBehaveAsDocumented) {
    // The factor is clamped to 1, so the result is 4 and not 5. InverseLerp over an empty range
    // gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_FLOAT_EQ(Angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f);
    ExpectNear(MoveTowards(Vector3(0), Vector3(0, 0, 10), 4.0f), {0, 0, 4});
    EXPECT_NEAR(Angle(Euler(0, 30, 0), Euler(0, 90, 0)), 60.0f, 1e-3f);
}
