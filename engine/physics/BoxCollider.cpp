/*
 * Derives the world-space box afresh from the transform on each call, so moves and size changes
 * need no notification.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
  const Transform& t = *transform();
  const Vector3 scaled = Vector3::Scale(size_, t.lossyScale()) * 0.5f;
  // A mirroring scale would give negative half extents, which Contains could never satisfy.
  return ColliderShape::Box(t.TransformPoint(center()), t.rotation(),
                            {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)});
}

}  // namespace engine
