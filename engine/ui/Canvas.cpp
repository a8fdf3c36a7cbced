#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledComponents.h"
#include "engine/core/Mathf.h"
#include "engine/input/Screen.h"

namespace engine {

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.0f);
  const float h = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.0f);
  if (scaleMode == CanvasScaleMode::Expand) return std::min(w, h);
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(std::log2(w) * (1.0f - t) + std::log2(h) * t);
}

Vector2 Canvas::size() const {
  return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scaleFactor();
}

std::vector<Canvas*> Canvas::SortedCanvases() {
  std::vector<Canvas*> canvases = EnabledComponents<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void Canvas::OnEnable() { EnabledComponents<Canvas>().push_back(this); }
void Canvas::OnDisable() { std::erase(EnabledComponents<Canvas>(), this); }

}  // namespace engine
