#pragma once

#include "engine/physics/Collision.h"

namespace engine {

class Collider;

// Mixed into a component (beside engine::Component) to hear the physics world. Reports come after
// each physics step, in a fixed order: enter once, stay every following step while the contact
// lasts, exit once when it ends — also when either side is disabled, deactivated or destroyed.
//
// Collisions (two solid colliders, at least one on a dynamic body) go to the components of each
// side's body object, or of the collider's own object when it has no body. Trigger reports (at
// least one trigger, at least one side on a body) go to the components of each collider's own
// object, naming the other collider. Only enabled components on active objects that are not
// being destroyed hear anything.
class PhysicsListener {
 public:
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  PhysicsListener() = default;
  virtual ~PhysicsListener() = default;
};

}  // namespace engine
