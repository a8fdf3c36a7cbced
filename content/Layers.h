#pragma once

namespace content {

// The physics layers of the road scenes. The probes of traffic and police see layers 2, 10 and 13
// (mask 9220): the police, the traffic and the player.
enum Layer : int {
  kDefaultLayer = 0,  // barriers and scenery
  kPoliceLayer = 2,
  kRoadVolumeLayer = 8,     // road markers, spawn points, removal volumes
  kTrafficVolumeLayer = 9,  // the small volumes of traffic cars
  kTrafficLayer = 10,
  kPickupLayer = 11,        // extra-time pickups: only the player's car body enters them
  kPlayerVolumeLayer = 12,  // close-pass, crash-check and effect volumes of the player car
  kPlayerLayer = 13,
};

// Makes exactly the pairs of layers that the game needs meet; every other pair among them is
// ignored. Needs the running physics world.
void SetUpPhysicsLayers();

}  // namespace content
