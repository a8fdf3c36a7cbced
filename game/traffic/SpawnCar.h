#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener.h"
#include "game/traffic/Way.h"

// One lane's spawn point, riding ahead of the player with its group. Now and then it releases a
// traffic car from the pool into its lane, while the lane mouth (its volume) is clear and the road
// holds fewer cars than the run's cap.
class SpawnCar final : public engine::Component, public engine::PhysicsListener {
 public:
  Way way = Way::One;
  float timer = 0.0f;
  float restime = 0.0f;
  bool can = true;
  // Traffic cars inside the volume, in the order they came in.
  std::vector<engine::Handle<engine::GameObject>> aiList;

  // One spawn attempt, once per physics step after the countdown.
  void Spawn();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;
};
