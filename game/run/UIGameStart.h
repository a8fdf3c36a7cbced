#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// The countdown overlay: three one-second steps, then driving and traffic are released.
class UIGameStart final : public engine::Component {
 public:
  static constexpr int kSteps = 3;
  static constexpr float kStepSeconds = 1.0f;

  engine::Handle<engine::GameObject> g1;
  engine::Handle<engine::GameObject> g2;
  engine::Handle<engine::GameObject> g3;

 protected:
  void Start() override;

 private:
  engine::Routine Countdown();
  void ShowOnly(int step);
};
