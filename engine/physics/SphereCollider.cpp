/*
 * Turns the sphere's local centre and radius into the shape used for collisions.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
  const Transform& t = *transform();
  const Vector3 s = t.lossyScale();
  // Scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return ColliderShape::Sphere(t.TransformPoint(center()), std::fabs(radius_) * scale);
}

}  // namespace engine
