#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Vector3.h"
#include "game/traffic/Way.h"

// The road of a scene as a ring of segments: whenever the player passes a segment's marker, the
// oldest segment moves ahead by `distance`, so the road never ends.
class RoadSetting final : public engine::Component {
 public:
  // The road of the loaded scene, or null.
  static RoadSetting* Instance() { return engine::SceneInstance<RoadSetting>::Get(); }

  // Segments in driving order; they are children of this object.
  std::vector<engine::Handle<engine::Transform>> roads;
  // x of each lane's centre, lane 0 first.
  std::array<float, kWayCount> roadWay{};
  int currentRoad = 0;
  float distance = 0.0f;
  // The road runs toward negative z.
  bool b = false;
  engine::Vector3 v;

  // Moves segment currentRoad ahead and makes the next one the next to move.
  void SetNextRoad();

 protected:
  void Awake() override;
};
