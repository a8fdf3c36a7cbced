/*
 * Works out which part of a rectangle an image covers, either as a partly filled bar or as a
 * picture fitted to its proportions.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

Rect Image::FilledRect(const Rect& rect) const {
  // A radial sweep is no rectangle, so it gets the whole one.
  if (type != Type::Filled || fillMethod == FillMethod::Radial360) return rect;
  const float f = Mathf::Clamp01(fillAmount);
  Rect filled = rect;
  if (fillMethod == FillMethod::Horizontal) {
    filled.width = rect.width * f;
    // Filling from the far edge moves the start: width 200 at 0.25 covers the last 50, from x +
    // 150.
    if (fillOrigin == 1) filled.x = rect.x + rect.width - filled.width;
  } else {
    filled.height = rect.height * f;
    if (fillOrigin == 1) filled.y = rect.y + rect.height - filled.height;
  }
  return filled;
}

Rect Image::PictureRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->width() < 1 || sprite->height() < 1 || rect.height <= 0.0f) return rect;
  const float picture = static_cast<float>(sprite->width()) * uvRect.width / (static_cast<float>(sprite->height()) * uvRect.height);
  const float box = rect.width / rect.height;
  Rect r = rect;
  // A 200 by 100 picture (ratio 2) in a 100 by 100 box becomes 50 high, moved up 25 to centre it.
  if (picture > box) {
    r.height = rect.width / picture;
    r.y = rect.y + (rect.height - r.height) * 0.5f;
  } else {
    r.width = rect.height * picture;
    r.x = rect.x + (rect.width - r.width) * 0.5f;
  }
  return r;
}

}  // namespace engine
