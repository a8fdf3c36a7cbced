/*
 * Forwards static calls to the current PhysicsWorld, looked up afresh each time. Without one,
 * queries answer false and the layer setter logs an error.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  const PhysicsWorld* world = PhysicsWorld::Current();
  // On a miss, or with no world, `hit` keeps its old contents.
  return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  const PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    // The world holds the setting, so a new world starts with no pair ignored.
    world->IgnoreLayerCollision(layer1, layer2, ignore);
  } else {
    Log::Error("Physics::IgnoreLayerCollision needs a running physics world");
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  const PhysicsWorld* world = PhysicsWorld::Current();
  // Layers outside 0 to 31 also give false, with no error logged.
  return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace engine
