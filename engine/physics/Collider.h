#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ListenerCache.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A solid or a trigger volume of the physics world, placed by its object's transform (position,
// rotation and world scale) each physics step. Enabled and active colliders take part; a collider
// that stops taking part while it touches something reports that contact as ended.
class Collider : public Component {
 public:
  // A trigger reports bodies entering, staying in and leaving it, and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's own space.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }

  // The nearest enabled body on this object or above it; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape as the transform places it now.
  Bounds bounds() const { return shape().bounds(); }
  // The shape in world space as the transform places it now.
  virtual ColliderShape shape() const = 0;

 protected:
  Collider() = default;

 private:
  friend class ContactReports;
  friend class PhysicsWorld;

  void OnEnable() final;
  void OnDisable() final;

  bool isTrigger_ = false;
  Vector3 center_;
  PhysicsWorld* world_ = nullptr;  // the world it is registered with
  int slot_ = -1;                  // its entry there
  ListenerCache listeners_;        // of its own object, which hears its trigger reports
};

}  // namespace engine
