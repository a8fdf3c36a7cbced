/*
 * Collects the spawn points below its object once, in Awake, and passes each SpawnCar call on to
 * those active at that moment.
 */
#include "game/traffic/SpawnParent.h"

#include "engine/core/GameObject.h"
#include "game/traffic/SpawnCar.h"

void SpawnParent::Awake() {
  spawnCars.clear();
  // The leading :: is needed because inside this class SpawnCar names the method.
  for (::SpawnCar* point : gameObject()->GetComponentsInChildren<::SpawnCar>(true)) spawnCars.emplace_back(point);
}

void SpawnParent::SpawnCar() {
  for (const auto& point : spawnCars) {
    if (point && point->isActiveAndEnabled()) point->Spawn();
  }
}
