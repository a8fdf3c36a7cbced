#pragma once

#include <vector>

#include "bench/physics/HighwayLayout.h"
#include "engine/core/Engine.h"

namespace engine {
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace bench {

// The highway in the engine: game objects with bodies, box colliders and listeners, moved through
// their transforms as the game's traffic is, probed through Physics::Raycast.
class EngineHighway {
 public:
  explicit EngineHighway(const HighwayLayout& layout);

  // The traffic drives on and probes, then one physics step and its reports.
  void Step();
  const HighwayTally& tally() const { return tally_; }

 private:
  const HighwayLayout& layout_;
  HighwayTally tally_;  // outlives the engine, whose teardown still settles reports
  engine::Engine engine_;
  engine::PhysicsWorld& world_;
  std::vector<engine::Transform*> cars_;
  std::vector<float> speeds_;
};

}  // namespace bench
