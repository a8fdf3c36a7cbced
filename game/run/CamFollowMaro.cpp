/*
 * Each frame eases a camera behind the player car. Start begins a coroutine that fetches the
 * anchor and the car body, and Update does nothing until both are held. Update then turns speed
 * into a field of view and a turning rate, and chase::Place sets the final pose.
 */
#include "game/run/CamFollowMaro.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/run/ChaseCamera.h"

namespace {
// Full turning damping from 40 / 3 m/s on.
constexpr float kFullDamping = 580.0f;
constexpr float kDampingPerSpeed = 3.0f / 40.0f;
}  // namespace

void CamFollowMaro::Start() {
  currentCamera = GetComponent<engine::Camera>();
  StartRoutine(FindPlayer());
}

engine::Routine CamFollowMaro::FindPlayer() {
  co_await engine::EndOfFrame{};
  chase::FindPlayer("Body/FollowPos", target, carRigidBody);
}

void CamFollowMaro::Update() {
  const engine::Transform* pivot = target.get();
  if (!pivot || !carRigidBody) return;
  const float dt = engine::Time::DeltaTime();
  const float metresPerSecond = carRigidBody->velocity().magnitude();
  speed = chase::SpeedMph(carRigidBody);
  // With the default limits, 50 mph asks for 60 + 50 / 5 = 70 degrees; from 70 mph the cap of 74
  // holds.
  chase::EaseFieldOfView(currentCamera.get(), minFov + std::fabs(speed / 5.0f), dt * speedDamp, minFov, maxFov);
  const float wantedYaw = pivot->eulerAngles().y;
  const engine::Vector3 wanted = pivot->position() + engine::Quaternion::Euler(0.0f, wantedYaw, 0.0f) * offset;
  // At 5 m/s the factor is 0.375 and the damping 217.5.
  rotationDamping = engine::Mathf::Lerp(0.0f, kFullDamping, metresPerSecond * kDampingPerSpeed);
  const float yaw = engine::Mathf::LerpAngle(transform()->eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float y = engine::Mathf::Lerp(transform()->position().y, wanted.y + height, heightDamping * dt);
  chase::Place(*transform(), wanted, yaw, distance, y, wanted);
}
