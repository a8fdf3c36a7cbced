/*
 * Turns anchors, pivot, offset and size into a rectangle in the object's own space plus a map from
 * there to the canvas. Resolve climbs to the topmost rectangle and builds each child's layout from
 * its parent's on the way back. Nothing is cached, so each query walks the ancestors again and
 * sees their current values. The canvas and screen queries all start from that layout, and
 * SetCanvasPosition runs it backwards to find the offset.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct Anchoring {
  Vector2 low, high;  // the anchors' corners in the parent's space
  Vector2 reference;  // where the pivot sits before the anchored position
};

Anchoring AnchorsIn(const RectTransform& r, const Rect& parent) {
  const Vector2 low{parent.x + parent.width * r.anchorMin.x, parent.y + parent.height * r.anchorMin.y};
  const Vector2 high{parent.x + parent.width * r.anchorMax.x, parent.y + parent.height * r.anchorMax.y};
  // In a parent 800 wide from x = 0, anchors 0.25 and 0.75 give 200 and 600, and a pivot of 0.5
  // puts the reference at 400.
  return {low, high, {low.x + (high.x - low.x) * r.pivot.x, low.y + (high.y - low.y) * r.pivot.y}};
}

}  // namespace

void RectTransform::Stretch(float inset) {
  SetAnchors(Vector2::Zero(), Vector2::One());
  anchoredPosition = Vector2::Zero();
  // Size is added to the anchors' span, so an inset of 10 takes 20 off each axis; with a centred
  // pivot that leaves 10 on every side.
  sizeDelta = {-2.0f * inset, -2.0f * inset};
}

void RectTransform::Pin(Vector2 point, Vector2 offset, Vector2 size) {
  SetAnchors(point, point);
  // Pivot and anchor agree, so the offset runs from the parent's point to the same point of this
  // rectangle: (1, 1) with (-20, -20) sits 20 in from the top right corner.
  pivot = point;
  anchoredPosition = offset;
  sizeDelta = size;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
  // A canvas starts its own space, so the climb ends there even when its object has a parent.
  if (GetComponent<Canvas>()) return nullptr;
  const GameObject* parent = gameObject()->ParentObject();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectLayout RectTransform::Resolve() const {
  if (const RectTransform* parent = parentRect()) return ResolveChild(*this, parent->Resolve());
  // The top of a canvas covers it, from its lower left corner; a rectangle outside any canvas
  // resolves against the screen in pixels.
  const Canvas* own = GetComponent<Canvas>();
  const Vector2 size = own ? own->size() : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return {{0.0f, 0.0f, size.x, size.y}, {}};
}

RectLayout RectTransform::ResolveChild(const RectTransform& child, const RectLayout& parent) {
  const Anchoring anchors = AnchorsIn(child, parent.rect);
  const Vector2 size = anchors.high - anchors.low + child.sizeDelta;
  const Vector2 pivotAt = anchors.reference + child.anchoredPosition;
  const Transform* t = child.transform();
  const Vector3 scale = t->localScale();
  // Applied right to left: scale and rotation act about the pivot, which is the local origin, and
  // only then is it moved into place.
  const Affine2 local = Affine2::Translate(pivotAt) * Affine2::Rotate(t->localEulerAngles().z) *
                        Affine2::Scale({scale.x, scale.y});
  // The rectangle is placed around the pivot: width 100 with pivot 0.5 runs from -50 to 50.
  return {{-child.pivot.x * size.x, -child.pivot.y * size.y, size.x, size.y}, parent.toCanvas * local};
}

Vector2 RectTransform::canvasCenter() const {
  const RectLayout layout = Resolve();
  return layout.toCanvas.Apply(layout.rect.center());
}

void RectTransform::SetCanvasPosition(Vector2 point) {
  const RectTransform* parent = parentRect();
  if (!parent) return;
  const RectLayout p = parent->Resolve();
  const auto toParent = p.toCanvas.Inverse();
  // A parent scaled to zero has no inverse, so the position stays as it was.
  if (!toParent) return;
  // It is the pivot that lands on the point, not the centre.
  anchoredPosition = toParent->Apply(point) - AnchorsIn(*this, p.rect).reference;
}

bool RectTransform::ContainsCanvasPoint(Vector2 point) const {
  const RectLayout layout = Resolve();
  const auto toLocal = layout.toCanvas.Inverse();
  return toLocal && layout.rect.Contains(toLocal->Apply(point));
}

Vector2 RectTransform::screenCenter() const {
  const Canvas* c = canvas();
  const Vector2 center = canvasCenter();
  return c ? c->CanvasToScreen(center) : center;
}

Rect RectTransform::screenRect() const {
  const RectLayout layout = Resolve();
  const Canvas* c = canvas();
  const Rect& r = layout.rect;
  const Vector2 corners[] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  // Reversed limits, so the first corner replaces both. All four corners are needed because
  // rotation can make any of them the outermost.
  Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  for (const Vector2& corner : corners) {
    const Vector2 canvasPoint = layout.toCanvas.Apply(corner);
    const Vector2 p = c ? c->CanvasToScreen(canvasPoint) : canvasPoint;
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
