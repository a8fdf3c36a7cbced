#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Text.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

class AlphaTexture;

// DejaVu Sans, regular and bold, baked at the pixel sizes the UI draws its texts at, into the one
// atlas of an ImGui context, beside the white pixel plain shapes are drawn with. Texts stay crisp
// because each is drawn from glyphs rasterised at its own size, one texel to a pixel. A size in
// use that is not baked yet is baked at the next Refresh (the whole atlas is baked again); sizes
// unused for a while are left out of later bakes.
class UIFontAtlas {
 public:
  // Fills `atlas` (the ImGui context's) from now on.
  explicit UIFontAtlas(ImFontAtlas& atlas);
  ~UIFontAtlas();
  UIFontAtlas(const UIFontAtlas&) = delete;
  UIFontAtlas& operator=(const UIFontAtlas&) = delete;

  // The font baked at that size (pixels a line), or null.
  const ImFont* Baked(FontStyle style, int pixels) const;
  // The baked font of that style nearest in size, to measure with until the size is baked; null
  // before the first bake.
  const ImFont* Nearest(FontStyle style, int pixels) const;
  // Marks the size as in use: Baked's font, or null, and then it is baked at the next Refresh.
  const ImFont* Use(FontStyle style, int pixels);
  // Bakes the sizes asked for since the last bake; true when the atlas changed. Never inside an
  // ImGui frame.
  bool Refresh();

  // The atlas's glyphs and white pixel; null before the first bake.
  const AlphaTexture* texture() const { return texture_.get(); }
  int fontCount() const { return static_cast<int>(baked_.size()); }
  int bakes() const { return bakes_; }

 private:
  struct Font {
    FontStyle style;
    int pixels;
    ImFont* font;
    uint64_t lastUsed;
  };

  void Add(FontStyle style, int pixels);

  ImFontAtlas& atlas_;
  std::vector<Font> baked_;
  std::vector<Font> wanted_;
  std::unique_ptr<AlphaTexture> texture_;
  uint64_t refreshes_ = 0;
  int bakes_ = 0;
  bool broken_ = false;  // a bake failed: texts are not drawn
};

}  // namespace engine
