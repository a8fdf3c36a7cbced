#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"

// A removal volume: traffic cars entering it go back to the pool, extra-time pickups switch off.
class TriggerHideCar final : public engine::Component, public engine::PhysicsListener {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
