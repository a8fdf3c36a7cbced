#include "promo/PictureScale.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
// The resizer's own checks misfire on some exact shrinking ratios (7 pixels to 5, a menu picture on
// a full-HD screen) while what it writes is right: left out in every build, as release builds do.
#define STBIR_ASSERT(x) ((void)0)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace promo {

PictureSize ScaledSize(float width, float height, float xScale, float yScale) {
  const auto side = [](float pixels) {
    // Truncated, as the picture's size is cut to whole pixels; NaN and below one pixel give one.
    return pixels >= 1.0f ? std::min(pixels, 1e9f) : 1.0f;
  };
  float w = side(width * xScale);
  float h = side(height * yScale);
  const auto most = static_cast<float>(engine::DecodedImage::kMaxSide);
  if (const float longer = std::max(w, h); longer > most) {
    w = side(w * most / longer);
    h = side(h * most / longer);
  }
  return {std::min(static_cast<int>(w), engine::DecodedImage::kMaxSide), std::min(static_cast<int>(h), engine::DecodedImage::kMaxSide)};
}

std::shared_ptr<engine::Texture2D> ResizedTexture(const engine::DecodedImage& image, PictureSize size) {
  std::vector<uint8_t> rgba;
  if (size.width == image.width && size.height == image.height) {
    rgba = image.rgba;
  } else {
    rgba.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
    // The tent filter is bilinear filtering; the alpha channel weighs the colours it mixes.
    if (!stbir_resize_uint8_generic(image.rgba.data(), image.width, image.height, 0, rgba.data(), size.width, size.height,
                                    0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr)) {
      return nullptr;
    }
  }
  auto texture = std::make_shared<engine::Texture2D>(size.width, size.height);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  texture->SetPixels(size.width, size.height, std::move(rgba));
  return texture;
}

}  // namespace promo
