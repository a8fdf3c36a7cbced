#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Image;
class RectTransform;
class Texture;
}  // namespace engine

namespace ZentuSDK::Ad {

// An on/off switch: a knob at the right end over the "on" picture, or at the left end over the
// "off" one, with no animation. A tap (or Enter and the gamepad's A on it) flips it.
class SlidingToggle final : public engine::Selectable, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::RectTransform> handle;
  engine::Handle<engine::Image> background;
  std::shared_ptr<engine::Texture> backgroundOn;
  std::shared_ptr<engine::Texture> backgroundOff;

  bool Value() const { return m_value; }
  // Changes and redraws the switch when the value differs.
  void Value(bool value);

  void OnPointerClick(const engine::PointerEventData& e) override;
  void Submit() override;

 protected:
  void Awake() override;

 private:
  void Redraw();

  bool m_value = false;
};

}  // namespace ZentuSDK::Ad
