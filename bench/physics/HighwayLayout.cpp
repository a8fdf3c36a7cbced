/*
 * Builds the highway from fixed formulas, without randomness, so equal car counts give equal
 * layouts.
 */
#include "bench/physics/HighwayLayout.h"

namespace bench {
namespace {

constexpr float kLanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
constexpr int kVolumes = 30;

}  // namespace

HighwayLayout::HighwayLayout(int carCount) : length(10.0f * static_cast<float>(carCount)) {
  for (float x : {-7.5f, 7.5f}) barriers.push_back({{x, 0.5f, length * 0.5f}, {0.5f, 1.0f, length + 40.0f}});
  for (int i = 0; i < kVolumes; ++i) {
    volumes.push_back({{kLanes[i % 4], 0.5f, length * static_cast<float>(i) / kVolumes}, {3.5f, 2.0f, 2.0f}});
  }
  for (int i = 0; i < carCount; ++i) {
    const float z = length * static_cast<float>(i) / static_cast<float>(carCount);
    // Speeds run from 8 to 18 m/s: car 1 gets 8 + 7 = 15, car 2 gets 8 + 14 % 11 = 11.
    cars.push_back({{kLanes[i % 4], 0.75f, z}, 8.0f + static_cast<float>(i * 7 % 11)});
  }
}

float HighwayLayout::DriveOn(float z, float speed) const {
  z += speed * kStep;
  // Subtracting keeps the overshoot, so spacing survives the wrap.
  return z > length ? z - length : z;
}

}  // namespace bench
