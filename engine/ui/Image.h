#pragma once

#include <memory>

#include "engine/ui/Geometry2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A picture, or a plain colour when it has none, stretched over its rectangle. A filled image
// shows only the part fillAmount (0 to 1) gives: a bar growing from one edge, or a sweep around the
// centre.
class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal fills from the left (0) or right (1); Vertical from the bottom (0) or top (1);
  // Radial360 starts at the bottom (0), right (1), top (2) or left (3).
  using FillOrigin = int;

  std::shared_ptr<Texture> sprite;
  // The part of the picture shown, in fractions of it (y up).
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  // Letterboxes the picture in its rectangle instead of stretching it.
  bool preserveAspect = false;
  // Rounds the corners of a plain-colour image, in reference units.
  float cornerRadius = 0.0f;

  void SetFillAmount(float amount);
  // The rectangle a filled bar covers (the whole rectangle for other images), own space.
  Rect FilledRect(const Rect& rect) const;
  // The rectangle the picture is drawn in, letterboxed when preserveAspect is set.
  Rect PictureRect(const Rect& rect) const;
};

}  // namespace engine
