#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Press and hold: fires onPress once the control has been held for `interval` seconds, then every
// frame until it is let go (or only once per hold with invokeOnce); lifting the finger or sliding
// off the control fires onRelease.
class EventButtonOnPress final : public Component,
                                 public IPointerDownHandler,
                                 public IPointerUpHandler,
                                 public IPointerExitHandler {
 public:
  bool invokeOnce = false;
  bool hadInvoke = false;
  float interval = 0.1f;
  bool isPointerDown = false;
  float recordTime = 0.0f;
  Signal<> onPress;
  Signal<> onRelease;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  void Release();
};

}  // namespace engine
