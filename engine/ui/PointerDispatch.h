#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// Turns fingers and the mouse into the UI's pointer events: enter and exit as a pointer moves over
// objects, down and up on the object a finger went down on, a click when it is lifted over that
// same object, drags while it moves. Each finger is followed on its own, so two thumbs can hold
// two controls at once.
class PointerDispatch {
 public:
  PointerDispatch();

  // Once a frame, after the input layer has taken this frame's events.
  void Process();

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    Vector2 position;
    Vector2 pressPosition;
    std::vector<Handle<GameObject>> over;  // the object under it and its ancestors
    Handle<GameObject> press;
    Handle<GameObject> click;
    Handle<GameObject> drag;
  };

  Pointer& Find(int id);
  static PointerEventData EventFor(const Pointer& p, Vector2 at);
  // Exits what the pointer left and enters what it reached.
  void MoveOver(Pointer& p, GameObject* hit, const PointerEventData& e);
  static void Press(Pointer& p, GameObject* hit, const PointerEventData& e);
  static void Release(Pointer& p, GameObject* hit, const PointerEventData& e, bool canceled);

  std::vector<Pointer> pointers_;
  std::vector<Handle<GameObject>> over_;  // the chain being built, kept so a frame allocates nothing
  Vector2 lastMouse_;
};

}  // namespace engine
