#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

// The collision world of the running engine (added once with engine.AddSystem<PhysicsWorld>(),
// before any collider is enabled). Each physics step it moves dynamic bodies by their velocity,
// places every collider where its transform is, finds the touching pairs, pushes dynamic bodies
// out of the solids they overlap and queues the collision and trigger reports, which Settle
// delivers.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // The world of the running engine; null when it has none.
  static PhysicsWorld* Current();

  void PhysicsStep() override;
  void Settle() override;

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers) const;
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // A pair that is no longer the same kind of contact ends at once.
  void OnTriggerChanged(Collider& collider);
  void OnKinematicChanged(Rigidbody& body);
  Rigidbody* BodyOf(const Collider& collider) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
