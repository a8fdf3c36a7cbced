/*
 * Drives the police car one physics step at a time. Its position relative to the player selects
 * chasing or leading, which sets the speed; the car then moves forward, shifts sideways and turns
 * its body toward the shift. While it chases, ProbeLanes refreshes the lane distances at
 * intervals, and ChooseLane turns the latest ones into gotoRoad, the x to steer for. Nothing moves
 * until player is set.
 */
#include "game/traffic/PoliceCar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/run/LineCarControl.h"

namespace {

// Converts the player's km/h to m/s for the lead speed.
constexpr float kKmhToMs = 0.277f;
// How much slower than the player the police leads, m/s.
constexpr float kLeadSlack = 2.0f;
constexpr float kChaseAcceleration = 5.0f;
// Side speed toward the chosen lane while near or behind the player, m/s.
constexpr float kLaneSideSpeed = 5.0f;
// Share of the forward speed used to line up in front of the player.
constexpr float kBlockSideFactor = 0.04f;
constexpr float kCentred = 0.2f;
constexpr float kFarAhead = 10.0f;
constexpr float kRoadBehind = 2.0f;
constexpr float kBeaconTurn = 10.0f;

}  // namespace

void PoliceCar::Start() {
  if (audio) audio->Play();
}

void PoliceCar::FixedUpdate() {
  if (!player) return;
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 p = transform()->position();
  const engine::Vector3 q = player->transform()->position();

  // d makes the switch sticky. With the player at z 100, leading starts beyond 110; d then drops
  // to 0, so it lasts until the police car is at 100 or less, and the 10 m margin returns.
  if (p.z > q.z + d) {
    // A player at 100 km/h gives a goal of 100 * 0.277 - 2 = 25.7 m/s, and each step closes a
    // share dt of the gap to it.
    speed = engine::Mathf::Lerp(speed, player->CurrentSpeed() * kKmhToMs - kLeadSlack, dt);
    d = 0.0f;
  } else {
    d = kFarAhead;
    speed += kChaseAcceleration * dt;
    if (road) road->SetPosition({road->position().x, p.y, p.z - kRoadBehind});
    t += dt;
    if (t > kProbeInterval) {
      t = 0.0f;
      ProbeLanes();
    }
  }
  ChooseLane();

  transform()->Translate(0.0f, 0.0f, speed * dt);
  for (const auto& wheel : {Wheel1, Wheel2}) {
    if (wheel) wheel->Rotate(engine::Vector3::Right(), speed, engine::Space::Self);
  }
  for (const auto& beacon : {BlueLight, RedLight}) {
    if (beacon) beacon->Rotate(engine::Vector3::Up(), kBeaconTurn, engine::Space::Self);
  }

  // This test uses a fixed 10 m and not d, so a leading car that has dropped back to within 10 m
  // steers for its chosen lane again instead of for the player.
  if (p.z < q.z + kFarAhead) {
    const float e = p.x - gotoRoad;
    if (e >= kCentred) {
      transform()->Translate(-kLaneSideSpeed * dt, 0.0f, 0.0f, engine::Space::World);
      steer = -1.0f;
    } else if (e <= -kCentred) {
      transform()->Translate(kLaneSideSpeed * dt, 0.0f, 0.0f, engine::Space::World);
      steer = 1.0f;
    } else {
      steer = 0.0f;
    }
  } else {
    const float e = p.x - q.x;
    // Lining up is slow and grows with speed: at 25 m/s the car shifts sideways at 25 * 0.04 = 1
    // m/s.
    const float side = speed * dt * kBlockSideFactor;
    if (e >= kCentred) {
      transform()->Translate(-side, 0.0f, 0.0f, engine::Space::World);
      steer = engine::Mathf::Lerp(steer, -1.0f, 2.0f * dt);
    } else if (e <= -kCentred) {
      transform()->Translate(side, 0.0f, 0.0f, engine::Space::World);
      steer = engine::Mathf::Lerp(steer, 1.0f, 2.0f * dt);
    } else {
      steer = engine::Mathf::Lerp(steer, 0.0f, 2.0f * dt);
    }
  }

  if (body) {
    // steer stays between -1 and 1, so the body turns by at most `angle` to either side; a steer
    // of 0.5 asks for half of it.
    target = engine::Quaternion::Euler(0.0f, steer * angle, 0.0f);
    body->SetRotation(engine::Quaternion::Lerp(body->rotation(), target, dt * angleSpeed));
  }
}

void PoliceCar::ProbeLanes() {
  for (size_t i = 0; i < roadWays.size(); ++i) {
    hit[i] = {};
    if (!roadWays[i]) continue;
    engine::RaycastHit h;
    if (engine::Physics::Raycast(roadWays[i]->position(), engine::Vector3::Forward(), h, kProbeDistance, lm))
      hit[i] = h;
  }
}

void PoliceCar::ChooseLane() {
  // The freest lane; the first of equals, lane 0 when every probe came back empty.
  size_t best = 0;
  // Distances of 40, 60, 60 and 15 choose lane 1.
  for (size_t i = 1; i < hit.size(); ++i) {
    if (hit[i].distance > hit[best].distance) best = i;
  }
  roadId = static_cast<int>(best);
  if (roadWays[best]) gotoRoad = roadWays[best]->position().x;
  dis = hit[best].distance;
}
