/*
 * Ties a collider's enabled state to its registration with the physics world, and passes trigger
 * changes on while it is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Without a world the flag is simply stored.
  if (world_) world_->OnTriggerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  const PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->BodyOf(*this) : nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->Add(*this);
    return;
  }
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("A collider was enabled with no physics world running; colliders take no part until one is added");
  }
}

void Collider::OnDisable() {
  // Uses the world it registered with, not Current(), which may differ or be null by now.
  if (world_) world_->Remove(*this);
}

}  // namespace engine
