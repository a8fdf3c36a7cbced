#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

// A chase camera that trails the player car's "Camera/CameraBack" anchor at a distance and height,
// easing its yaw and height, and widens its view with the car body's speed.
class SmoothFollowCSharp final : public engine::Component {
 public:
  engine::Handle<engine::Transform> target;
  engine::Handle<engine::Rigidbody> carRigidBody;
  engine::Handle<engine::Camera> currentCamera;
  float distance = 7.0f;
  float height = 3.0f;
  float heightDamping = 1.0f;
  float rotationDamping = 1.0f;
  float minFov = 40.0f;
  float maxFov = 75.0f;
  float speedDamp = 3.0f;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // The car exists once the first frame is over.
  engine::Routine FindPlayer();
};
