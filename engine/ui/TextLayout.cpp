#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  // The lead byte tells how many continuation bytes follow, and holds the top bits.
  struct Form {
    unsigned char mask, match;
    size_t extra;
    char32_t smallest;  // below it the form is overlong
  };
  static constexpr Form kForms[] = {
      {0x80, 0x00, 0, 0}, {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
  const Form* form =
      std::find_if(std::begin(kForms), std::end(kForms), [lead](const Form& f) { return (lead & f.mask) == f.match; });
  if (form == std::end(kForms) || i + form->extra >= text.size()) {
    ++i;
    return kReplacement;
  }
  char32_t c = lead & static_cast<unsigned char>(~form->mask);
  for (size_t k = 1; k <= form->extra; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  if (c < form->smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += form->extra + 1;
  return c;
}

void BreakLines(std::string_view text, const TextMetrics& metrics, float wrapWidth, std::vector<TextLine>& lines) {
  lines.clear();
  if (text.empty()) return;
  const bool wrap = wrapWidth > 0.0f;
  TextLine line;                         // up to its last character that is not a space
  float pen = 0.0f;                      // with the spaces typed after it
  std::optional<TextLine> beforeSpaces;  // the line up to its last run of spaces: where it may wrap
  size_t i = 0;
  auto startLine = [&](size_t at) {
    line = {at, at, 0.0f};
    pen = 0.0f;
    beforeSpaces.reset();
    i = at;
  };
  while (i < text.size()) {
    const size_t at = i;
    const char32_t c = NextCodePoint(text, i);
    if (c == U'\n') {
      lines.push_back(line);
      startLine(i);
      continue;
    }
    if (c == U'\r') continue;
    const float advance = metrics.Advance(c);
    const bool inked = line.end > line.begin;
    if (IsSpace(c)) {
      if (inked && at == line.end) beforeSpaces = line;
      pen += advance;
      continue;
    }
    // Spaces hang past the edge; a character that would cross it starts the next line.
    if (wrap && inked && pen + advance > wrapWidth) {
      if (beforeSpaces) {
        lines.push_back(*beforeSpaces);
        size_t next = beforeSpaces->end;
        while (next < text.size() && IsSpace(static_cast<unsigned char>(text[next]))) ++next;
        startLine(next);
      } else {
        lines.push_back(line);
        startLine(at);
      }
      continue;
    }
    pen += advance;
    line.end = i;
    line.width = pen;
  }
  lines.push_back(line);
}

bool LinesFit(const std::vector<TextLine>& lines, float lineHeight, Vector2 box) {
  constexpr float kSlack = 0.01f;
  if (static_cast<float>(lines.size()) * lineHeight > box.y + kSlack) return false;
  return std::all_of(lines.begin(), lines.end(), [box](const TextLine& l) { return l.width <= box.x + kSlack; });
}

Vector2 LineOrigin(TextAnchor anchor, Vector2 box, float lineWidth, size_t line, size_t lineCount, float lineHeight) {
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  const float x = column == 0 ? 0.0f : column == 1 ? (box.x - lineWidth) * 0.5f : box.x - lineWidth;
  const float block = static_cast<float>(lineCount) * lineHeight;
  const float top = row == 0 ? 0.0f : row == 1 ? (box.y - block) * 0.5f : box.y - block;
  return {x, top + static_cast<float>(line) * lineHeight};
}

}  // namespace engine
