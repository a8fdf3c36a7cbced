#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

class PoliceCar;
class SpawnParent;

// Sits at the start position of every road scene: builds the run when the scene starts (the player
// car from the current car's template, the police car), ticks the run manager every physics step
// and wakes the police car the first time the player reaches 80 km/h.
class GamePlay final : public engine::Component {
 public:
  // The chase anchor trails the car by this much, this far above the start.
  static constexpr float kFollowDistance = 8.05f;
  static constexpr float kFollowHeight = 7.0f;
  // The police wakes this far behind the player.
  static constexpr float kPoliceBehind = 20.0f;

  // The road scene's run, or null.
  static GamePlay* Instance() { return instance.get(); }

  engine::Handle<SpawnParent> spawnParent;
  // The free chase-camera anchor of the scene.
  engine::Handle<engine::Transform> CameraFollow3;
  engine::Vector3 follow;
  engine::Handle<PoliceCar> policeCar;
  // Lane markers handed to a police car created by the scene.
  engine::Handle<engine::Transform> roads;
  std::vector<engine::Handle<engine::Transform>> roadWay;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void SetUpPolice();

  static inline engine::Handle<GamePlay> instance;
};
