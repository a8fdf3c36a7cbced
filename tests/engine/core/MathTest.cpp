/*
 * Fixes the conventions and edge cases of the math types: axis directions and rotation order,
 * interpolation and angle wrapping, matrix layout and clip depth, and animation curves. Each test
 * compares a computed value with one worked out by hand or reached by a second route, within a
 * small tolerance.
 */
#include <gtest/gtest.h>

#include "tests/support/ExpectNear.h"

#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"

using namespace engine;

namespace {

TEST(Quaternion, AxesFollowTheLeftHandedConvention) {
  // Yaw turns forward toward right; pitch turns forward down; roll turns right up.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3::Forward(), Vector3::Back());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // A product applies its rightmost factor first, so this turns 10 degrees about z, then 20 about
  // x, then 30 about y. Euler takes the same angles in x, y, z order.
  const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                              Quaternion::AngleAxis(20, Vector3::Right()) *
                              Quaternion::AngleAxis(10, Vector3::Forward());
  const Quaternion euler = Quaternion::Euler(20, 30, 10);
  // A quaternion and its negative describe the same rotation, so only the size of the dot product
  // matters.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, euler)), 1.0f, 1e-6f);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  // Every angle lies from 0 up to 360 and every x within 90 degrees of level. Outside that, the
  // same rotation could come back as a different but equal set of angles.
  const Vector3 cases[] = {{0, 0, 0},      {21, 0, 315},   {10, 20, 30},  {350, 180, 5},
                           {45, 270, 120}, {0, 359, 0},    {80, 10, 200}, {300, 45, 45}};
  for (Vector3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
  }
}

TEST(Quaternion, LookRotationPointsForwardAtTheTarget) {
  const Vector3 dir = Vector3(1, 0.5f, -2).normalized();
  const Quaternion q = Quaternion::LookRotation(dir);
  ExpectNear(q * Vector3::Forward(), dir);
  EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);  // no roll
  ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right());
}

TEST(Quaternion, LerpIsClampedNormalisedAndTakesTheShortWay) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 350, 0);
  // From 10 to 350 degrees the short way is 20 degrees through 0, so the middle is no rotation at
  // all. The long way round would give 180.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()), 0.0f, 0.05f);
  // Factors outside 0 to 1 are clamped, so 7 gives the end and -1 the start.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 7.0f), b), 0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, -1.0f), a), 0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 100, 0)), 100.0f, 1e-3f);
}

TEST(Mathf, InterpolationTable) {
  struct Case {
    // InverseLerp over an empty range gives 0 and does not divide by it. LerpAngle takes the short
    // way without wrapping its result: 350 plus half of 20 is 360, not 0. MoveTowards stops at its
    // target, so a step of 200 from 150 ends at 0.
    float value, expected;
  } cases[] = {
      {Mathf::Lerp(0, 10, 0.25f), 2.5f},       {Mathf::Lerp(0, 10, 2.0f), 10.0f},
      {Mathf::Lerp(0, 10, -1.0f), 0.0f},       {Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f},
      {Mathf::InverseLerp(0.4f, 0.6f, 0.5f), 0.5f}, {Mathf::InverseLerp(0.4f, 0.6f, 0.9f), 1.0f},
      {Mathf::InverseLerp(0.4f, 0.6f, 0.1f), 0.0f}, {Mathf::InverseLerp(3, 3, 5), 0.0f},
      {Mathf::LerpAngle(350, 10, 0.5f), 360.0f},   {Mathf::LerpAngle(10, 350, 0.5f), 0.0f},
      {Mathf::DeltaAngle(10, 350), -20.0f},        {Mathf::Repeat(-1.0f, 360.0f), 359.0f},
      {Mathf::MoveTowards(150, 0, 200), 0.0f},     {Mathf::MoveTowards(150, 0, 20), 130.0f},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(cases[i].value, cases[i].expected, 1e-4f) << "case " << i;
  }
}

TEST(Matrix4x4, TrsAndAffineInverseAgree) {
  // The scale differs per axis, so an inverse that merely transposed the rotation would fail the
  // round trip.
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, -20), {2, 1, 0.5f});
  const Vector3 p{0.3f, -4, 9};
  ExpectNear(m.AffineInverse().MultiplyPoint(m.MultiplyPoint(p)), p);
  // The origin is unmoved by scale and rotation, which leaves just the translation.
  ExpectNear(m.MultiplyPoint(Vector3::Zero()), {1, 2, 3});
}

TEST(Matrix4x4, PerspectiveMapsTheViewFrustumToClipDepth) {
  const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // Projects a point on the view axis and divides by w. The first index is the column, so m[3]
  // holds the constant terms. Depth runs from -1 at the near plane to 1 at the far plane, with
  // positive z ahead.
  auto depth = [&](float z) {
    const float clipZ = proj.m[2][2] * z + proj.m[3][2];
    const float clipW = proj.m[2][3] * z + proj.m[3][3];
    return clipZ / clipW;
  };
  EXPECT_NEAR(depth(0.3f), -1.0f, 1e-4f);
  EXPECT_NEAR(depth(1000.0f), 1.0f, 1e-3f);
}

}  // namespace

#include "engine/core/AnimationCurve.h"

namespace {

TEST(AnimationCurve, FlatKeysEaseThroughEachKeyAndHoldBeyondTheEnds) {
  // Keys given as time and value alone have flat tangents, so each segment eases as 3t² - 2t³.
  // Time 0.125 is a quarter of the way to the key at 0.5, giving 0.1875 - 0.03125 = 0.15625.
  const AnimationCurve bump{{0, 0}, {0.5f, 1}, {1, 0}};
  const struct {
    float time, value;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}, {2, 0}, {0.125f, 0.15625f}};
  for (const auto& c : cases) EXPECT_NEAR(bump.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST(AnimationCurve, TangentsShapeTheSegmentAndKeysSortByTime) {
  AnimationCurve line;
  // The four numbers are time, value and the two tangents, which are slopes. The later key is
  // added first to show that AddKey sorts.
  line.AddKey({1, 1, 1, 1});
  line.AddKey({0, 0, 1, 1});
  EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-5f);  // slopes of 1 at both ends make a straight line
  EXPECT_EQ(line.keys().front().time, 0.0f);
  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

}  // namespace
