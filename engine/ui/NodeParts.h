#pragma once

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class RectMask2D;
class RectTransform;

// What drawing and hit testing read of a node, found in one pass over its components. Each of these
// classes is final: its type is compared, where a search by cast would try every class above it.
struct NodeParts {
  const RectTransform* rect = nullptr;
  const CanvasGroup* group = nullptr;
  const RectMask2D* mask = nullptr;
  bool canvas = false;
};

NodeParts PartsOf(const GameObject& node);

}  // namespace engine
