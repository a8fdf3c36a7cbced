#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener.h"

// The crash-check volume at the front of the player car: it knows which traffic cars are right at
// the car, and a hit only ends the run when the car hit is one of them. It sits three levels below
// the car's controller.
class TriggerStarFont final : public engine::Component, public engine::PhysicsListener {
 public:
  // Traffic cars inside, in the order they came in.
  std::vector<engine::Handle<engine::GameObject>> cars;

  bool Check(const engine::GameObject* obj) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;
};
