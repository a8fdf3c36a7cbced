#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"

// A road segment's marker: the player entering it moves the road ring on.
class TriggerNextRoad final : public engine::Component, public engine::PhysicsListener {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
