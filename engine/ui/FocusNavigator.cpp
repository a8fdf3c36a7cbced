/*
 * Keeps one focused control for the whole program and moves it by keys and gamepad. Each frame
 * Process first drops a focus that can no longer be used, then chooses a new one if there is none,
 * applies moves, updates and submits the focused control, and handles going back last. The
 * candidate list is gathered at most once per Process call and shared by these steps. Focus
 * changes go through SetFocus, which keeps the focused_ flags and the select and deselect events
 * in step with the stored handle.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycast.h"

namespace engine {
namespace {

// Centres this close in height (pixels) read as one row.
constexpr float kRowTolerance = 24.0f;

// Shared by the static methods, which have no instance to keep it in.
Handle<Selectable>& Focused() {
  static Handle<Selectable> focused;
  return focused;
}

Vector2 CenterOf(const Selectable& s) { return s.rectTransform()->screenCenter(); }

bool Reachable(const Selectable& s) { return s.rectTransform() && ReachesUI(*s.gameObject(), CenterOf(s)); }

// Reachable comes last because it casts into the UI; a hidden or disabled control is refused
// before that cost.
bool Usable(const Selectable& s) { return s.IsVisibleAndInteractable() && Reachable(s); }

bool Focusable(const Selectable& s) { return s.navigable && Usable(s); }

bool Pressed(Key key) { return Input::GetKeyDown(key); }
bool Pressed(GamepadButton button) { return Input::GetButtonDown(button); }

}  // namespace

Selectable* FocusNavigator::focus() { return Focused().get(); }

void FocusNavigator::SetFocus(Selectable* selectable) {
  Selectable* old = Focused().get();
  // Setting the same control again sends no events.
  if (old == selectable) return;
  // Stored before the handlers run, so one that asks for focus() already gets the new control,
  // even during OnDeselect.
  Focused() = selectable;
  if (old) {
    old->focused_ = false;
    ExecuteOn<IDeselectHandler>(*old->gameObject(), [old](IDeselectHandler& h) { h.OnDeselect(*old->gameObject()); });
  }
  if (selectable) {
    selectable->focused_ = true;
    GameObject& o = *selectable->gameObject();
    ExecuteOn<ISelectHandler>(o, [&o](ISelectHandler& h) { h.OnSelect(o); });
  }
}

std::vector<Selectable*> FocusNavigator::Candidates() {
  std::vector<Selectable*> candidates;
  Candidates(candidates);
  return candidates;
}

void FocusNavigator::Candidates(std::vector<Selectable*>& out) {
  out.clear();
  for (Selectable* s : Selectable::allSelectables()) {
    if (Focusable(*s)) out.push_back(s);
  }
}

void FocusNavigator::SortInReadingOrder(std::vector<Selectable*>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const Selectable* a, const Selectable* b) {
    const Vector2 pa = CenterOf(*a), pb = CenterOf(*b);
    // Centres at y 500 and 490 differ by 10, so x decides; 500 and 460 differ by 40, so the upper
    // one goes first.
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
  });
}

Selectable* FocusNavigator::Neighbour(const Selectable& from, Vector2 direction,
                                      const std::vector<Selectable*>& candidates) {
  const Vector2 origin = CenterOf(from);
  const Vector2 dir = direction.normalized();
  // Within 45° of the direction first; failing that, anything on that side.
  for (const bool cone : {true, false}) {
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : candidates) {
      if (s == &from) continue;
      const Vector2 d = CenterOf(*s) - origin;
      const float along = Vector2::Dot(d, dir);
      // The cross product with a unit direction gives the sideways distance, as the dot product
      // gives the distance ahead.
      const float across = std::fabs(d.x * dir.y - d.y * dir.x);
      // A control level with the origin or behind it never qualifies, in either pass. Going right,
      // an offset of (20, 50) has across 50 over along 20, so it waits for the second pass.
      if (along <= 1.0f || (cone && across > along)) continue;
      // Straight ahead beats nearer but off to the side.
      const float score = along + 2.0f * across;
      if (!best || score < bestScore) {
        best = s;
        bestScore = score;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

void FocusNavigator::Process() {
  // The candidates cost a raycast each: they are gathered only for a frame that chooses a control,
  // and otherwise only the focused one is checked.
  bool gathered = false;
  // The first call fills the member list and later calls return that same list, so sorting it or
  // moving the focus casts no further rays.
  const auto candidates = [this, &gathered]() -> std::vector<Selectable*>& {
    if (!gathered) Candidates(candidates_);
    gathered = true;
    return candidates_;
  };
  Selectable* current = focus();
  // Checked before anything else, so a control that was hidden, disabled or covered gets no key
  // and a replacement is chosen in this same frame.
  if (current && !Focusable(*current)) {
    SetFocus(nullptr);
    current = nullptr;
  }
  if (!current && !candidates().empty()) {
    std::vector<Selectable*>& all = candidates();
    SortInReadingOrder(all);
    // Searched after sorting, so of several primary controls the first in reading order wins.
    const auto primary = std::find_if(all.begin(), all.end(), [](const Selectable* s) { return s->primary; });
    SetFocus(primary != all.end() ? *primary : all.front());
    // Read back from the shared handle, because a select handler may have moved the focus on.
    current = focus();
  }

  if (current) {
    const struct {
      bool pressed;
      Vector2 direction;
    } moves[] = {
        {Pressed(Key::UpArrow) || Pressed(GamepadButton::DPadUp), Vector2::Up()},
        {Pressed(Key::DownArrow) || Pressed(GamepadButton::DPadDown), -Vector2::Up()},
        {Pressed(Key::LeftArrow) || Pressed(GamepadButton::DPadLeft), -Vector2::Right()},
        {Pressed(Key::RightArrow) || Pressed(GamepadButton::DPadRight), Vector2::Right()},
    };
    for (const auto& move : moves) {
      // A zero y marks the left and right moves; a control that uses those keys itself keeps the
      // focus.
      if (!move.pressed || (move.direction.y == 0.0f && current->UsesSidewaysKeys())) continue;
      // Moves pressed in the same frame add up: each starts from the control the one before it
      // reached.
      if (Selectable* next = Neighbour(*current, move.direction, candidates())) SetFocus(current = next);
    }
    if (Pressed(Key::Tab) && candidates().size() > 1) {
      std::vector<Selectable*>& all = candidates();
      SortInReadingOrder(all);
      const auto at = std::find(all.begin(), all.end(), current) - all.begin();
      const bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
      const auto n = static_cast<std::ptrdiff_t>(all.size());
      // Adding n - 1 steps back without a negative remainder: of 4 controls, back from index 0
      // gives (0 + 3) % 4 = 3, and forward from 3 gives 0.
      SetFocus(current = all[static_cast<size_t>((at + (back ? n - 1 : 1)) % n)]);
    }
    GameObject& o = *current->gameObject();
    ExecuteOn<IUpdateSelectedHandler>(o, [&o](IUpdateSelectedHandler& h) { h.OnUpdateSelected(o); });
    if (Pressed(Key::Return) || Pressed(GamepadButton::A)) current->Submit();
  }

  // With a control focused the screen is one to navigate; without, the candidates were gathered.
  const bool navigable = current || !candidates().empty();
  if (Pressed(Key::Escape)) Cancel(false, navigable);
  if (Pressed(GamepadButton::B)) Cancel(true, navigable);
}

Selectable* FocusNavigator::FrontmostCancel() {
  const auto& all = Selectable::allSelectables();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    // Tests Usable and not Focusable, so a cancel control left out of navigation still works as
    // the way back.
    if ((*it)->cancel && Usable(**it)) return *it;
  }
  return nullptr;
}

void FocusNavigator::Cancel(bool fromGamepad, bool screenNavigable) {
  // In a run B brakes: it only goes back where the screen is one to navigate.
  if (fromGamepad && !screenNavigable) return;
  if (Selectable* back = FrontmostCancel()) {
    back->Submit();
    return;
  }
  onUnhandledCancel.Invoke();
}

}  // namespace engine
