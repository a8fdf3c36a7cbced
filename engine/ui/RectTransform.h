#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Geometry2D.h"

namespace engine {

class Canvas;

// Where a rectangle sits, as the layout resolves it from its canvas down.
struct RectLayout {
  // In the rectangle's own space: the pivot at the origin, before its scale and rotation.
  Rect rect;
  // Own space → canvas units (y up, origin at the canvas's lower left).
  Affine2 toCanvas;
};

// The placement of a UI object inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; with both anchors at one point the size is sizeDelta, with anchors apart the
// rectangle stretches with the parent and sizeDelta is added to the anchored span.
// anchoredPosition places the pivot relative to the anchors' reference point. The object's
// Transform contributes its local scale (x, y) and its rotation about z, both about the pivot,
// to the rectangle and everything below it. Units are the canvas's reference units.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent, inset on every side.
  void Stretch(float inset = 0.0f);
  // Anchors and pivot at one point of the parent (fractions of it, (1, 1) its top right), `size`
  // big and moved by `offset` from there: a rectangle pinned to a corner keeps to that corner at
  // any shape of the screen.
  void Pin(Vector2 point, Vector2 offset, Vector2 size);

  // The canvas this rectangle is drawn on: the nearest one at or above it; null when there is none.
  Canvas* canvas() const;
  // The parent's rectangle, or null at the top of a canvas.
  RectTransform* parentRect() const;

  RectLayout Resolve() const;
  // A child's layout from its parent's, for walks that go down the tree.
  static RectLayout ResolveChild(const RectTransform& child, const RectLayout& parent);

  Rect rect() const { return Resolve().rect; }
  Vector2 size() const { return rect().size(); }
  // The pivot and the centre in canvas units.
  Vector2 canvasPosition() const { return Resolve().toCanvas.Apply(Vector2::Zero()); }
  Vector2 canvasCenter() const;
  // Moves the pivot to a point in canvas units (to the place of another control, say).
  void SetCanvasPosition(Vector2 point);
  bool ContainsCanvasPoint(Vector2 point) const;
  // The centre in screen pixels (y up), where a finger would press it.
  Vector2 screenCenter() const;
  // The screen pixels (y up) it covers: its bounds there when it is turned.
  Rect screenRect() const;
};

}  // namespace engine
