#pragma once

#include "engine/core/Component.h"

// The garage turntable: turns about its up axis.
class CarContainerRotate final : public engine::Component {
 public:
  // Degrees per second.
  float speed = 0.0f;

 protected:
  void Update() override;
};
