#include "engine/ui/EventTrigger.h"

namespace engine {

Signal<const PointerEventData&>& EventTrigger::Add(EventTriggerType eventID) {
  triggers.push_back({eventID, {}});
  return triggers.back().callback;
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& e) const {
  // By index: an entry's listener may add entries.
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
  }
}

}  // namespace engine
