#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A picture of one channel, sampled as white with that channel as its alpha: the UI's glyph
// atlas, in a quarter of the memory an RGBA copy would take.
class AlphaTexture final : public Texture {
 public:
  // Starts transparent.
  AlphaTexture(int width, int height);
  // One byte a pixel, the first row at v = 0. Pixels of the wrong size are ignored with a log line.
  void SetPixels(int width, int height, std::vector<uint8_t> alpha);
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  void Upload() const override;

  std::vector<uint8_t> pixels_;
};

}  // namespace engine
