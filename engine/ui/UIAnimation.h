#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// A short animation that plays from its start whenever its object is shown (a score pop-up rising
// and fading, a tip fading out, a spinner turning). Each curve that has keys drives one property
// over `duration` seconds: alpha (through a canvas group on the object), a uniform scale, an offset
// from the object's own anchored position, and a turn in degrees. Unscaled, it runs while the game
// is paused. Once a non-looping animation has ended it leaves its object alone until shown again.
class UIAnimation final : public Component {
 public:
  float duration = 1.0f;
  bool loop = false;
  bool unscaledTime = false;
  AnimationCurve alpha;
  AnimationCurve scale;
  AnimationCurve offsetX;
  AnimationCurve offsetY;
  AnimationCurve rotation;

  void Restart();
  float time() const { return time_; }
  bool finished() const { return !loop && time_ >= duration; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();

  float time_ = 0.0f;
  Vector2 basePosition_;
  Vector3 baseScale_ = Vector3::One();
  Vector3 baseAngles_;
};

}  // namespace engine
