#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

// A line or a paragraph of text in DejaVu Sans. Texts let pointers through unless made raycast
// targets.
class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  // Reference units: the height of a line.
  float fontSize = 28.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Breaks lines at the rectangle's width; otherwise one line per '\n' that may run over.
  bool wrap = false;
  // Shrinks the text (down to half its size) until it fits its rectangle.
  bool shrinkToFit = false;
};

}  // namespace engine
