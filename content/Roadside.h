#pragma once

#include <memory>

#include "engine/render/RoadMeshes.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

// What lines a map's road: its markings and what grows and stands beside it. Every piece is a child
// of its road segment, so it comes round again with the segment as the road ring moves ahead.
namespace content {

struct RoadsideStyle {
  engine::RoadOptions road;
  bool pines;     // pine forest, else round broadleaf trees
  bool turbines;  // wind turbines on the hills
  bool lamps;     // street lamps along the left edge
};

// The road surface, the guard rails on the barriers and the scenery of segment `index`, which
// runs from z = 0 to the style's road length under `segment`.
void DressSegment(engine::Transform* segment, int index, const RoadsideStyle& style);

// The extra-time pickup's sign: a green clock face.
const std::shared_ptr<engine::Mesh>& ClockSign();

}  // namespace content
