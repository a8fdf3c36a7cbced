#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SpawnCar;

// The group of spawn points (one per lane) that the run keeps 100 ahead of the player.
class SpawnParent final : public engine::Component {
 public:
  // The player car's object.
  engine::Handle<engine::GameObject> play;
  std::vector<engine::Handle<::SpawnCar>> spawnCars;

  // One spawn attempt on every point.
  void SpawnCar();

 protected:
  void Awake() override;
};
