/*
 * Follows a car's x and z after the frame's updates, or drifts when the handle is empty; Awake
 * publishes the instance that Instance() returns.
 */
#include "game/run/CameraContiner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraContiner::Awake() { engine::SceneInstance<CameraContiner>::Publish(this); }

void CameraContiner::LateUpdate() {
  if (const engine::Transform* followed = car.get()) {
    const engine::Vector3 at = followed->position();
    transform()->SetPosition({at.x, transform()->position().y, at.z - distance});
  } else {
    transform()->Translate(0.0f, 0.0f, kDrift * engine::Time::DeltaTime());
  }
}
