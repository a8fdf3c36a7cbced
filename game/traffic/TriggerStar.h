#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsListener.h"

// An effect volume on the player car: its effect shows while a traffic car, a wall or the police
// car is alongside.
class TriggerStar final : public engine::Component, public engine::PhysicsListener {
 public:
  std::shared_ptr<const engine::Template> effect;
  engine::Handle<engine::GameObject> go;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;
};
