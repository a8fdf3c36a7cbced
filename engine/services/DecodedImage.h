#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A decoded picture in memory: RGBA, 8 bits a channel, bottom row first, the layout Texture2D
// takes, so a renderer uploads it as it is.
struct DecodedImage {
  // Encoded files above this size are refused unread, and pictures wider or taller than
  // kMaxSide are refused before their pixels are decoded.
  static constexpr size_t kMaxEncodedBytes = size_t{16} << 20;
  static constexpr int kMaxSide = 4096;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Decodes a PNG or JPEG file held in memory. Throws std::runtime_error saying why when the
  // bytes are too many, not such a file, corrupt or of a refused size.
  static DecodedImage Decode(std::span<const uint8_t> encoded);
};

}  // namespace engine
