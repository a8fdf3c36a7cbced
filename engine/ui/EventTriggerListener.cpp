/*
 * Lets an object's pointer and focus events reach plain callbacks: Get finds or attaches the
 * listener, and each handler drops its event argument and passes the matching callback the
 * listener's own object.
 */
#include "engine/ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"

namespace engine {

EventTriggerListener* EventTriggerListener::Get(GameObject* object) {
  if (!object) return nullptr;
  // Reusing the listener keeps callbacks set earlier; assigning one again replaces it.
  if (auto* listener = object->GetComponent<EventTriggerListener>()) return listener;
  return object->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(const PointerEventData&) { Fire(onClick); }
void EventTriggerListener::OnPointerDown(const PointerEventData&) { Fire(onDown); }
void EventTriggerListener::OnPointerEnter(const PointerEventData&) { Fire(onEnter); }
void EventTriggerListener::OnPointerExit(const PointerEventData&) { Fire(onExit); }
void EventTriggerListener::OnPointerUp(const PointerEventData&) { Fire(onUp); }
void EventTriggerListener::OnSelect(GameObject&) { Fire(onSelect); }
void EventTriggerListener::OnUpdateSelected(GameObject&) { Fire(onUpdateSelect); }

}  // namespace engine
