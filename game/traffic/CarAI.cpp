/*
 * Moves a pooled traffic car by writing its transform in each physics step. BeforeGetObject draws
 * the trip's speed, countdown and type, and needs the lane and position to be set first.
 * FixedUpdate then drives straight or goes through ChangeLane, and probes both ways along the road
 * axis to adjust the speed. drivenX_ links driving to collisions: FixedUpdate records x after the
 * car's own movement, and HoldLine returns the car to it when other traffic pushes.
 */
#include "game/traffic/CarAI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/Map.h"
#include "game/run/GameMgr.h"
#include "game/traffic/RoadSetting.h"
#include "game/traffic/Tag.h"

namespace {

// Without a map manager or a current map the road counts as one-way.
bool TwoWayTraffic() {
  const MapManager* maps = MapManager::Instance();
  return maps && maps->currentMap && maps->currentMap->type == Map::Type::Two;
}

bool Oncoming(Way way) { return way == Way::One || way == Way::Two; }

// The lane whose centre is nearest to x.
Way NearestLane(const std::array<float, kWayCount>& roadWay, float x) {
  size_t nearest = 0;
  for (size_t i = 1; i < roadWay.size(); ++i) {
    if (std::fabs(roadWay[i] - x) < std::fabs(roadWay[nearest] - x)) nearest = i;
  }
  return static_cast<Way>(nearest);
}

}  // namespace

void CarAI::Awake() {
  if (const RoadSetting* road = RoadSetting::Instance()) roadWay = road->roadWay;
  rig = GetComponent<engine::Rigidbody>();
}

void CarAI::Start() {
  if (TwoWayTraffic()) FaceTraffic();
}

void CarAI::FaceTraffic() { transform()->SetEulerAngles({0.0f, Oncoming(way) ? 180.0f : 0.0f, 0.0f}); }

void CarAI::BeforeGetObject() {
  const GameMgr* run = GameMgr::Instance();
  // With a base of 8 the speed falls between 8 and 18 m/s.
  const float base = run ? run->aiSpeed : 8.0f;
  speed = engine::Random::Float(base, base + 10.0f);
  timer = 0.0f;
  restimer = static_cast<float>(engine::Random::IntInclusive(6, 9));
  type = static_cast<AIType>(engine::Random::IntInclusive(0, 1));
  // This overrides the draw above. A lane change left over from the last trip then stays pending,
  // since only ChangeLane acts on it.
  if (run && run->police) type = AIType::Vertical;
  if (TwoWayTraffic()) {
    FaceTraffic();
    // A change left unfinished on the last trip goes on, but never toward the other side's lanes.
    if (change && Oncoming(NearestLane(roadWay, temp)) != Oncoming(way)) change = false;
  }
  // Without this, a collision before the first physics step would pull the car back to its x from
  // the previous trip.
  drivenX_ = transform()->position().x;
}

void CarAI::FixedUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (type == AIType::Vertical) {
    transform()->Translate(0.0f, 0.0f, speed * dt);
  } else {
    ChangeLane();
  }
  // Recorded after the car's own movement, so HoldLine takes back only the pushes and not the
  // driving.
  drivenX_ = transform()->position().x;

  t += dt;
  if (t > kProbeInterval) {
    t = 0.0f;
    const engine::Vector3 origin = transform()->position();
    minSpeed = engine::Physics::Raycast(origin, engine::Vector3::Forward(), kProbeDistance, lm);
    addSpeed = engine::Physics::Raycast(origin, engine::Vector3::Back(), kProbeDistance, lm);
  }
  // The last probe's answers act on every step until the next probe replaces them. With both set,
  // the two changes cancel out.
  if (addSpeed) speed += kSpeedChange * dt;
  if (minSpeed) speed -= kSpeedChange * dt;
}

void CarAI::ChangeLane() {
  const float dt = engine::Time::DeltaTime();
  timer += dt;
  if (timer >= restimer) {
    // Keeps the countdown from running out again while the change is under way; finishing it sets
    // a new wait of 3 or 4 seconds. The draw may return the current lane, and the change then ends
    // at once if the car is already near its centre.
    restimer = 10000.0f;
    change = true;
    if (TwoWayTraffic()) {
      // Each side of the road keeps its own pair of lanes.
      const int coin = engine::Random::IntInclusive(0, 1);
      if (Oncoming(way)) {
        way = coin == 1 ? Way::Two : Way::One;
      } else {
        way = coin == 1 ? Way::Foure : Way::Three;
      }
    } else {
      way = static_cast<Way>(engine::Random::IntInclusive(0, kWayCount - 1));
    }
    temp = roadWay[static_cast<size_t>(way)];
  }

  transform()->Translate(0.0f, 0.0f, speed * dt);
  if (!change) return;
  const float d = transform()->position().x - temp;
  // The drift is in world space because an oncoming car is turned by 180 degrees and its own x
  // axis points the other way. With the lane centre at 2.0 and the car at 2.3, d is 0.3, so it
  // drifts left at 0.25 m/s for about 0.4 s, until d is below 0.2.
  if (d >= kLaneTolerance) {
    transform()->Translate(-kLaneDrift * dt, 0.0f, 0.0f, engine::Space::World);
  } else if (d < -kLaneTolerance) {
    transform()->Translate(kLaneDrift * dt, 0.0f, 0.0f, engine::Space::World);
  } else {
    timer = 0.0f;
    change = false;
    restimer = static_cast<float>(engine::Random::IntInclusive(3, 4));
  }
}

void CarAI::OnCollisionEnter(const engine::Collision& collision) {
  HoldLine(collision);
  if (!collision.gameObject->CompareTag(Tag::Player) || !rig) return;
  rig->SetVelocity(engine::Vector3::Forward() * kKnockSpeed);
}

void CarAI::OnCollisionStay(const engine::Collision& collision) { HoldLine(collision); }

void CarAI::HoldLine(const engine::Collision& collision) {
  if (ChangingLanes() || !collision.gameObject->CompareTag(Tag::AI)) return;
  engine::Vector3 p = transform()->position();
  p.x = drivenX_;
  transform()->SetPosition(p);
  // Only the sideways velocity is cleared, or the push would carry on into the next steps; falling
  // and forward motion are kept.
  if (rig) rig->SetVelocity({0.0f, rig->velocity().y, rig->velocity().z});
}

void CarAI::RedLight(bool b) {
  if (lightRed) lightRed->SetActive(b);
}

void CarAI::YellowLight() {
  if (isActiveAndEnabled()) StartRoutine(BlinkIndicator());
}

engine::Routine CarAI::BlinkIndicator() {
  for (int i = 0; i < 4; ++i) {
    if (lightYellow) lightYellow->SetActive(true);
    co_await engine::WaitForSeconds{0.1f};
    if (lightYellow) lightYellow->SetActive(false);
  }
}
