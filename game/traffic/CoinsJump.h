#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

// A coin icon that bounces on its curve: 20 pixels of height per unit of the curve.
class CoinsJump final : public engine::Component {
 public:
  // Height by time since the icon woke.
  engine::AnimationCurve ac;
  // The icon's rectangle, its own transform on the screen.
  engine::Handle<engine::Transform> rect;
  engine::Vector3 pos;
  float timer = 0.0f;

 protected:
  void Awake() override;
  void Update() override;
};
