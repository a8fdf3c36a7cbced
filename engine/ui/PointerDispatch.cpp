#include "engine/ui/PointerDispatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/UIRaycast.h"

namespace engine {
namespace {

constexpr int kMouse = 0;
// A slot of a finger that has been lifted, kept for the next one with its buffers.
constexpr int kFree = -1;
// How many fingers at once and how deep the trees under them are expected to go (both may be
// more).
constexpr size_t kFingers = 12;
constexpr size_t kDepth = 16;

GameObject* HitAt(Vector2 screen) {
  const auto hit = RaycastUI(screen);
  return hit ? hit->object : nullptr;
}

bool Contains(const std::vector<Handle<GameObject>>& chain, const GameObject* o) {
  return std::any_of(chain.begin(), chain.end(), [o](const Handle<GameObject>& h) { return h.get() == o; });
}

}  // namespace

// Slots for the fingers from the start, so that play never stops to grow a buffer.
PointerDispatch::PointerDispatch() {
  pointers_.resize(kFingers);
  for (Pointer& p : pointers_) {
    p.id = kFree;
    p.over.reserve(kDepth);
  }
  over_.reserve(kDepth);
}

PointerDispatch::Pointer& PointerDispatch::Find(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return p;
  }
  for (Pointer& p : pointers_) {
    if (p.id == kFree) {
      p.id = id;
      p.position = p.pressPosition = Vector2::Zero();
      return p;
    }
  }
  pointers_.push_back({});
  pointers_.back().id = id;
  pointers_.back().over.reserve(kDepth);
  return pointers_.back();
}

PointerEventData PointerDispatch::EventFor(const Pointer& p, Vector2 at) {
  return {p.id, at, at - p.position, p.pressPosition, p.press.get()};
}

void PointerDispatch::Process() {
  // A raycast walks every canvas: a finger that has not moved keeps what it is over.
  for (const Touch& touch : Input::touches()) {
    Pointer& p = Find(touch.fingerId);
    const PointerEventData e = EventFor(p, touch.position);
    const bool moved = e.delta.x != 0.0f || e.delta.y != 0.0f;
    switch (touch.phase) {
      case TouchPhase::Began: {
        GameObject* hit = HitAt(touch.position);
        MoveOver(p, hit, e);
        Press(p, hit, e);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!moved) break;
        MoveOver(p, HitAt(touch.position), e);
        if (GameObject* drag = p.drag.get()) ExecuteOn<IDragHandler>(*drag, [&e](IDragHandler& h) { h.OnDrag(e); });
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        const bool canceled = touch.phase == TouchPhase::Canceled;
        // A canceled finger clicks nothing, wherever it is.
        Release(p, canceled ? nullptr : HitAt(touch.position), e, canceled);
        // A lifted finger is nowhere; the mouse stays where it is.
        if (p.id != kMouse) MoveOver(p, nullptr, e);
        break;
      }
    }
    p.position = touch.position;
  }
  for (Pointer& p : pointers_) {
    if (p.id != kMouse && !p.down) p.id = kFree;
  }

  // The mouse hovers without a button held, once it has moved at all (a phone has no mouse).
  const Vector2 mouse = Input::mousePosition();
  const bool mouseMoved = mouse != lastMouse_;
  lastMouse_ = mouse;
  Pointer& m = Find(kMouse);
  if (mouseMoved && !m.down) {
    MoveOver(m, HitAt(mouse), EventFor(m, mouse));
    m.position = mouse;
  }
}

void PointerDispatch::MoveOver(Pointer& p, GameObject* hit, const PointerEventData& e) {
  std::vector<Handle<GameObject>>& now = over_;
  now.clear();
  for (GameObject* o = hit; o; o = o->ParentObject()) now.emplace_back(o);
  // Exits from the innermost object out, enters from the outermost in.
  for (const Handle<GameObject>& h : p.over) {
    if (GameObject* o = h.get(); o && !Contains(now, o))
      ExecuteOn<IPointerExitHandler>(*o, [&e](IPointerExitHandler& x) { x.OnPointerExit(e); });
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (GameObject* o = it->get(); o && !Contains(p.over, o))
      ExecuteOn<IPointerEnterHandler>(*o, [&e](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
  }
  std::swap(p.over, now);
}

void PointerDispatch::Press(Pointer& p, GameObject* hit, const PointerEventData& e) {
  p.down = true;
  p.pressPosition = e.position;
  p.click = FindHandler<IPointerClickHandler>(hit);
  GameObject* down = ExecuteHierarchy<IPointerDownHandler>(hit, [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
  p.press = down ? down : p.click.get();
  p.drag = FindHandler<IDragHandler>(hit);
}

void PointerDispatch::Release(Pointer& p, GameObject* hit, const PointerEventData& e, bool canceled) {
  if (!p.down) return;
  p.down = false;
  if (GameObject* press = p.press.get())
    ExecuteOn<IPointerUpHandler>(*press, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* click = p.click.get();
  if (!canceled && click && FindHandler<IPointerClickHandler>(hit) == click)
    ExecuteOn<IPointerClickHandler>(*click, [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
  p.press.Reset();
  p.click.Reset();
  p.drag.Reset();
}

}  // namespace engine
