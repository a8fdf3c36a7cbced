#pragma once

namespace engine {

// Where the ad network places a banner on the screen (the network client's own values).
enum class AdPosition { Custom = -1, Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  constexpr bool operator==(const AdSize&) const = default;
};

}  // namespace engine
