#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// One finger (or the mouse) as the UI sees it. Positions are screen pixels, y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // moved since the last event
  Vector2 pressPosition;  // where it went down
  GameObject* pressed = nullptr;  // the object that took the press, if any
};

// Handlers a component implements to hear the UI's events. The event system delivers an event to
// the first object from the one hit up to its canvas that has a handler for it, to every enabled
// handler on that object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Released over the object it went down on.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// A finger that went down on the object moving, until it is lifted.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
// Keyboard and gamepad focus arriving, staying (every frame) and leaving.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(GameObject& selected) = 0;
};
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(GameObject& selected) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(GameObject& selected) = 0;
};

}  // namespace engine
