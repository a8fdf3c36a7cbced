#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

// A value between minValue and maxValue in steps of `step` (none when 0), on a track: a finger
// presses or drags anywhere along it, the fill grows up to the value and the handle sits at it.
// With the focus, Left and Right (the D-pad too) move it a step, rather than the focus; a script's
// "select" sets it to step number `index` from minValue.
class Slider final : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float step = 0.0f;
  // Shown up to the value (a horizontal fill) and placed at the value; either may be left out.
  Handle<Image> fill;
  Handle<RectTransform> handle;
  Signal<float> onValueChanged;

  float value() const { return value_; }
  // Kept in range and on a step; listeners hear of a change only.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // Where the value lies between the ends, 0 to 1.
  float normalizedValue() const;

  bool UsesSidewaysKeys() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
  ControlActions ScriptActions() override;

 private:
  float Snapped(float value) const;
  // The value under a point of the screen.
  float ValueAt(Vector2 screen) const;
  void Refresh();

  float value_ = 0.0f;
};

}  // namespace engine
