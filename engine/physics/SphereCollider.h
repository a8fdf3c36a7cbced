#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
