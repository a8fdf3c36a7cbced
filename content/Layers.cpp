#include "content/Layers.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/physics/Physics.h"

namespace content {
namespace {

constexpr Layer kLayers[] = {kDefaultLayer, kPoliceLayer, kRoadVolumeLayer,   kTrafficVolumeLayer,
                             kTrafficLayer, kPickupLayer, kPlayerVolumeLayer, kPlayerLayer};

constexpr std::pair<Layer, Layer> kMeeting[] = {
    // The player's body: barriers, traffic, police, markers, traffic volumes, pickups.
    {kPlayerLayer, kDefaultLayer},
    {kPlayerLayer, kTrafficLayer},
    {kPlayerLayer, kPoliceLayer},
    {kPlayerLayer, kRoadVolumeLayer},
    {kPlayerLayer, kTrafficVolumeLayer},
    {kPlayerLayer, kPickupLayer},
    // Traffic: each other, barriers, police, spawn and removal volumes, the small volumes of other
    // cars, the player's volumes.
    {kTrafficLayer, kTrafficLayer},
    {kTrafficLayer, kDefaultLayer},
    {kTrafficLayer, kPoliceLayer},
    {kTrafficLayer, kRoadVolumeLayer},
    {kTrafficLayer, kTrafficVolumeLayer},
    {kTrafficLayer, kPlayerVolumeLayer},
    // The police: barriers and the player's effect volumes.
    {kPoliceLayer, kDefaultLayer},
    {kPoliceLayer, kPlayerVolumeLayer},
    // The player's effect volumes see the barriers.
    {kPlayerVolumeLayer, kDefaultLayer},
};

bool Meet(Layer a, Layer b) {
  return std::any_of(std::begin(kMeeting), std::end(kMeeting), [a, b](const auto& pair) {
    return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
  });
}

}  // namespace

void SetUpPhysicsLayers() {
  for (Layer a : kLayers) {
    for (Layer b : kLayers) engine::Physics::IgnoreLayerCollision(a, b, !Meet(a, b));
  }
}

}  // namespace content
