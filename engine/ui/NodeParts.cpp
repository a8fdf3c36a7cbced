/*
 * Sorts a node's components into the few parts drawing and hit testing need, in one pass and
 * whether or not they are enabled.
 */
#include "engine/ui/NodeParts.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NodeParts PartsOf(const GameObject& node) {
  NodeParts parts;
  for (const auto& component : node.components()) {
    const Component& c = *component;
    // Through a reference typeid gives the object's run-time class, so a match makes the
    // static_cast below valid.
    const std::type_info& type = typeid(c);
    if (type == typeid(RectTransform)) {
      parts.rect = static_cast<const RectTransform*>(&c);
    } else if (type == typeid(CanvasGroup)) {
      parts.group = static_cast<const CanvasGroup*>(&c);
    } else if (type == typeid(RectMask2D)) {
      parts.mask = static_cast<const RectMask2D*>(&c);
    } else if (type == typeid(Canvas)) {
      parts.canvas = true;
    }
  }
  return parts;
}

}  // namespace engine
