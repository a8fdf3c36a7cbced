/*
 * Creates, blends and takes apart rotations held as quaternions. Euler and the half-turn case of
 * FromToRotation are built on AngleAxis, while LookRotation makes three axes and converts them
 * through FromBasis. RotateTowards measures with Angle and hands a fraction to Slerp, which falls
 * back to Lerp for close rotations. Angle and the blends expect unit input, and since q and -q are
 * the same rotation they use the sign of the dot product to take the short way.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

float NormalizeDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360 in float; this brings it
  // back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Columns of the rotation matrix are the rotated axes.
  const float m00 = right.x, m01 = up.x, m02 = fwd.x;
  const float m10 = right.y, m11 = up.y, m12 = fwd.y;
  const float m20 = right.z, m21 = up.z, m22 = fwd.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by s, four times the component it solves for first. A positive trace means
  // w is above 0.5; otherwise the largest diagonal entry picks the component, which keeps s well
  // away from zero.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  const Quaternion qx = AngleAxis(pitch, Vector3::Right());
  const Quaternion qy = AngleAxis(yaw, Vector3::Up());
  const Quaternion qz = AngleAxis(roll, Vector3::Forward());
  // The rightmost factor acts first: roll, then pitch, then yaw.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return Identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  // A quaternion holds half the angle: 90 degrees about up gives y = w = 0.707.
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) {
    // Forward parallel to up: any right axis perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f).normalized();
    r = Vector3::Cross(f, r).normalized();
  }
  // Equals the given up with its part along f removed, at unit length because f and r are
  // perpendicular unit vectors.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // For opposite vectors the cross product and 1 + d both vanish, so a half turn about a
  // perpendicular axis is used. Right crossed with a is itself near zero when a lies along right,
  // hence the second try with up.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and the last term is 1 + cos, whose ratio is the tangent of
  // half the angle, so normalising is enough. At 90 degrees both are 1 and become 0.707.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = std::fabs(Dot(a, b));
  // Also keeps a dot product rounded above 1 away from acos, which would return NaN. Rotations
  // within about 0.16 degrees count as equal.
  if (d >= 1.0f - 1e-6f) return 0.0f;
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float u = 1.0f - t;
  const float v = t * sign;
  return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // The weights below divide by sin(theta), which nears zero here; over so small an arc the linear
  // blend is almost the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float u = std::sin((1.0f - t) * theta) / s;
  const float v = std::sin(t * theta) / s;
  return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}.normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero below and lands exactly on the target.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t, which
  // Slerp clamps to 0, so the rotation stays at from.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz.
  const float m02 = 2.0f * (x * z + w * y);
  const float m22 = 1.0f - 2.0f * (x * x + y * y);
  const float m12 = 2.0f * (y * z - w * x);
  const float m10 = 2.0f * (x * y + w * z);
  const float m11 = 1.0f - 2.0f * (x * x + z * z);
  const float m00 = 1.0f - 2.0f * (y * y + z * z);
  const float m20 = 2.0f * (x * z - w * y);
  // Rounding can push the sine just past 1, where asin returns NaN.
  const float sinPitch = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw;
  float roll;
  // Past about 89.2 degrees of pitch, m02 and m22 both shrink towards zero with the cosine of the
  // pitch, so their atan2 would be mostly rounding noise.
  if (std::fabs(sinPitch) > 0.9999f) {
    // Looking straight up or down: roll folds into yaw.
    yaw = std::atan2(-m20, m00);
    roll = 0.0f;
  } else {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  }
  return {NormalizeDegrees(pitch * Mathf::Rad2Deg), NormalizeDegrees(yaw * Mathf::Rad2Deg),
          NormalizeDegrees(roll * Mathf::Rad2Deg)};
}

}  // namespace engine
