#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

class AlphaTexture;

// The one picture texts and plain shapes are drawn from: DejaVu Sans, regular and bold, at the
// pixel sizes texts are drawn at, and the anti-aliased corners of rounded rectangles at the radii
// in use, baked by ImGui into the atlas of its context beside the white pixel. Fonts hold the
// printable ASCII characters and whichever others the texts have shown.
//
// Texts stay crisp because each is drawn from glyphs rasterised at its own size, one texel to a
// pixel; a rounded rectangle is seven quads, its corners cut from a quarter disc. Something asked
// for that is not baked yet is baked at the next Refresh, which bakes the whole atlas again;
// whatever has not been asked for in a while is left out of later bakes.
class UIAtlas {
 public:
  // A quarter disc's texture coordinates: its outer corner, and its centre.
  struct Corner {
    float outerU, outerV, centreU, centreV;
  };

  // Fills `atlas` (the ImGui context's) from now on.
  explicit UIAtlas(ImFontAtlas& atlas);
  ~UIAtlas();
  UIAtlas(const UIAtlas&) = delete;
  UIAtlas& operator=(const UIAtlas&) = delete;

  // The font baked at that size (pixels a line), or null.
  const ImFont* Baked(FontStyle style, int pixels) const;
  // The baked font of that style nearest in size, to measure with until the size is baked; null
  // before the first bake.
  const ImFont* Nearest(FontStyle style, int pixels) const;
  // Marks the size as in use: Baked's font, or null, and then it is baked at the next Refresh.
  const ImFont* Use(FontStyle style, int pixels);
  // The same for the corner of that radius (pixels).
  const Corner* UseCorner(int radius);
  // The same for the characters of a text: false when one of them is not baked yet.
  bool UseCharacters(std::string_view text);

  // Bakes what was asked for since the last bake; true when the atlas changed. Never inside an
  // ImGui frame.
  bool Refresh();

  // The atlas's texture; null before the first bake.
  const AlphaTexture* texture() const { return texture_.get(); }
  int fontCount() const { return static_cast<int>(fonts_.size()); }
  int bakes() const { return bakes_; }

 private:
  struct Font {
    FontStyle style;
    int pixels;
    ImFont* font;
    uint64_t lastUsed;
  };
  struct CornerEntry {
    int radius;
    int rect;  // ImGui's custom rectangle
    Corner uv;
    uint64_t lastUsed;
  };

  void AddFont(FontStyle style, int pixels, uint64_t lastUsed);
  void PaintCorners(unsigned char* pixels, int width, int height);

  ImFontAtlas& atlas_;
  std::vector<Font> fonts_;
  std::vector<CornerEntry> corners_;
  std::vector<Font> wantedFonts_;
  std::vector<int> wantedCorners_;
  std::vector<uint16_t> characters_;   // beyond ASCII, sorted: baked or to be
  std::vector<uint16_t> glyphRanges_;  // what the fonts of the last bake hold, as ImGui reads it
  bool charactersWanted_ = false;
  std::unique_ptr<AlphaTexture> texture_;
  uint64_t refreshes_ = 0;
  int bakes_ = 0;
  bool broken_ = false;  // a bake failed: nothing is drawn
};

}  // namespace engine
