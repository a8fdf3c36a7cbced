#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

// A chase camera on the player car's "Body/FollowPos" anchor: it keeps a distance behind and a
// height above it, turns with the car the more firmly the faster the car body goes, and widens its
// view with that speed.
class CamFollowMaro final : public engine::Component {
 public:
  engine::Handle<engine::Transform> target;
  engine::Handle<engine::Rigidbody> carRigidBody;
  engine::Handle<engine::Camera> currentCamera;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  // Recomputed each frame from the speed.
  float rotationDamping = 3.0f;
  engine::Vector3 offset;
  float minFov = 60.0f;
  float maxFov = 74.0f;
  // Miles per hour.
  float speed = 0.0f;
  float speedDamp = 30.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine FindPlayer();
};
