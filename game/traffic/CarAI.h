#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsListener.h"
#include "game/traffic/Way.h"

namespace engine {
class Rigidbody;
}

// How a traffic car drives on one trip.
enum class AIType { Vertical = 0, Chanage = 1 };

// Base of the traffic-car behaviours.
class AI : public engine::Component {
 protected:
  AI() = default;
};

// A traffic car: drives along its lane at its own speed, drifts to another lane now and then
// (unless it keeps its lane), and speeds up or slows down when something is close on the road axis.
// Cars come from the pool, which calls BeforeGetObject each time it puts one on the road.
class CarAI final : public AI, public engine::PhysicsListener {
 public:
  // Probes see the police (layer 2), traffic (10) and the player (13).
  static constexpr int kDefaultMask = 9220;
  // Reach of the probes ahead and behind, and how often they run.
  static constexpr float kProbeDistance = 10.0f;
  static constexpr float kProbeInterval = 0.2f;
  // Speed change while something is close, m/s².
  static constexpr float kSpeedChange = 4.0f;
  // Sideways drift of a lane change, m/s, and how close to the lane centre it ends.
  static constexpr float kLaneDrift = 0.25f;
  static constexpr float kLaneTolerance = 0.2f;
  // Speed of the knock a car gets when the player runs into it, m/s along +z.
  static constexpr float kKnockSpeed = 15.0f;

  AIType type = AIType::Vertical;
  Way way = Way::One;
  std::array<float, kWayCount> roadWay{};
  float speed = 0.0f;
  float timer = 0.0f;
  float restimer = 0.0f;
  bool change = false;
  engine::Handle<engine::Rigidbody> rig;
  Way newWay = Way::One;
  engine::Handle<engine::GameObject> lightRed;
  engine::Handle<engine::GameObject> lightYellow;
  float temp = 0.0f;
  bool addSpeed = false;
  bool minSpeed = false;
  float t = 0.0f;
  int lm = kDefaultMask;

  // Prepares a car the pool has just placed on the road in lane `way`.
  void BeforeGetObject();
  void RedLight(bool b);
  // Blinks the indicator four times.
  void YellowLight();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // In two-way traffic the two left lanes come toward the player.
  void FaceTraffic();
  void ChangeLane();
  bool ChangingLanes() const { return type == AIType::Chanage && change; }
  // A car that is not changing lanes holds its line against other traffic: the sideways part of
  // a push from another traffic car is given back, so that only the car changing lanes yields.
  void HoldLine(const engine::Collision& collision);
  engine::Routine BlinkIndicator();

  float drivenX_ = 0.0f;  // where the car's own driving put it in the last step
};
