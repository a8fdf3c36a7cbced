#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/traffic/Way.h"

namespace engine {
class AudioSource;
}
class LineCarControl;

// The chaser: woken behind the player, it speeds up in the freest lane, passes, and once well
// ahead lines up in front of the player a little slower than the player, so the player must get
// past it again. Its motion is set directly every physics step.
class PoliceCar final : public engine::Component {
 public:
  // Probes see the police (layer 2), traffic (10) and the player (13).
  static constexpr int kDefaultMask = 9220;
  static constexpr float kProbeDistance = 1000.0f;
  static constexpr float kProbeInterval = 0.2f;
  static constexpr float kWakeSpeed = 25.0f;

  engine::Handle<engine::Transform> road;
  std::array<engine::Handle<engine::Transform>, kWayCount> roadWays;
  engine::Handle<engine::Transform> body;
  engine::Handle<engine::Transform> Wheel1;
  engine::Handle<engine::Transform> Wheel2;
  engine::Handle<engine::Transform> BlueLight;
  engine::Handle<engine::Transform> RedLight;
  // The siren.
  engine::Handle<engine::AudioSource> audio;
  // Distance to the first thing each lane probe hit; 0 when it hit nothing.
  std::array<engine::RaycastHit, kWayCount> hit{};
  float speed = 0.0f;
  float angle = 0.0f;
  float angleSpeed = 0.0f;
  float gotoRoad = 0.0f;
  int roadId = 0;
  float dis = 0.0f;
  float t = 0.0f;
  engine::Quaternion target;
  engine::Handle<LineCarControl> player;
  float steer = 0.0f;
  float d = 10.0f;
  int lm = kDefaultMask;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void ProbeLanes();
  void ChooseLane();
};
