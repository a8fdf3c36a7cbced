#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// Spins its object about the world's vertical at 100 degrees a second, keeping its other angles.
class Rotate final : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;

  // The world rotation angles, recorded at start.
  engine::Vector3 angle;

 protected:
  void Start() override;
  void Update() override;
};
