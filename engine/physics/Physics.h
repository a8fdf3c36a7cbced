#pragma once

#include <limits>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;  // of the surface hit, facing the ray
  float distance = 0.0f;
};

// Queries and settings of the running physics world. Queries see the colliders where the last
// physics step (or their enabling since) placed them.
class Physics {
 public:
  static constexpr int kAllLayers = ~0;

  // The first collider on a layer of `layerMask` along the ray within maxDistance. Colliders that
  // contain the origin are not hit, so a probe from inside a body does not see that body; equally
  // near hits go to the collider created first.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // Layers 0 to 31. Ignored pairs of layers neither collide nor report triggers.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
