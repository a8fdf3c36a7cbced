#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

class Mesh;

enum class VehicleKind { Hatchback, Sedan, Van, Truck, SportsCar, PoliceCar, Motorbike };

// A low-poly vehicle in parts, so the parts that move can be objects of their own. Axes: x right,
// y up, z forward; the origin lies on the ground under the middle of the vehicle.
struct VehicleParts {
  std::shared_ptr<Mesh> body;         // the painted shell, white: its material's "_DiffuseColor" paints it
  std::shared_ptr<Mesh> trim;         // glass, lamps, bumpers, arches: colours of their own
  std::shared_ptr<Mesh> brakeLights;  // lamps over the tail lights, shown while braking; draw unlit
  std::shared_ptr<Mesh> wheel;        // one wheel about its own axle, the x axis
  std::vector<Vector3> wheelPositions;
  // Police car: the two roof beacons, each turning about its own up axis.
  std::shared_ptr<Mesh> blueBeacon;
  std::shared_ptr<Mesh> redBeacon;
  Vector3 blueBeaconPosition;
  Vector3 redBeaconPosition;
  // Motorbike: the rider and the handlebar, which turns about its up axis.
  std::shared_ptr<Mesh> rider;
  std::shared_ptr<Mesh> handlebar;
  Vector3 handlebarPosition;

  Vector3 size;                   // width, height, length
  Vector3 steeringWheelPosition;  // the in-car wheel's centre (cars)
  Vector3 driverEye;              // where an in-car camera sits
  Vector3 exhaustPosition;        // where the nitro flame starts; it points back along -z
  Vector3 mirrorPosition;         // where a rear-view camera sits, looking back
};

class VehicleMeshes {
 public:
  static VehicleParts Build(VehicleKind kind);
  // An in-car steering wheel in the x-y plane facing the driver (-z), turning about z.
  static std::shared_ptr<Mesh> SteeringWheel(float radius = 0.19f);
  // A gauge needle pointing up (+y) from its pivot at the origin, turning about z.
  static std::shared_ptr<Mesh> Needle(float length = 0.06f, Color color = {0.95f, 0.25f, 0.1f, 1.0f});
  // The nitro flame from the origin back along -z; draw unlit.
  static std::shared_ptr<Mesh> Flame(float length = 0.55f);
  // A soft dark patch on the ground under a vehicle; draw transparent.
  static std::shared_ptr<Mesh> BlobShadow(float width, float length);
};

}  // namespace engine
