/*
 * Keeps track of which pointers are over and down on a control, works out one state from them, the
 * focus and the canvas groups, and tints the target graphic with it in LateUpdate. Enabling puts
 * the control in the shared list and the control directory; disabling takes it out of both and
 * drops its pointers, focus and tint. Script actions inject pointer events through Input at the
 * control's centre instead of calling the handlers directly.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycast.h"

namespace engine {
namespace {

// Fingers of scripted presses, clear of the mouse (0) and of real touches.
int NextScriptFinger() {
  // Each call gives a new id, so two scripted presses held at once are told apart.
  static int next = 1000;
  return next++;
}

// The far edges are outside: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is not.
bool OnScreen(Vector2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::width()) &&
         p.y < static_cast<float>(Screen::height());
}

}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return EnabledComponents<Selectable>(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectOn(*gameObject()).interactable; }

bool Selectable::IsVisible() const { return OnShownCanvas() && CanvasGroup::EffectOn(*gameObject()).alpha > 0.0f; }

// The own flag and the canvas are checked first, so the walk up the groups is skipped when they
// already decide.
bool Selectable::IsVisibleAndInteractable() const {
  if (!interactable || !OnShownCanvas()) return false;
  const CanvasGroup::Effect groups = CanvasGroup::EffectOn(*gameObject());
  return groups.interactable && groups.alpha > 0.0f;
}

bool Selectable::OnShownCanvas() const {
  if (!isActiveAndEnabled() || destroyPending()) return false;
  const RectTransform* r = rectTransform();
  const Canvas* c = r ? r->canvas() : nullptr;
  return c && c->isActiveAndEnabled();
}

// The order of the tests is the precedence: a disabled control never shows as pressed. A finger
// that slides off while down still counts as Pressed, as leaving only removes it from
// pointersOver_.
Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (!pointersDown_.empty()) return State::Pressed;
  if (!pointersOver_.empty() || focused_) return State::Highlighted;
  return State::Normal;
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

// A graphic assigned beforehand is kept; the object's own is only the fallback.
void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// The lambdas hold a Handle rather than `this` and test it on each call, so an action kept after
// the control is gone does nothing or returns its empty answer. `select` stays empty here for
// derived controls to fill in.
ControlActions Selectable::ScriptActions() {
  const Handle<Selectable> self(this);
  return {.tap =
              [self] {
                if (!self || !self->rectTransform()) return;
                const Vector2 at = self->rectTransform()->screenCenter();
                // A tap has its own finger and leaves scriptFinger_ alone, so it does not end a
                // press that a script is holding.
                const int finger = NextScriptFinger();
                Input::InjectPointer(TouchPhase::Began, at, finger);
                Input::InjectPointer(TouchPhase::Ended, at, finger);
              },
          .press = [self] { if (self) self->ScriptPress(); },
          .release = [self] { if (self) self->ScriptRelease(); },
          .select = {},
          .visible = [self] { return self && self->IsVisible(); },
          .interactable = [self] { return self && self->IsInteractable(); },
          .blockedBy = [self] { return self ? self->BlockedBy() : std::string(); }};
}

// ScriptActions is virtual, so a derived control registers its own set. The id is kept for
// Unregister in OnDisable.
void Selectable::OnEnable() {
  EnabledComponents<Selectable>().push_back(this);
  controlId_ = ControlDirectory::Register(gameObject()->name(), ScriptActions());
}

void Selectable::OnDisable() {
  std::erase(EnabledComponents<Selectable>(), this);
  ControlDirectory::Unregister(controlId_);
  controlId_ = 0;
  // A hidden control lets go of what a script held down on it.
  if (scriptFinger_ >= 0 && rectTransform()) Input::InjectPointer(TouchPhase::Canceled, rectTransform()->screenCenter(), scriptFinger_);
  // Reset only after the cancel above, which needs the id.
  scriptFinger_ = -1;
  // Forgotten here so that a pointer lifted while the control is off cannot leave it pressed when
  // it is enabled again.
  pointersDown_.clear();
  pointersOver_.clear();
  if (focused_) FocusNavigator::SetFocus(nullptr);
  // White multiplies to no change, so the graphic goes back to its own colour.
  if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::White());
}

// The state is worked out afresh each time, so a change to `interactable`, `colors` or a group
// above shows without any notification.
void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (state()) {
    case State::Normal: g->SetStateTint(colors.normal); break;
    case State::Highlighted: g->SetStateTint(colors.highlighted); break;
    case State::Pressed: g->SetStateTint(colors.pressed); break;
    case State::Disabled: g->SetStateTint(colors.disabled); break;
  }
}

// The pointer is recorded even when the control is disabled; only taking the focus needs it
// interactable. With fingers 1 and 2 down, lifting 1 leaves 2 in the list and the control stays
// pressed.
void Selectable::OnPointerDown(const PointerEventData& e) {
  if (std::find(pointersDown_.begin(), pointersDown_.end(), e.pointerId) == pointersDown_.end())
    pointersDown_.push_back(e.pointerId);
  if (navigable && IsInteractable()) FocusNavigator::SetFocus(this);
}

void Selectable::OnPointerUp(const PointerEventData& e) { std::erase(pointersDown_, e.pointerId); }

void Selectable::OnPointerEnter(const PointerEventData& e) {
  if (std::find(pointersOver_.begin(), pointersOver_.end(), e.pointerId) == pointersOver_.end())
    pointersOver_.push_back(e.pointerId);
}

void Selectable::OnPointerExit(const PointerEventData& e) { std::erase(pointersOver_, e.pointerId); }

// Reasons are tried from the control outwards: no rectangle, centre off screen, then whatever the
// raycast finds there instead.
std::string Selectable::BlockedBy() const {
  const RectTransform* r = rectTransform();
  if (!r) return "it has no rectangle";
  const Vector2 at = r->screenCenter();
  if (!OnScreen(at)) return "its centre is off the screen";
  if (ReachesUI(*gameObject(), at)) return {};
  const auto hit = RaycastUI(at);
  return hit ? "\"" + hit->object->name() + "\" covers it" : "nothing under its centre takes a finger";
}

// One held press at a time: a second call before the release is ignored.
void Selectable::ScriptPress() {
  if (scriptFinger_ >= 0 || !rectTransform()) return;
  scriptFinger_ = NextScriptFinger();
  Input::InjectPointer(TouchPhase::Began, rectTransform()->screenCenter(), scriptFinger_);
}

// The exchange passes the finger on and clears it in one step, so a later OnDisable has nothing to
// cancel.
void Selectable::ScriptRelease() {
  if (scriptFinger_ < 0 || !rectTransform()) return;
  Input::InjectPointer(TouchPhase::Ended, rectTransform()->screenCenter(), std::exchange(scriptFinger_, -1));
}

}  // namespace engine
