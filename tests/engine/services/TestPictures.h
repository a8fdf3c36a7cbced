#pragma once

// Picture files for tests. Include it in one source file of a test binary.

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::test {

// A PNG of `rgba` (top row first, as files hold it).
inline std::vector<uint8_t> Png(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> file;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &file, width, height, 4, rgba.data(), width * 4);
  return file;
}

// A PNG of one colour.
inline std::vector<uint8_t> Png(int width, int height) {
  return Png(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200));
}

// The signature and header of a PNG claiming the given size, and nothing else.
inline std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
  }
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then a CRC nobody checks
  return bytes;
}

}  // namespace engine::test
