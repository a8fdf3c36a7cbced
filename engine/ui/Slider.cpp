/*
 * Runs a slider's value from pointer, keys and scripts to its fill and handle. All three inputs go
 * through SetValue, which snaps, stores and redraws by way of SetValueWithoutNotify and then
 * signals a change. Pointer positions become values by comparing x along the track in canvas
 * units.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Snapped(float v) const {
  // NaN would pass through the clamp, so it is replaced first.
  if (!std::isfinite(v)) v = minValue;
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (step <= 0.0f) return v;
  const float steps = std::round((v - minValue) / step);
  // Steps count from minValue and the last may overshoot: from 0 to 1 by 0.35, a value of 1 rounds
  // to 3 steps, 1.05, and is held to 1.
  return std::min(minValue + steps * step, maxValue);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero.
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Snapped(v);
  Refresh();
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after snapping, so a drag within one step stays silent.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Refresh() {
  const float t = normalizedValue();
  if (Image* f = fill.get()) f->fillAmount = t;
  // Only the x anchors move; the handle keeps its vertical ones.
  if (RectTransform* h = handle.get()) h->SetAnchors({t, h->anchorMin.y}, {t, h->anchorMax.y});
}

float Slider::ValueAt(Vector2 screen) const {
  const RectTransform* r = rectTransform();
  const Canvas* c = r ? r->canvas() : nullptr;
  if (!c) return value_;
  const RectLayout own = r->Resolve();
  const float low = own.toCanvas.Apply(own.rect.min()).x;
  const float high = own.toCanvas.Apply(own.rect.max()).x;
  // A track without width reads as its low end.
  const float t = high > low ? std::clamp((c->ScreenToCanvas(screen).x - low) / (high - low), 0.0f, 1.0f) : 0.0f;
  return minValue + t * (maxValue - minValue);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // The base records the press and takes the focus before the value jumps to the finger.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetValue(ValueAt(e.position));
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetValue(ValueAt(e.position));
}

// Shows the initial value before anything sets one.
void Slider::Start() { Refresh(); }

void Slider::Update() {
  if (!focused() || !IsInteractable()) return;
  // Without steps a key moves a tenth of the range.
  const float by = step > 0.0f ? step : (maxValue - minValue) * 0.1f;
  if (Input::GetKeyDown(Key::LeftArrow) || Input::GetButtonDown(GamepadButton::DPadLeft)) SetValue(value_ - by);
  if (Input::GetKeyDown(Key::RightArrow) || Input::GetButtonDown(GamepadButton::DPadRight)) SetValue(value_ + by);
}

ControlActions Slider::ScriptActions() {
  ControlActions actions = Selectable::ScriptActions();
  const Handle<Slider> self(this);
  actions.select = [self](int index) {
    // From a minValue of 10 with step 5, index 3 sets 25.
    if (self) self->SetValue(self->minValue + static_cast<float>(index) * self->step);
  };
  return actions;
}

}  // namespace engine
