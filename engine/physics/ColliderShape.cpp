/*
 * Answers geometric queries on a world-space sphere or box. Box queries turn the point or ray into
 * the box's own frame, where each axis can be tested by itself, and turn the resulting normal
 * back. Raycast relies on Contains to rule out inner starts, so its later steps may assume an
 * origin outside the shape.
 */
#include "engine/physics/ColliderShape.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

Bounds ColliderShape::bounds() const {
  if (kind == Kind::Sphere) return {center, {radius, radius, radius}};
  // Each world axis gathers the projections of the box's three rotated half axes.
  const Vector3 ax = rotation * Vector3::Right() * halfExtents.x;
  const Vector3 ay = rotation * Vector3::Up() * halfExtents.y;
  const Vector3 az = rotation * Vector3::Forward() * halfExtents.z;
  // A unit cube turned 45 degrees about Y has half axes of 0.5, so its X extent is about 0.354 +
  // 0.354 = 0.707.
  const Vector3 extents{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                        std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                        std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {center, extents};
}

bool ColliderShape::Contains(Vector3 point) const {
  if (kind == Kind::Sphere) return (point - center).sqrMagnitude() <= radius * radius;
  const Vector3 local = Quaternion::Inverse(rotation) * (point - center);
  return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y &&
         std::fabs(local.z) <= halfExtents.z;
}

std::optional<ShapeRayHit> ColliderShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
  if (Contains(origin)) return std::nullopt;

  if (kind == Kind::Sphere) {
    if (radius <= 0.0f) return std::nullopt;
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    if (b >= 0.0f) return std::nullopt;  // outside and heading away
    const float c = m.sqrMagnitude() - radius * radius;
    // Solves t² + 2bt + c = 0, which needs a unit direction. From 5 units away, straight at a
    // sphere of radius 1: b = -5, c = 24, the discriminant is 1 and t = 24 / (5 + 1) = 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    // c / (-b + √disc) equals -b - √disc without the cancellation that loses distant hits.
    const float t = c / (-b + std::sqrt(discriminant));
    if (t > maxDistance) return std::nullopt;
    return ShapeRayHit{t, (origin + direction * t - center) / radius};
  }

  // Slabs in the box's own frame, where it is axis-aligned; the rotation keeps distances.
  const Quaternion toLocal = Quaternion::Inverse(rotation);
  const Vector3 o = toLocal * (origin - center);
  const Vector3 d = toLocal * direction;
  float near = -std::numeric_limits<float>::infinity();
  float far = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float h = halfExtents[i];
    // A ray parallel to this slab never crosses its planes, so it either misses or is
    // unconstrained here; dividing would give infinities or NaN.
    if (d[i] == 0.0f) {
      if (std::fabs(o[i]) > h) return std::nullopt;
      continue;
    }
    float t0 = (-h - o[i]) / d[i];
    float t1 = (h - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box once it has entered the last slab, so the largest entry distance
    // is the hit and its axis gives the face. With o.x = -5, d.x = 1 and h = 1, entry is at 4 and
    // exit at 6.
    if (t0 > near) {
      near = t0;
      nearAxis = i;
    }
    far = std::fmin(far, t1);
    if (near > far) return std::nullopt;
  }
  // No axis was set if the direction is zero; a negative exit means the box lies behind the
  // origin.
  if (nearAxis < 0 || far < 0.0f) return std::nullopt;
  const float t = std::fmax(near, 0.0f);
  if (t > maxDistance) return std::nullopt;
  Vector3 localNormal;
  // The face that was entered looks against the ray.
  localNormal[nearAxis] = d[nearAxis] > 0.0f ? -1.0f : 1.0f;
  return ShapeRayHit{t, rotation * localNormal};
}

}  // namespace engine
