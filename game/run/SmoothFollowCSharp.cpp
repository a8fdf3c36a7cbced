/*
 * Awake fetches the camera, a routine begun in Start finds the car at the end of the frame, and
 * LateUpdate then follows it. Until both target and body are set, LateUpdate does nothing.
 */
#include "game/run/SmoothFollowCSharp.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/run/ChaseCamera.h"

void SmoothFollowCSharp::Awake() { currentCamera = GetComponent<engine::Camera>(); }

void SmoothFollowCSharp::Start() { StartRoutine(FindPlayer()); }

engine::Routine SmoothFollowCSharp::FindPlayer() {
  co_await engine::EndOfFrame{};
  chase::FindPlayer("Camera/CameraBack", target, carRigidBody);
}

void SmoothFollowCSharp::LateUpdate() {
  const engine::Transform* pivot = target.get();
  if (!pivot || !carRigidBody) return;
  const float dt = engine::Time::DeltaTime();
  // With the default minFov, a speed of 100 asks for 100 / 5 + 40 = 60.
  chase::EaseFieldOfView(currentCamera.get(), std::fabs(chase::SpeedMph(carRigidBody) / 5.0f) + minFov,
                         dt * speedDamp, minFov, maxFov);
  const engine::Vector3 own = transform()->eulerAngles();
  // Yaw and height each close part of the remaining gap: at damping 1 and a 0.02 s frame, 2
  // percent.
  const float yaw = engine::Mathf::LerpAngle(own.y, pivot->eulerAngles().y, rotationDamping * dt);
  const float y = engine::Mathf::Lerp(transform()->position().y, pivot->position().y + height, heightDamping * dt);
  chase::Place(*transform(), pivot->position(), yaw, distance, y, pivot->position());
}
