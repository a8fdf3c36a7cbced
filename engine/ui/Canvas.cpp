/*
 * Turns the screen's pixel size into a scale for reference units, and keeps the enabled canvases
 * in a shared list that SortedCanvases copies and sorts.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledComponents.h"
#include "engine/core/Mathf.h"
#include "engine/input/Screen.h"

namespace engine {

float Canvas::scaleFactor() const {
  // The lower bound of 1 keeps a zero reference size from dividing by zero.
  const float w = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f);
  const float h = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f);
  if (scaleMode == CanvasScaleMode::Expand) return std::min(w, h);
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  // Averaging logs treats doubling and halving as opposites: ratios 2 and 0.5 with t 0.5 give 1,
  // where a plain average would give 1.25.
  return std::exp2(std::log2(w) * (1.0f - t) + std::log2(h) * t);
}

Vector2 Canvas::size() const {
  return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scaleFactor();
}

void Canvas::SortedCanvases(std::vector<Canvas*>& out) {
  out.assign(EnabledComponents<Canvas>().begin(), EnabledComponents<Canvas>().end());
  // Insertion sort: stable, in place, and there are only a few canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
  }
}

void Canvas::OnEnable() { EnabledComponents<Canvas>().push_back(this); }
void Canvas::OnDisable() { std::erase(EnabledComponents<Canvas>(), this); }

}  // namespace engine
