#pragma once

namespace engine {

// A rectangle in fractions of a render target: (0, 0) is its bottom left, (1, 1) its top right.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;

  constexpr bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
