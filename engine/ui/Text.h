#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

// One line of a text: its bytes and its width without the spaces that end it.
struct TextLine {
  size_t begin = 0;
  size_t end = 0;
  float width = 0.0f;
  constexpr bool operator==(const TextLine&) const = default;
};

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

 private:
  friend class UIPainter;

  // The size and lines the painter last set the text in, kept while what they were chosen from
  // stays as it was: breaking lines and fitting sizes is done once, not every frame.
  struct Setting {
    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    int fullPixels = 0;  // fontSize at the canvas's scale
    Vector2 box;         // pixels
    bool wrap = false;
    bool shrinkToFit = false;
    int bakes = -1;  // of the atlas whose fonts measured it; -1 while nothing could
    int fontPixels = 0;
    std::vector<TextLine> lines;
  };
  mutable Setting setting_;
};

}  // namespace engine
