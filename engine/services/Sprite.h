#pragma once

#include <memory>
#include <utility>

#include "engine/core/Resource.h"
#include "engine/core/Vector2.h"
#include "engine/services/DecodedImage.h"

namespace engine {

// A 2D picture to show: the part `rect` (in pixels, from the bottom left) of an image, placed by
// its pivot (0..1 of the rectangle, from the bottom left). Content registers the built-in ones as
// resources; others are built from decoded files.
class Sprite final : public Resource {
 public:
  struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
  };

  Sprite(std::shared_ptr<const DecodedImage> image, Rect rect, Vector2 pivot)
      : image_(std::move(image)), rect_(rect), pivot_(pivot) {}

  // The whole image, pivot at the bottom left.
  static std::shared_ptr<Sprite> Whole(DecodedImage image) {
    const Rect rect{0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height)};
    return std::make_shared<Sprite>(std::make_shared<const DecodedImage>(std::move(image)), rect, Vector2::Zero());
  }

  const std::shared_ptr<const DecodedImage>& image() const { return image_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }

 private:
  std::shared_ptr<const DecodedImage> image_;
  Rect rect_;
  Vector2 pivot_;
};

}  // namespace engine
