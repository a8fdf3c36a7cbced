/*
 * Searches the canvases' trees in the reverse of paint order, so the first graphic that accepts
 * the point is the frontmost one. RaycastUI turns the screen point into each canvas's units, and
 * HitBelow takes it from there into the space of every node it visits. Layouts are resolved from
 * parent to child on the way down.
 */
#include "engine/ui/UIRaycast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NodeParts.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Front to back: children in reverse order before their parent, which draws under them.
std::optional<UIHit> HitBelow(GameObject& node, const RectLayout& layout, Vector2 point) {
  if (!node.activeInHierarchy()) return std::nullopt;
  const NodeParts parts = PartsOf(node);
  // A group that lets pointers through takes its whole subtree out of the search; nothing deeper
  // can opt back in.
  if (parts.group && parts.group->enabled() && !parts.group->blocksRaycasts) return std::nullopt;
  const auto toLocal = layout.toCanvas.Inverse();
  // A layout scaled to zero has no inverse and covers no area, so neither it nor its children can
  // be hit.
  if (!toLocal) return std::nullopt;
  const Vector2 local = toLocal->Apply(point);
  if (parts.mask && parts.mask->enabled() && !layout.rect.Contains(local)) return std::nullopt;
  const std::vector<Transform*>& children = node.transform()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject& childObject = *(*it)->gameObject();
    const NodeParts child = PartsOf(childObject);
    // A canvas inside another is hit in its own turn, as it is drawn.
    if (!child.rect || child.canvas) continue;
    // The point is passed on in canvas units, since each child's layout maps straight to the
    // canvas.
    if (auto hit = HitBelow(childObject, RectTransform::ResolveChild(*child.rect, layout), point)) return hit;
  }
  for (const auto& component : node.components()) {
    auto* g = dynamic_cast<Graphic*>(component.get());
    if (g && g->enabled() && g->raycastTarget && g->HitsLocalPoint(local)) return UIHit{&node, g};
  }
  return std::nullopt;
}

}  // namespace

std::optional<UIHit> RaycastUI(Vector2 screen) {
  static std::vector<Canvas*> canvases;  // kept between calls: a raycast allocates nothing
  Canvas::SortedCanvases(canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->isActiveAndEnabled()) continue;
    const RectTransform* root = canvas->GetComponent<RectTransform>();
    if (!root) continue;
    if (auto hit = HitBelow(*canvas->gameObject(), root->Resolve(), canvas->ScreenToCanvas(screen))) return hit;
  }
  return std::nullopt;
}

// Climbs from the frontmost hit towards the root, so a button is reached through its label, but
// not when another branch's graphic lies in front.
bool ReachesUI(const GameObject& target, Vector2 screen) {
  const auto hit = RaycastUI(screen);
  for (const GameObject* o = hit ? hit->object : nullptr; o; o = o->ParentObject()) {
    if (o == &target) return true;
  }
  return false;
}

}  // namespace engine
