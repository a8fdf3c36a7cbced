/*
 * Keeps an on/off value and redraws knob and picture when it changes; clicks go through Submit,
 * which ignores them while the switch is not interactable.
 */
#include "sdk/ads/SlidingToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZentuSDK::Ad {

void SlidingToggle::Awake() {
  Selectable::Awake();
  Redraw();
}

void SlidingToggle::Value(bool value) {
  if (value == m_value) return;
  m_value = value;
  Redraw();
}

void SlidingToggle::OnPointerClick(const engine::PointerEventData&) { Submit(); }

void SlidingToggle::Submit() {
  if (IsInteractable()) Value(!m_value);
}

void SlidingToggle::Redraw() {
  if (engine::RectTransform* knob = handle.get()) {
    // Anchors and pivot share one edge, so the knob sits 1 unit inside it.
    const float edge = m_value ? 1.0f : 0.0f;
    knob->SetAnchors({edge, 0.0f}, {edge, 1.0f});
    knob->pivot = {edge, 0.5f};
    knob->anchoredPosition = {m_value ? -1.0f : 1.0f, 0.0f};
  }
  if (engine::Image* picture = background.get()) picture->sprite = m_value ? backgroundOn : backgroundOff;
}

}  // namespace ZentuSDK::Ad
