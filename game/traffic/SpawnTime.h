#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "game/traffic/Way.h"

// Places the timed mode's extra-time pickup in a random lane at its own height and depth, one at a
// time, every few seconds. It switches itself on only in the timed mode.
class SpawnTime final : public engine::Component {
 public:
  std::shared_ptr<const engine::Template> addTime;
  engine::Handle<engine::GameObject> go;
  std::array<float, kWayCount> roadWay{};
  float timer = 0.0f;
  float restartime = 5.0f;
  engine::Vector3 pos;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
