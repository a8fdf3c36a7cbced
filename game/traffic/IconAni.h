#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// Pulses its object's size: down to minSize of it and back once per loopTime, on unscaled time, so
// it goes on while the game is paused.
class IconAni final : public engine::Component {
 public:
  float maxSize = 1.0f;
  float minSize = 0.92f;
  float loopTime = 1.0f;
  float curTime = 0.0f;
  engine::AnimationCurve ani;
  engine::Vector3 startSize;

 protected:
  void Start() override;
  void Update() override;
};
