#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Hands a control's pointer and focus events to plain callbacks, each taking the control's object.
// Attached at run time; unset callbacks are skipped.
class EventTriggerListener final : public Component,
                                   public IPointerClickHandler,
                                   public IPointerDownHandler,
                                   public IPointerEnterHandler,
                                   public IPointerExitHandler,
                                   public IPointerUpHandler,
                                   public ISelectHandler,
                                   public IUpdateSelectedHandler {
 public:
  using VoidDelegate = std::function<void(GameObject*)>;

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;

  // The listener already on the object, or a new one.
  static EventTriggerListener* Get(GameObject* object);

  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnSelect(GameObject& selected) override;
  void OnUpdateSelected(GameObject& selected) override;

 private:
  void Fire(const VoidDelegate& callback) {
    if (callback) callback(gameObject());
  }
};

}  // namespace engine
