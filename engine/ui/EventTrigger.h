#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Which pointer event an EventTrigger entry answers.
enum class EventTriggerType { PointerDown, PointerUp, Drag };

// Hands a graphic's pointer events, with where the finger is, to the entries set on it: a control
// that follows the finger (an on-screen wheel) rather than one that is only clicked.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    Signal<const PointerEventData&> callback;
  };

  std::vector<Entry> triggers;

  // Adds an entry for the event and returns its callback to listen on (until the next Add).
  Signal<const PointerEventData&>& Add(EventTriggerType eventID);

  void OnPointerDown(const PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(const PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnDrag(const PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }

 private:
  void Fire(EventTriggerType type, const PointerEventData& e) const;
};

}  // namespace engine
