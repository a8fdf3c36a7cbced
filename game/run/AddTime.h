#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"

// The timed mode's extra-time pickup: while the player is inside it the clock counts up. It switches
// itself off once it is far behind the player.
class AddTime final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr float kBehindPlayer = 50.0f;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Update() override;
};
