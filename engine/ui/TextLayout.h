#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {

// How far each character moves the pen, in pixels, for setting text in a box.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float Advance(char32_t c) const = 0;
};

// The next code point of UTF-8 text from byte `i`, moving `i` past it; a malformed sequence reads
// as one U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, size_t& i);

// Lines end at each '\n' and, with a positive wrap width, at the last space that keeps a line
// within it; a word wider than a whole line breaks where it overflows. The spaces at a wrap are
// dropped. Empty text has no lines. Replaces what `lines` held, keeping its buffer.
void BreakLines(std::string_view text, const TextMetrics& metrics, float wrapWidth, std::vector<TextLine>& lines);

// Whether lines of that height stay inside a box (pixels).
bool LinesFit(const std::vector<TextLine>& lines, float lineHeight, Vector2 box);

// The largest whole size from `largest` down to `smallest` for which `fits` holds, or `smallest`
// when none does. Larger sizes never fit where a smaller one does not, so it searches by halves.
template <class Fits>
int LargestFittingSize(int largest, int smallest, Fits&& fits) {
  if (largest <= smallest) return smallest;
  if (fits(largest)) return largest;
  int lo = smallest, hi = largest - 1;  // the answer is in [lo, hi], lo standing in when none fits
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// Where a line starts in its box (pixels from the box's top left, y down) for the text's anchor.
Vector2 LineOrigin(TextAnchor anchor, Vector2 box, float lineWidth, size_t line, size_t lineCount, float lineHeight);

}  // namespace engine
