#pragma once

#include <memory>

#include "engine/services/DecodedImage.h"

namespace engine {
class Texture2D;
}

namespace promo {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// A picture's size at a scale, each side truncated to whole pixels as the overlay sizes its
// pictures; at least one pixel a side, and no side beyond engine::DecodedImage::kMaxSide (both shrink
// alike), so a large picture on a large screen stays within memory.
PictureSize ScaledSize(float width, float height, float xScale, float yScale);

// The picture resized to `size` with bilinear filtering, as a texture for the overlay; none when
// there is no memory for it.
std::shared_ptr<engine::Texture2D> ResizedTexture(const engine::DecodedImage& image, PictureSize size);

}  // namespace promo
