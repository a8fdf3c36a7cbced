#pragma once

#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

// Where a ray meets a shape: the distance along the (unit) direction and the outward surface normal.
struct ShapeRayHit {
  float distance = 0.0f;
  Vector3 normal;
};

// A collider's solid in world space: a box or a sphere, with the object's scale already applied.
struct ColliderShape {
  enum class Kind { Box, Sphere };

  Kind kind = Kind::Box;
  Vector3 center;
  Quaternion rotation;  // boxes only; a sphere has none
  Vector3 halfExtents;  // boxes
  float radius = 0.0f;  // spheres

  static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    return {Kind::Box, center, rotation, halfExtents, 0.0f};
  }
  static ColliderShape Sphere(Vector3 center, float radius) {
    return {Kind::Sphere, center, Quaternion::Identity(), Vector3::Zero(), radius};
  }

  Bounds bounds() const;
  // Inside or on the surface.
  bool Contains(Vector3 point) const;
  // First crossing of the surface from outside along a unit direction, within maxDistance.
  // A ray that starts inside the shape does not hit it.
  std::optional<ShapeRayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
