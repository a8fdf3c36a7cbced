#pragma once

#include <memory>
#include <vector>

namespace engine {

class Mesh;

struct RoadOptions {
  enum class CentreLine { Dashed, DoubleSolid };
  int lanes = 4;
  float laneWidth = 3.5f;
  float length = 40.0f;
  float shoulder = 1.2f;  // paved strip outside each edge line
  float verge = 9.0f;     // grass beyond the shoulder
  float dash = 3.0f;      // lane mark and gap lengths; the gap stretches so whole dashes fit
  float gap = 6.0f;
  CentreLine centre = CentreLine::Dashed;  // the line between the two middle lanes
};

// The road and its furniture. A segment runs along +z from z = 0 to its length, centred on x = 0,
// with its surface at y = 0; segments laid end to end join without a seam.
class RoadMeshes {
 public:
  static std::shared_ptr<Mesh> Segment(const RoadOptions& options = {});
  // x of each lane's middle, left to right.
  static std::vector<float> LaneCentres(const RoadOptions& options = {});
  // A steel guard rail on posts along +z; its face to the road looks along +x.
  static std::shared_ptr<Mesh> GuardRail(float length = 40.0f);
  // A concrete safety barrier along +z, centred on x = 0 (a median).
  static std::shared_ptr<Mesh> ConcreteBarrier(float length = 40.0f);
};

}  // namespace engine
