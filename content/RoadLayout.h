#pragma once

#include <array>

namespace content {

// The road's cross-section, shared by the scenes and the templates: four lanes of 3.5 m between
// two barriers.
inline constexpr float kLaneWidth = 3.5f;
inline constexpr std::array<float, 4> kLaneX = {-1.5f * kLaneWidth, -0.5f * kLaneWidth, 0.5f * kLaneWidth,
                                                1.5f * kLaneWidth};
// The inner faces of the barriers.
inline constexpr float kBarrierX = 2.0f * kLaneWidth + 0.25f;
inline constexpr float kBarrierThickness = 0.5f;
// The player starts in the third lane (the first of its own direction in two-way traffic).
inline constexpr int kStartLane = 2;

}  // namespace content
