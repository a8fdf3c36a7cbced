/*
 * Times a hold from the press and checks it at each update; lifting and sliding off both end it
 * through Release.
 */
#include "engine/ui/EventButtonOnPress.h"

#include "engine/core/Time.h"

namespace engine {

void EventButtonOnPress::OnPointerDown(const PointerEventData&) {
  isPointerDown = true;
  recordTime = static_cast<float>(Time::ElapsedTime());
}

void EventButtonOnPress::OnPointerUp(const PointerEventData&) { Release(); }
void EventButtonOnPress::OnPointerExit(const PointerEventData&) { Release(); }

void EventButtonOnPress::Release() {
  hadInvoke = false;
  isPointerDown = false;
  onRelease.Invoke();
}

void EventButtonOnPress::Update() {
  if (!isPointerDown || (invokeOnce && hadInvoke)) return;
  // recordTime stays put after firing, so later frames pass too: pressed at 2.0, it first fires
  // after 2.1.
  if (static_cast<float>(Time::ElapsedTime()) - recordTime > interval) {
    onPress.Invoke();
    hadInvoke = true;
  }
}

}  // namespace engine
