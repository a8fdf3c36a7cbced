/*
 * Tints a graphic's colour channel by channel and tests points against its rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
  return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitsLocalPoint(Vector2 local) const {
  const RectTransform* r = rectTransform();
  // Without a RectTransform there is nothing to hit.
  return r && r->rect().Contains(local);
}

}  // namespace engine
