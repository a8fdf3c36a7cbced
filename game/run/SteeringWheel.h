#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

// The on-screen steering wheel of control scheme 2: a finger (or the mouse) on the wheel image turns
// it by the change of its angle around the wheel's centre, and it springs back to the centre when
// let go. The image turns with it. Positions are screen pixels.
class SteeringWheel final : public engine::Component {
 public:
  // Closer to the centre than this a drag turns nothing, pixels.
  static constexpr float kDeadRadius = 20.0f;

  // The wheel image: it takes the finger and turns to show the wheel's angle.
  engine::Handle<engine::Graphic> UI_Element;
  engine::Handle<engine::RectTransform> rectT;
  engine::Vector2 centerPoint;
  float maximumSteeringAngle = 200.0f;
  // Degrees per second back toward the centre.
  float wheelReleasedSpeed = 200.0f;
  // Positive clockwise.
  float wheelAngle = 0.0f;
  float wheelPrevAngle = 0.0f;
  bool wheelBeingHeld = false;
  float f = 1.0f;

  float GetClampedValue() const { return f * wheelAngle / maximumSteeringAngle; }
  float GetAngle() const { return wheelAngle; }

  // The finger's press, drag and release on the wheel image.
  void PressEvent(engine::Vector2 position);
  void DragEvent(engine::Vector2 position);
  void ReleaseEvent(engine::Vector2 position);

 protected:
  void Start() override;
  void Update() override;

 private:
  // Unsigned angle between the screen's up and the finger seen from the centre.
  float FingerAngle(engine::Vector2 position) const;
};
