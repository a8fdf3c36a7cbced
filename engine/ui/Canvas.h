#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// How a canvas fits its reference resolution to the screen.
enum class CanvasScaleMode {
  // Scales by a blend of the width and height ratios (0 width only, 1 height only), in log space.
  MatchWidthOrHeight,
  // The smallest scale that keeps the whole reference rectangle on screen.
  Expand,
};

// The root of a UI tree: it maps reference units to screen pixels and orders whole trees. Canvases
// draw over the 3D picture in ascending sorting order (equal orders in the order enabled), each in
// the order of its object tree.
class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per reference unit for the current screen size.
  float scaleFactor() const;
  // The canvas's size in reference units.
  Vector2 size() const;
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }

  // The enabled canvases, back to front, into `out` (a buffer the caller keeps, so a frame's walks
  // allocate nothing).
  static void SortedCanvases(std::vector<Canvas*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
