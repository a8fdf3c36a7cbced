#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Vector2.h"

namespace engine {

class Selectable;

// Keyboard and gamepad use of the UI without a pointer. The focus rests on one control of the
// screen in front (its primary action when the screen comes up); the arrows and the D-pad move it
// to the nearest control that way, Tab through the screen in reading order, Enter and the gamepad's
// A work it. Escape works the screen's way back (the frontmost cancel control); the gamepad's B
// does the same where the screen has controls to navigate, since in a run B brakes.
class FocusNavigator {
 public:
  // Escape found no way back on screen (the menu asks whether to quit).
  Signal<> onUnhandledCancel;

  // Once a frame, after the pointers.
  void Process();

  static Selectable* focus();
  static void SetFocus(Selectable* selectable);
  // Controls that can take the focus now: visible, interactable, navigable and not covered.
  static std::vector<Selectable*> Candidates();
  static void Candidates(std::vector<Selectable*>& out);
  // The best candidate from `from` in a direction (screen pixels, y up), or null.
  static Selectable* Neighbour(const Selectable& from, Vector2 direction, const std::vector<Selectable*>& candidates);
  // Top row first, left to right within a row.
  static void SortInReadingOrder(std::vector<Selectable*>& candidates);
  // The way back of the screen in front: the newest cancel control a finger can reach, or null.
  static Selectable* FrontmostCancel();

 private:
  void Cancel(bool fromGamepad, bool screenNavigable);

  std::vector<Selectable*> candidates_;  // this frame's, kept so a frame allocates nothing
};

}  // namespace engine
