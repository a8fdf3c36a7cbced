/*
 * Turns a PNG or JPEG held in memory into tightly packed RGBA rows, using stb_image. Decode checks
 * the byte count, then the dimensions in the header, and only then decodes and flips the rows;
 * each failure throws before an image is returned.
 */
#include "engine/services/DecodedImage.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

// The decoder stays private to this file and reads only the two formats pictures come in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

DecodedImage DecodedImage::Decode(std::span<const uint8_t> encoded) {
  if (encoded.empty()) throw std::runtime_error("the picture file is empty");
  if (encoded.size() > kMaxEncodedBytes) {
    throw std::runtime_error("the picture file has " + std::to_string(encoded.size()) + " bytes, more than " +
                             std::to_string(kMaxEncodedBytes >> 20) + " MiB");
  }
  // The size limit above, 16 MiB, keeps this cast within int.
  const int length = static_cast<int>(encoded.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reads the dimensions without decoding pixels, so the side limit caps the output at 4096 x 4096
  // x 4 bytes, 64 MiB.
  if (!stbi_info_from_memory(encoded.data(), length, &width, &height, &channels)) {
    throw std::runtime_error(std::string("the picture cannot be read (") + stbi_failure_reason() + ")");
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw std::runtime_error("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                             ", beyond " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide));
  }
  // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count, so
  // sizes below use 4. The deleter frees the buffer even if resize throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(encoded.data(), length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) throw std::runtime_error(std::string("the picture cannot be decoded (") + stbi_failure_reason() + ")");

  DecodedImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Files run top row first; the image keeps the bottom row first.
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // For a height of 3, y = 0 copies source row 2.
    const stbi_uc* source = pixels.get() + static_cast<size_t>(height - 1 - y) * row;
    std::copy_n(source, row, image.rgba.data() + static_cast<size_t>(y) * row);
  }
  return image;
}

}  // namespace engine
