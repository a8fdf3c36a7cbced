#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"

// A camera holder that keeps a fixed distance behind a car, in the car's lane, at its own height;
// with no car it flies on along its own forward axis.
class CameraContiner final : public engine::Component {
 public:
  // Speed of the flight without a car, m/s.
  static constexpr float kDrift = 10.0f;

  static CameraContiner* Instance() { return engine::SceneInstance<CameraContiner>::Get(); }

  engine::Handle<engine::Transform> car;
  float distance = 0.0f;

 protected:
  void Awake() override;
  void LateUpdate() override;
};
