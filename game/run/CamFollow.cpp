/*
 * Keeps the transform on its target in LateUpdate; Move trades f for move until the ease time has
 * passed, then they trade back.
 */
#include "game/run/CamFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kEasing = 10.0f;
}

void CamFollow::Awake() { engine::SceneInstance<CamFollow>::Publish(this); }

void CamFollow::Move() {
  f = false;
  move = true;
}

void CamFollow::LateUpdate() {
  const engine::Transform* goal = target.get();
  if (goal && f) transform()->SetPosition(goal->position());
  if (!move || !goal) return;
  const float dt = engine::Time::DeltaTime();
  time += dt;
  // Covers a share of the remaining gap, not a fixed distance: 16% at a dt of 0.016.
  transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), goal->position(), dt * kEasing));
  transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), goal->rotation(), dt * kEasing));
  if (time > kEaseSeconds) {
    time = 0.0f;
    f = true;
    move = false;
  }
}
