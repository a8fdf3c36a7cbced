/*
 * Keeps the body's settings in range and registers it with the current physics world while the
 * component is enabled.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Splitting a separation by mass needs a positive mass.
constexpr float kMinimumMass = 1e-7f;
}  // namespace

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // A body not yet registered only keeps the flag, as it has no world to tell.
  if (world_) world_->OnKinematicChanged(*this);
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }

void Rigidbody::SetMass(float mass) { mass_ = std::max(mass, kMinimumMass); }

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine
