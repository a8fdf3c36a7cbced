#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace bench {

// The highway stretch that both physics benchmarks build, the engine's world and the bare Bullet
// one: traffic bodies in four lanes between two barriers, lane-wide trigger volumes along the road
// (spawn points, markers, pickups), a trigger volume ahead of each car and one behind, and the
// traffic's 10 m probes ahead and behind for the first twenty cars. Every volume and car has a
// listener, as the game's have. Things are created in the order of the lists: barriers, volumes,
// then each car's body followed by its front and back volumes.
struct HighwayLayout {
  static constexpr float kStep = 0.02f;
  static constexpr int kDefaultLayer = 0;  // barriers, road volumes, the cars' own volumes
  static constexpr int kTrafficLayer = 10;
  static constexpr int kProbeMask = 9220;  // what the traffic's probes see
  static constexpr float kProbeDistance = 10.0f;
  static constexpr int kProbingCars = 20;
  static constexpr engine::Vector3 kCarSize{2.0f, 1.5f, 4.5f};
  static constexpr engine::Vector3 kCarVolumeSize{2.0f, 1.5f, 3.0f};
  static constexpr float kCarVolumeOffsets[] = {4.0f, -4.0f};  // along the car, ahead then behind

  struct Box {
    engine::Vector3 center;
    engine::Vector3 size;
  };
  struct Car {
    engine::Vector3 position;
    float speed;  // m/s along +z
  };

  explicit HighwayLayout(int carCount);

  // Where a car driving at `speed` is one step after `z`: on along its lane, and back to the start
  // at the end of the stretch.
  float DriveOn(float z, float speed) const;

  float length;
  std::vector<Box> barriers;
  std::vector<Box> volumes;
  std::vector<Car> cars;
};

// The reports one benchmark's listeners heard and the probes' hits, to show that both worlds do
// the same work.
struct HighwayTally {
  int64_t enters = 0;
  int64_t stays = 0;
  int64_t exits = 0;
  int64_t probeHits = 0;

  bool operator==(const HighwayTally&) const = default;
};

}  // namespace bench
