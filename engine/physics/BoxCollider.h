#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around `center`, `size` in the object's own units.
class BoxCollider final : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size) { size_ = size; }

  ColliderShape shape() const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
