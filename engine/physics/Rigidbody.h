#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ListenerCache.h"

namespace engine {

class PhysicsWorld;

// Makes its object a body of the physics world, owning the colliders on the object and below it
// that have no nearer body. A dynamic body moves by its velocity (slowed by drag), is pushed out
// of the solids it runs into and collides with anything solid; a kinematic one moves only by its
// transform, is never pushed and collides only with dynamic bodies. There is no gravity. Whatever
// the code sets on the transform stays as set, apart from the push out of solids.
class Rigidbody final : public Component {
 public:
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  // Metres per second; kept but not applied while the body is kinematic.
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  // Each step the velocity is divided by 1 + drag × step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // Shares of the separation between two dynamic bodies go by mass: the lighter one moves more.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Axes along which neither the velocity nor a push out ever moves the body (a car stays on the
  // road however two boxes meet). Motion the code sets on the transform is not affected.
  void SetFreezePosition(bool x, bool y, bool z) { freeAxes_ = {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }
  // 1 for each axis the physics may move the body along, 0 for a frozen one.
  Vector3 freeAxes() const { return freeAxes_; }

 private:
  friend class ContactReports;
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;

  bool isKinematic_ = false;
  Vector3 velocity_;
  float drag_ = 0.0f;
  float mass_ = 1.0f;
  Vector3 freeAxes_ = Vector3::One();
  PhysicsWorld* world_ = nullptr;  // the world it is registered with
  int slot_ = -1;                  // its index there
  ListenerCache listeners_;        // of its object, which hears its colliders' collisions
};

}  // namespace engine
